/*
 * Turns the handheld's receipts into SQL text for the office accounts. Each accepted receipt gives
 * a TBLCARIGIRIS header and a balance change, then one TBLCARIGIRISDETAY row per payment line;
 * cheque, note and card lines also get a numbered portfolio record. The log entry and the mark
 * close the receipt. The statements only collect in FSQL, so numbers the batch has already given
 * out are not yet in the tables and have to be counted in memory.
 */
#include "exchange/terminal/handheldbatch.h"

#include "framework/data/basetable.h"
#include "masterdata/sqlbase/postings.h"
#include "platform/db/connection.h"
#include "platform/text/sqltext.h"

namespace zd {

namespace {

// "B" and the number padded to 15 digits; a longer number is written whole.
QString BelgeNumarasi(qint64 number)
{
    // 42 becomes B000000000000042. The fixed width makes text order agree with number order as
    // long as 15 digits suffice.
    return QStringLiteral("B") + QStringLiteral("%1").arg(number, 15, 10, QLatin1Char('0'));
}

}  // namespace

void THandheldBatch::ReadTahsilatlar()
{
    const QString table = QStringLiteral("Tahsilat");
    // Evaluated by the database in each statement: the header takes c + 1, and everything after it
    // refers to the same receipt as plain c. No other TBLCARIGIRIS insert may come between a
    // header and its details.
    const QString c = NumberExpr(QStringLiteral("TBLCARIGIRIS"), 9);
    const QString now = NowLiteral();
    // The stored numbers are read under the batch's write lock, once: the counters keep the
    // numbers of this batch apart.
    const auto nextStored = [this](const QString& portfolioTable, const QString& column) {
        // The read lock is appended to the table name, so it becomes part of the query that looks
        // for the next free number behind the prefix B.
        const ResultSet next = m_period.Fetch(
            FTable.NextPrefixedNumberSQL(portfolioTable + FTable.WithReadLock(), QStringLiteral("B"), column));
        const qint64 value = next.rows.empty() ? 1 : next.rows.front().value(0).toLongLong();
        // No row, a NULL or a value below 1 starts the series at 1. The result is therefore never
        // 0, which belgeBase uses for "not read yet".
        return value < 1 ? 1 : value;
    };
    qint64 belgeBase = 0;
    // Each portfolio table has its own series: the first number read from the database, and how
    // many this batch has used since.
    QHash<QString, qint64> portfoyBase;
    QHash<QString, int> portfoyCount;
    int counter = 0;

    const ResultSet rows = m_handheld.Fetch(
        QStringLiteral("Select ID, MusteriID, AraIslem, Aciklama, Tarih, Tutari, PARABIRIMI, KUR From Tahsilat "
                       "Where Modul = 1 Order By ID"));
    for (const QVariantList& row : rows.rows) {
        const QVariant id = row.value(0);
        if (!Unread(table, id, row))
            continue;
        const Cari cari = FindCari(row.value(2).toInt() == 1 ? QStringLiteral("TumMusteriler") : QStringLiteral("Musteri"),
                                   row.value(1));
        if (!cari.found)
            FWithoutAccount.append(QStringLiteral("%1: %2").arg(HandheldStepCaption(hsTahsilat), row.value(3).toString()));
        // Read at the first accepted receipt, so a batch without one does not query the period
        // database for a number.
        if (belgeBase == 0)
            belgeBase = nextStored(QStringLiteral("TBLCARIGIRIS"), QStringLiteral("BELGENO"));
        // With 120 as the next stored number, the receipts of this batch get 120, 121, 122 and so
        // on. Skipped rows do not use up a number, since the counter rises only here.
        const QString belgeNo = BelgeNumarasi(belgeBase + counter);
        ++counter;
        const QDate tarih = Date(row.value(4), table, id);
        const double tutar = Number(row.value(5), table, id);
        const QVariant doviz = row.value(6);
        double kur = Number(row.value(7), table, id);
        // Without a usable rate the amount counts one to one, both for the balance and for the
        // lines that take over the receipt's rate.
        if (kur <= 0)
            kur = 1;
        const QString aciklama = Text(row.value(3));

        FSQL.append(QString());
        FSQL.append(QStringLiteral("INSERT INTO TBLCARIGIRIS("));
        FSQL.append(QStringLiteral("KARTNO, ACIKLAMA, BELGENO, TARIH, CARIID, PERSONELID, DOVIZID,"));
        FSQL.append(QStringLiteral("KUR, TUTARI, CARIDOVIZTUTARI, OZELKOD1, OZELKOD2, OZELKOD3,"));
        FSQL.append(QStringLiteral("OZELKOD4, OZELKOD5, KAYITTARIHI, DELETED, YIL, AY, KASA)"));
        FSQL.append(QStringLiteral("SELECT %1 + 1, %2, %3, %4, %5, %6, %7,")
                        .arg(c, aciklama, QuotedStr(belgeNo), DateLiteral(row.value(4), false, table, id))
                        .arg(cari.kartNo)
                        .arg(FPersonelID)
                        .arg(Currency(doviz)));
        // The amount fills TUTARI and CARIDOVIZTUTARI alike, which is why its place appears twice.
        FSQL.append(QStringLiteral("%1, %2, %2, %3, %4, '',")
                        .arg(Amount(kur), Amount(tutar), QuotedStr(FOzelKod1), QuotedStr(QStringLiteral("BRUMELKA SEVKİYAT"))));
        FSQL.append(QStringLiteral("'', '', %1, 0, %2, %3, %4;")
                        .arg(now, tarih.isValid() ? QString::number(tarih.year()) : QStringLiteral("NULL"),
                             tarih.isValid() ? QString::number(tarih.month()) : QStringLiteral("NULL"))
                        .arg(FKasaID));
        // A receipt lowers the balance that a sale raises, hence -1. A receipt without an account
        // number is stored but changes no balance.
        if (cari.kartNo != 0)
            FSQL.append(CariBakiyeText(FTable, cari.kartNo, tutar, tutar * kur, -1) + u';');

        // Counts through all four kinds of a receipt and starts again at 1 for the next: after two
        // NAKIT lines the first CEK line gets 3. A portfolio record carries the same number as its
        // detail row.
        int siraNo = 1;
        // islem is stored as ISLEM and also selects the branch that writes the portfolio record. A
        // null portfolio, as for cash, means no portfolio number and no second record.
        struct Kind {
            int islem;
            const char* handheld;
            const char* portfolio;
        };
        static const Kind kinds[] = {
            {0, "NAKIT", nullptr}, {1, "CEK", "TBLCEKGIRIS"}, {2, "SENET", "TBLSENETGIRIS"}, {3, "VISA", "TBLVISAGIRIS"}};
        for (const Kind& kind : kinds) {
            const QString lineTable = QString::fromLatin1(kind.handheld);
            // A table name cannot be a bound parameter, so it is put into the text; it comes from
            // the fixed list above. The tables differ in their columns, hence the star.
            const ResultSet lines = m_handheld.Fetch(
                QStringLiteral("Select * From %1 Where TahsilatID = :ID Order By ID").arg(lineTable),
                {{QStringLiteral("ID"), id}});
            // Maps upper-case column names to positions, because the four tables share one loop
            // but not one layout.
            QHash<QString, int> col;
            for (int i = 0; i < lines.columns.size(); ++i)
                col.insert(lines.columns.at(i).name.toUpper(), i);
            for (const QVariantList& line : lines.rows) {
                // Names must be given in upper case. A column the table does not have leads to
                // position -1 and so to an empty value, not to an error.
                const auto v = [&](const char* name) { return line.value(col.value(QString::fromLatin1(name), -1)); };
                const QVariant lineId = v("ID");
                QString portfoyNo;
                if (kind.portfolio) {
                    const QString portfolio = QString::fromLatin1(kind.portfolio);
                    if (!portfoyBase.contains(portfolio))
                        portfoyBase.insert(portfolio, nextStored(portfolio, QStringLiteral("PORTFOYNO")));
                    // If the next stored cheque number is 58, the batch's cheques get 58 and 59,
                    // while the notes count on from their own base.
                    portfoyNo = BelgeNumarasi(portfoyBase.value(portfolio) + portfoyCount.value(portfolio));
                    portfoyCount[portfolio] += 1;
                }
                // Cash falls due on the receipt's date and a card payment on its own TARIH;
                // cheques and notes bring a VADE.
                const QString vade = kind.islem == 0 ? DateLiteral(row.value(4), true, table, id)
                                   : kind.islem == 3 ? DateLiteral(v("TARIH"), true, lineTable, lineId)
                                                     : DateLiteral(v("VADE"), true, lineTable, lineId);
                // Card lines are written with currency 0 and rate 1. The other kinds keep the
                // currency of the line but take the rate of the receipt.
                const QString lineDoviz = kind.islem == 3 ? QStringLiteral("0") : Currency(v("PARABIRIMI"));
                const QString lineKur = kind.islem == 3 ? Amount(1) : Amount(kur);
                const QString lineTutar = Amount(Number(v("TUTARI"), lineTable, lineId));
                FSQL.append(QString());
                FSQL.append(QStringLiteral("INSERT INTO TBLCARIGIRISDETAY("));
                FSQL.append(QStringLiteral("BASLIKID, ISLEM, PORTFOYNO, ACIKLAMA, VADE, TUTAR, DOVIZID, KUR, SIRANO)"));
                FSQL.append(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9;")
                                .arg(c)
                                .arg(kind.islem)
                                .arg(QuotedStr(portfoyNo), aciklama, vade, lineTutar, lineDoviz, lineKur)
                                .arg(siraNo));
                FSQL.append(QString());
                const auto date = [&](const char* name) { return DateLiteral(v(name), false, lineTable, lineId); };
                // The closing values STATUS, KAYITTARIHI and SIRANO, common to the three portfolio
                // tables. Cheques and notes add a 0 for ODENEN, which the card table's column list
                // lacks.
                const QString tail = QStringLiteral("0, %1, %2").arg(now).arg(siraNo);
                if (kind.islem == 1) {
                    FSQL.append(QStringLiteral("INSERT INTO TBLCEKGIRIS("));
                    FSQL.append(QStringLiteral("BANKA,SUBE,HESAPNO,BELGENO,PORTFOYNO,KESIDEYERI,KESIDEEDEN,"));
                    FSQL.append(QStringLiteral("KESIDETARIHI,CIROEDEN,TUTARI,VADE,KUR,DOVIZID,BASLIKID,STATUS,KAYITTARIHI,"));
                    FSQL.append(QStringLiteral("SIRANO,ODENEN)"));
                    FSQL.append(QStringLiteral("SELECT "));
                    // The values follow the column list above one by one, each with its comma,
                    // since tail still completes the row. The handheld's CEKNOSU becomes BELGENO;
                    // a column added above needs its value at the same position.
                    for (const QString& value : {Text(v("BANKA")), Text(v("SUBE")), Text(v("BANKAHESAPNO")),
                                                 Text(v("CEKNOSU")), QuotedStr(portfoyNo), Text(v("KESIDEYERI")),
                                                 Text(v("KESIDEEDEN")), date("KESIDETARIHI"), Text(v("CIROEDEN")),
                                                 lineTutar, date("VADE"), lineKur, lineDoviz, c})
                        FSQL.append(value + u',');
                    FSQL.append(tail + QStringLiteral(", 0;"));
                } else if (kind.islem == 2) {
                    FSQL.append(QStringLiteral("INSERT INTO TBLSENETGIRIS("));
                    FSQL.append(QStringLiteral("KESIDEYERI,KESIDEEDEN,KESIDETARIHI,SEHIR,VERGIDAIRESI,VERGINOSU,"));
                    FSQL.append(QStringLiteral("CIROEDEN,BELGENO,PORTFOYNO,ADRES1,ADRES2,TUTARI,VADE,KUR,DOVIZID,BASLIKID,"));
                    FSQL.append(QStringLiteral("STATUS,KAYITTARIHI, SIRANO,ODENEN)"));
                    FSQL.append(QStringLiteral("SELECT "));
                    // Same scheme as for cheques in another column order; here SENETNOSU becomes
                    // BELGENO.
                    for (const QString& value : {Text(v("KESIDEYERI")), Text(v("KESIDEEDEN")), date("KESIDETARIHI"),
                                                 Text(v("SEHIR")), Text(v("VERGIDAIRESI")), Text(v("VERGINOSU")),
                                                 Text(v("CIROEDEN")), Text(v("SENETNOSU")), QuotedStr(portfoyNo),
                                                 Text(v("ADRES1")), Text(v("ADRES2")), lineTutar, date("VADE"), lineKur,
                                                 lineDoviz, c})
                        FSQL.append(value + u',');
                    FSQL.append(tail + QStringLiteral(",0;"));
                } else if (kind.islem == 3) {
                    FSQL.append(QStringLiteral("INSERT INTO TBLVISAGIRIS("));
                    FSQL.append(QStringLiteral("PORTFOYNO,BANKA,KARTADI,KARTNOSU,BELGENO,ONAYKODU,SONKULLANMATARIHI,"));
                    FSQL.append(QStringLiteral("ISLEMTARIHI,TUTARI,TAKSITSAYISI,BASLIKID,STATUS,KAYITTARIHI,"));
                    FSQL.append(QStringLiteral("SIRANO)"));
                    FSQL.append(QStringLiteral("SELECT "));
                    // Translates the bank code into the bank's KARTNO. The inner Coalesce covers a
                    // bank with a NULL number, the outer one a code that matches no bank; both
                    // give 0.
                    const QString banka =
                        QStringLiteral("(Select Coalesce((Select Coalesce(KARTNO, 0) From TBLBANKALAR WHERE BANKAKODU = %1), 0))")
                            .arg(Text(v("BANKA")));
                    for (const QString& value : {QuotedStr(portfoyNo), banka, Text(v("KARTADI")), Text(v("KARTNOSU")),
                                                 Text(v("BELGENO")), Text(v("ONAYKODU")), date("KARTSONKULLANMATARIHI"),
                                                 date("TARIH"), lineTutar,
                                                 QString::number(Integer(v("TAKSITSAYISI"), lineTable, lineId)), c})
                        FSQL.append(value + u',');
                    FSQL.append(tail + u';');
                }
                if (kind.portfolio)
                    FSQL.append(QString());
                ++siraNo;
            }
        }
        // c still means this receipt, because the details and portfolio records went into other
        // tables.
        FSQL.append(QStringLiteral("INSERT INTO TBLLOG(USERID, TARIH, MODUL, ISLEM, KAYITNO) SELECT %1, %2, 9, 1, %3;")
                        .arg(m_context.userId)
                        .arg(now, c));
        Mark(table, id, row, c);
    }
}

}  // namespace zd
