/*
 * Turns the rows of a handheld's data file into a list of SQL statements for the period database;
 * the code here only fetches from the two databases and collects the statements in FSQL.
 * ReadAyarlar has to run before BuildBatch, because the statements and the markers use the
 * personnel number, till and send id it loads. A row is checked against the markers of earlier
 * readings, becomes one or more inserts and gets a marker insert of its own, so a repeated reading
 * passes over it. A value that cannot be read stops the batch with an error naming the table and
 * row, while customers without an office card are collected and reported together at the end.
 */
#include "exchange/terminal/handheldbatch.h"

#include "exchange/datafile/datetext.h"
#include "framework/data/basetable.h"
#include "platform/db/connection.h"
#include "platform/text/sqltext.h"
#include "platform/text/turkish.h"

#include <QCryptographicHash>
#include <cmath>

namespace zd {

namespace {

// The position is the step number, so the order must follow the step constants.
const char* const kStepCaptions[hsCount] = {
    "Satış Faturası", "Satış İade", "Stok Çıkış Fişleri", "Satış İrsaliyeleri", "Alış Faturası", "Alış İade",
    "Stok Giriş Fişleri", "Alış İrsaliyeleri", "Alınan Sipariş", "Verilen Sipariş", "Sevkiyatlar",
    "Ürün Teslim Alma", "Hurda Ürünler", "Kuponlar", "Tahsilatlar", "Depo Hareket", "Harcamalar", "Ziyaretler",
    "İşlem Geçmişi"};

// A send id of "0" or none: a file sent before the send id was written.
bool HasSendId(const QString& yuklemeId)
{
    const QString id = yuklemeId.trimmed();
    return !id.isEmpty() && id != u"0";
}

QString RowText(const QVariant& row)
{
    return row.toString();
}

}  // namespace

// A number outside the steps gives an empty text and does not touch the array.
QString HandheldStepCaption(int step)
{
    return step >= 0 && step < hsCount ? QString::fromUtf8(kStepCaptions[step]) : QString();
}

THandheldBatch::THandheldBatch(Connection& handheld, Connection& period, const TBaseTable& builder,
                               THandheldBatchContext context)
    : m_handheld(handheld), m_period(period), FTable(builder), m_context(std::move(context))
{
}

void THandheldBatch::ReadAyarlar()
{
    const ResultSet ayar = m_handheld.Fetch(
        QStringLiteral("Select DOLARKURU, EUROKURU, DEPOID, PERSONELID, YUKLEMEID, OzelKod1 From Ayarlar"));
    if (ayar.rows.empty())
        throw THandheldBatchError(QStringLiteral("Terminal dosyasında ayar satırı yok."));
    const QVariantList& row = ayar.rows.front();
    // The 1 is the row number for the error text. A null depot or personnel number does not raise;
    // Integer turns it into 0.
    FDepoID = Integer(row.value(2), QStringLiteral("Ayarlar"), 1);
    FPersonelID = Integer(row.value(3), QStringLiteral("Ayarlar"), 1);
    // An empty FYuklemeID is the signal that the file has no send id; LoadMarkers and MarkerKey
    // then take their other branch.
    FYuklemeID = HasSendId(row.value(4).toString()) ? row.value(4).toString().trimmed() : QString();
    FOzelKod1 = row.value(5).toString();
    const ResultSet personel =
        m_period.Fetch(QStringLiteral("Select IADEDEPOKARTNO, KASAKARTNO FROM TBLPERSONEL WHERE KARTNO = :KARTNO"),
                       {{QStringLiteral("KARTNO"), FPersonelID}});
    // Without a personnel card, returns go to the file's own depot and money to till 1. These
    // defaults are for a missing card only: with a card, an empty column gives 0.
    if (personel.rows.empty()) {
        FIadeDepoID = FDepoID;
        FKasaID = 1;
    } else {
        FIadeDepoID = personel.rows.front().value(0).toInt();
        FKasaID = personel.rows.front().value(1).toInt();
    }
}

QList<int> THandheldBatch::FileModules(Connection& handheld)
{
    // Indexed by FaturaTipi. Several types share a module: 2 and 3 both give 12, which is why add
    // checks for duplicates.
    static const int kFaturaModules[] = {12, 14, 12, 12, 13, 15, 13, 13, 43, 44, 12, 13, 13, 13};
    QList<int> modules;
    const auto add = [&modules](int module) {
        if (!modules.contains(module))
            modules.append(module);
    };
    const ResultSet tipler = handheld.Fetch(QStringLiteral("Select Distinct FaturaTipi From Fatura"));
    for (const QVariantList& row : tipler.rows) {
        const int tip = row.value(0).toInt();
        if (tip >= hsFaturaIlk && tip <= hsFaturaSon)
            add(kFaturaModules[tip]);
    }
    // Limit 1 makes this a test for existence; one matching row is enough to add the module.
    if (handheld.Fetch(QStringLiteral("Select 1 From Tahsilat Where Modul = 1 Limit 1")).rows.size() > 0)
        add(9);
    if (handheld.Fetch(QStringLiteral("Select 1 From HARCAMA Limit 1")).rows.size() > 0)
        add(35);
    return modules;
}

void THandheldBatch::BuildBatch(const Progress& progress)
{
    FSQL.clear();
    FWithoutAccount.clear();
    m_unmatched.clear();
    FRowCount = 0;
    // The two settings go first so that they hold for the statements after them. With DMY, SQL
    // Server reads 03.04 as 3 April; with XACT_ABORT, a run-time error rolls back the whole
    // transaction and not just the failed statement.
    if (FTable.ServerType() == ssMSSQL) {
        FSQL.append(QStringLiteral("Set DateFormat DMY"));
        FSQL.append(QStringLiteral("SET XACT_ABORT ON"));
    }
    // The readers ask Unread for their rows, so the markers must be in memory before the first
    // step.
    LoadMarkers();
    // A reader that throws leaves its step started but not done, and the steps after it do not
    // run.
    const auto step = [&progress](int index, const std::function<void()>& reader) {
        if (progress)
            progress(index, false);
        reader();
        if (progress)
            progress(index, true);
    };
    for (int tip = hsFaturaIlk; tip <= hsFaturaSon; ++tip)
        step(tip, [this, tip] { ReadFaturalar(tip); });
    step(hsTahsilat, [this] { ReadTahsilatlar(); });
    step(hsDepoHareket, [this] { ReadDepoHareket(); });
    step(hsHarcama, [this] { ReadHarcamalar(); });
    step(hsZiyaret, [this] { ReadZiyaretler(); });
    step(hsLog, [this] { ReadLog(); });
    // Comes last so that one error can name the unmatched customers of all steps. FSQL is already
    // filled when it throws.
    CheckUnmatched();
}

void THandheldBatch::ReadHarcamalar()
{
    const QString table = QStringLiteral("HARCAMA");
    const ResultSet rows = m_handheld.Fetch(QStringLiteral("Select ID, Tarih, Aciklama, Tutar From HARCAMA Order By ID"));
    for (const QVariantList& row : rows.rows) {
        const QVariant id = row.value(0);
        // The whole row is passed, not just its ID, because without a send id its content is what
        // identifies it.
        if (!Unread(table, id, row))
            continue;
        const QString aciklama = row.value(2).toString();
        // The kind by its name; of two kinds with one name the first.
        const ResultSet kind = m_handheld.Fetch(
            QStringLiteral("Select DBIND From HARCAMABILGI Where ACIKLAMA = :ACIKLAMA Order By ID Limit 1"),
            {{QStringLiteral("ACIKLAMA"), aciklama}});
        int islem = 0;
        if (!kind.rows.empty()) {
            // The file's own list of kinds is tried first; the office is asked by name only when
            // that list lacks the kind.
            islem = Integer(kind.rows.front().value(0), QStringLiteral("HARCAMABILGI"), id);
        } else {
            const ResultSet office = m_period.Fetch(
                QStringLiteral("Select MIN(ID) From TBLKASAISLEMLER Where ISLEMADI = :ISLEMADI"),
                {{QStringLiteral("ISLEMADI"), aciklama}});
            // MIN without a match still returns one row, holding null, so the null test is the one
            // that catches an unknown kind.
            if (office.rows.empty() || office.rows.front().value(0).isNull())
                throw THandheldBatchError(
                    QStringLiteral("\"%1\" harcama türü tanımlı değil (HARCAMA, %2. satır). Kasa işlemlerine ekleyip "
                                   "verileri yeniden okuyun.")
                        .arg(aciklama, RowText(id)));
            islem = office.rows.front().value(0).toInt();
        }
        // The till comes from the personnel card and the description is the application name; the
        // expense's own text served only to find the kind.
        FSQL.append(QStringLiteral("INSERT INTO TBLKASAHAREKET(TARIH, KASA, ISLEM, TUTAR, PARABIRIMI, ACIKLAMA) "
                                   "VALUES(%1, %2, %3, %4, 0, %5);")
                        .arg(DateLiteral(row.value(1), true, table, id))
                        .arg(FKasaID)
                        .arg(islem)
                        .arg(Amount(Number(row.value(3), table, id)), QuotedStr(m_context.appName)));
        // MAX(ID) is worked out when the statement runs and means the row just inserted, so this
        // entry and the marker must follow their insert with no other insert into TBLKASAHAREKET
        // between.
        FSQL.append(QStringLiteral("INSERT INTO TBLLOG(USERID, TARIH, MODUL, ISLEM, KAYITNO) SELECT %1, %2, 35, 1, "
                                   "(Select MAX(ID) From TBLKASAHAREKET);")
                        .arg(m_context.userId)
                        .arg(DateLiteral(row.value(1), true, table, id)));
        Mark(table, id, row, QStringLiteral("(Select MAX(ID) From TBLKASAHAREKET)"));
        FSQL.append(QString());
    }
}

void THandheldBatch::ReadZiyaretler()
{
    const QString table = QStringLiteral("Ziyaret");
    const ResultSet rows = m_handheld.Fetch(
        QStringLiteral("Select ID, MusteriID, Konu, Sonuc, Tarih, Aciklama, IslemZamani From Ziyaret Order By ID"));
    for (const QVariantList& row : rows.rows) {
        const QVariant id = row.value(0);
        // A customer opened on the handheld and unknown to the office still counts as found, with
        // card number 0. The visit is then written with that 0, and CheckUnmatched stops the batch
        // at the end.
        const Cari cari = FindCari(QStringLiteral("TumMusteriler"), row.value(1));
        // A visit of a customer the file does not hold has no account to go to.
        if (!cari.found || !Unread(table, id, row))
            continue;
        // Quoting comes first, because the replacement closes the literal and opens it again: a
        // line break between a and b becomes 'a' + Char(13) + 'b'. Quoted afterwards, those added
        // quotes would count as text. Other servers get a space.
        QString aciklama = QuotedStr(row.value(5).toString());
        aciklama = FTable.ServerType() == ssMSSQL
            ? aciklama.replace(QStringLiteral("\r\n"), QStringLiteral("' + Char(13) + '"))
            : aciklama.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        FSQL.append(QStringLiteral("INSERT INTO TBLZIYARET(PERSONELKARTNO, CARIKARTNO, KONU, SONUC, TARIH, ACIKLAMA, ISLEMZAMANI)"));
        // The texts go in through one arg call, which replaces its markers in a single pass. With
        // separate calls, a subject containing %5 would be taken for a placeholder.
        FSQL.append(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7;")
                        .arg(FPersonelID)
                        .arg(cari.kartNo)
                        .arg(Text(row.value(2)), Text(row.value(3)), DateLiteral(row.value(4), false, table, id),
                             aciklama, DateLiteral(row.value(6), true, table, id)));
        Mark(table, id, row, QStringLiteral("(Select MAX(ID) From TBLZIYARET)"));
    }
}

void THandheldBatch::ReadLog()
{
    const QString table = QStringLiteral("LOG");
    const ResultSet rows = m_handheld.Fetch(QStringLiteral("Select ID, Tarih, Modul, Islem, Aciklama From LOG Order By ID"));
    for (const QVariantList& row : rows.rows) {
        const QVariant id = row.value(0);
        if (!Unread(table, id, row))
            continue;
        FSQL.append(QStringLiteral("INSERT INTO TBLTERMINALLOG(PERSONELKARTNO, TARIH, MODUL, ISLEM, ACIKLAMA)"));
        // The module and action are written as quoted text, without a check that they are numbers.
        FSQL.append(QStringLiteral("SELECT %1, %2, %3, %4, %5;")
                        .arg(FPersonelID)
                        .arg(DateLiteral(row.value(1), true, table, id), Text(row.value(2)), Text(row.value(3)),
                             Text(row.value(4))));
        Mark(table, id, row, QStringLiteral("(Select MAX(ID) From TBLTERMINALLOG)"));
    }
}

THandheldBatch::Cari THandheldBatch::FindCari(const QString& table, const QVariant& id)
{
    // The table is part of the key because the same ID can occur in different customer tables.
    // Customers that were not found are remembered as well, so neither database is asked twice.
    const QString key = table + u'|' + id.toString();
    const auto known = m_cariler.constFind(key);
    if (known != m_cariler.constEnd())
        return *known;
    Cari cari;
    const ResultSet rows = m_handheld.Fetch(
        QStringLiteral("Select DBIND, FirmaKodu, FirmaAdi, Unvani From %1 Where ID = :ID").arg(table),
        {{QStringLiteral("ID"), id}});
    if (!rows.rows.empty()) {
        const QVariantList& row = rows.rows.front();
        cari.found = true;
        cari.kartNo = Integer(row.value(0), table, id);
        if (cari.kartNo < 0) {
            // Opened on the handheld: the office card of the same code and title takes it.
            const QString kod = row.value(1).toString().trimmed();
            // The code must match in the query; the title is compared after trimming and folding
            // both sides the same way.
            const QString unvan = TurkishFold(row.value(3).toString().trimmed());
            const ResultSet office = m_period.Fetch(
                QStringLiteral("Select KARTNO, FIRMAUNVANI From TBLCARI Where DELETED = 0 And FIRMAKODU = :KOD Order By KARTNO"),
                {{QStringLiteral("KOD"), kod}});
            // Replaces the negative number with 0, which below means that no card matched. The
            // cards come in KARTNO order, so of two that fit the lower number wins.
            cari.kartNo = 0;
            for (const QVariantList& card : office.rows) {
                if (TurkishFold(card.value(1).toString().trimmed()) == unvan) {
                    cari.kartNo = card.value(0).toInt();
                    break;
                }
            }
            if (cari.kartNo == 0) {
                const QString name = QStringLiteral("%1 - %2 - %3").arg(kod, row.value(2).toString().trimmed(),
                                                                        row.value(3).toString().trimmed());
                // Two handheld records can carry the same code, name and title; the message lists
                // them once.
                if (!m_unmatched.contains(name))
                    m_unmatched.append(name);
            }
        }
    }
    m_cariler.insert(key, cari);
    return cari;
}

void THandheldBatch::CheckUnmatched() const
{
    if (m_unmatched.isEmpty())
        return;
    throw THandheldBatchError(QStringLiteral("Terminalde açılan şu carilerin merkezde kartı yok:\r\n") +
                              m_unmatched.join(QStringLiteral("\r\n")) +
                              QStringLiteral("\r\n\r\nCari kartlarını aynı kod ve ünvanla açıp verileri yeniden okuyun."));
}

// Null and blank text count as 0. The text is read with a decimal point whatever the system
// language, so "12.5" passes and "12,5" raises.
double THandheldBatch::Number(const QVariant& value, const QString& table, const QVariant& row) const
{
    if (value.isNull())
        return 0;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw THandheldBatchError(QStringLiteral("%1 tablosunun %2. satırında sayı olmayan değer: %3")
                                      .arg(table, RowText(row), text));
    return number;
}

int THandheldBatch::Integer(const QVariant& value, const QString& table, const QVariant& row) const
{
    const double number = Number(value, table, row);
    // 5.0 passes as 5 and 5.5 raises. The range is tested before the cast, because casting a
    // double that does not fit an int is undefined.
    if (number != std::floor(number) || std::fabs(number) > 2147483647.0)
        throw THandheldBatchError(QStringLiteral("%1 tablosunun %2. satırında tam sayı olmayan değer: %3")
                                      .arg(table, RowText(row), value.toString()));
    return int(number);
}

QDate THandheldBatch::Date(const QVariant& value, const QString& table, const QVariant& row) const
{
    const QString text = value.toString().trimmed();
    // An empty text gives an invalid QDate and no error, so callers must be ready for a missing
    // date; text that is there but unreadable raises.
    if (text.isEmpty())
        return QDate();
    const QDate date = ParseHandheldDate(text);
    if (!date.isValid())
        throw THandheldBatchError(
            QStringLiteral("%1 tablosunun %2. satırında okunamayan tarih: %3").arg(table, RowText(row), text));
    return date;
}

QString THandheldBatch::DateLiteral(const QVariant& value, bool withTime, const QString& table, const QVariant& row,
                                    int addDays) const
{
    const QString text = value.toString().trimmed();
    // The word goes out without quotes, so the column becomes null and not a text. A shift by
    // addDays has no effect on a missing date.
    if (text.isEmpty())
        return QStringLiteral("NULL");
    const QDateTime dateTime = ParseHandheldDateTime(text);
    if (!dateTime.isValid())
        throw THandheldBatchError(
            QStringLiteral("%1 tablosunun %2. satırında okunamayan tarih: %3").arg(table, RowText(row), text));
    return QuotedStr(FTable.DateToStr(dateTime.addDays(addDays), withTime));
}

QString THandheldBatch::Text(const QVariant& value) const
{
    return QuotedStr(value.toString());
}

QString THandheldBatch::Amount(double value) const
{
    return FloatToSQLStr(value);
}

QString THandheldBatch::NowLiteral() const
{
    // The time comes from the context and not from the clock, so the markers of one batch carry
    // the same reading time.
    return QuotedStr(FTable.DateToStr(m_context.now, true));
}

QString THandheldBatch::Currency(const QVariant& symbol) const
{
    const QString zero = QStringLiteral("0");
    // Both null replacements are needed: the inner one covers a currency row without a number, the
    // outer one a symbol with no row, where the subquery itself gives null.
    return FTable.WithIsNull(QStringLiteral("(SELECT %1 FROM TBLDOVIZLER WHERE SEMBOL = %2)")
                                 .arg(FTable.WithIsNull(QStringLiteral("KARTNO"), zero), QuotedStr(symbol.toString())),
                             zero);
}

// Gives the highest number in use, not the next free one, and leaves the lookup to the moment the
// statement runs. With 120 in the table and 125 reserved for the module the result is 125; with
// neither it is 0.
QString THandheldBatch::NumberExpr(const QString& table, int module) const
{
    const QString highest = FTable.WithIsNull(QStringLiteral("MAX(KARTNO)"), QStringLiteral("0"));
    return QStringLiteral("(SELECT MAX(K) FROM (SELECT %1 AS K FROM %2 UNION ALL SELECT %1 AS K FROM IDRESERV "
                          "WHERE MODULID = %3) AS A)")
        .arg(highest, table)
        .arg(module);
}

// The key is the send id, the table and the row ID, joined with bars. Without a send id, a hash of
// the personnel number, the table and the row's values takes its place, so the same row gives the
// same key in a later reading. The fetched columns are part of that hash: changing a reader's
// select list makes rows marked earlier look unread.
QString THandheldBatch::MarkerKey(const QString& table, const QVariant& id, const QVariantList& values) const
{
    QString yuklemeId = FYuklemeID;
    if (yuklemeId.isEmpty()) {
        // Without a send id the row is known by what it holds.
        QStringList parts{QString::number(FPersonelID), table};
        // Null gets a character of its own so that it differs from empty text, and the separator
        // keeps "1", "23" apart from "12", "3".
        for (const QVariant& value : values)
            parts.append(value.isNull() ? QStringLiteral("\x01") : value.toString());
        yuklemeId = QString::fromLatin1(
            QCryptographicHash::hash(parts.join(QChar(0x1f)).toUtf8(), QCryptographicHash::Sha256).toHex());
    }
    return yuklemeId + u'|' + table + u'|' + QString::number(id.toLongLong());
}

bool THandheldBatch::Unread(const QString& table, const QVariant& id, const QVariantList& values) const
{
    return !m_markers.contains(MarkerKey(table, id, values));
}

void THandheldBatch::Mark(const QString& table, const QVariant& id, const QVariantList& values, const QString& kayitNo)
{
    const QString key = MarkerKey(table, id, values);
    // Entered at once, so a row with the same key later in this batch is skipped too.
    m_markers.insert(key);
    ++FRowCount;
    FSQL.append(QStringLiteral("INSERT INTO TBLTERMINALOKUNAN(YUKLEMEID, PERSONELKARTNO, TABLO, SATIRID, KAYITNO, OKUMATARIHI)"));
    // The part before the first bar, the send id or the hash, is stored as YUKLEMEID, from which
    // LoadMarkers rebuilds the key. The kayitNo argument is an SQL expression and goes in
    // unquoted.
    FSQL.append(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6;")
                    .arg(QuotedStr(key.section(u'|', 0, 0)))
                    .arg(FPersonelID)
                    .arg(QuotedStr(table))
                    .arg(id.toLongLong())
                    .arg(kayitNo, NowLiteral()));
}

void THandheldBatch::LoadMarkers()
{
    m_markers.clear();
    // With a send id only that send's markers matter. Without one the personnel number narrows the
    // search, which loses nothing because the hash contains it as well.
    const ResultSet rows = FYuklemeID.isEmpty()
        ? m_period.Fetch(QStringLiteral("Select YUKLEMEID, TABLO, SATIRID From TBLTERMINALOKUNAN Where PERSONELKARTNO = :P"),
                         {{QStringLiteral("P"), FPersonelID}})
        : m_period.Fetch(QStringLiteral("Select YUKLEMEID, TABLO, SATIRID From TBLTERMINALOKUNAN Where YUKLEMEID = :Y"),
                         {{QStringLiteral("Y"), FYuklemeID}});
    // The key must be put together exactly as MarkerKey does it, with the ID written as a plain
    // whole number, or rows already read would not be recognised.
    for (const QVariantList& row : rows.rows)
        m_markers.insert(row.value(0).toString() + u'|' + row.value(1).toString() + u'|' +
                         QString::number(row.value(2).toLongLong()));
}

}  // namespace zd
