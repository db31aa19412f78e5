/*
 * Copies depots, stock cards, units and customers from the office database into a data file for
 * the handheld. The copying functions fetch their source whole, pick columns by position and hand
 * them over in the order of the insert's placeholders, so the select list, the row and the
 * placeholders must change together. PrepareConstantFile runs the reader's steps inside
 * BuildDataFile, which opens a temporary file and one transaction around them. The result takes
 * the target's name only after the commit, the disconnect and the rename.
 */
#include "exchange/terminal/constantdata.h"

#include "exchange/terminal/batchwriter.h"
#include "exchange/terminal/terminaldm.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "platform/db/dberror.h"
#include "platform/text/paths.h"
#include "platform/text/sqltext.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <cstdio>

namespace zd {

namespace {

// Null gives a null QString whatever type the variant carries.
QString Text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

}  // namespace

// The table, key, from and quantity arguments are joined into the SQL as they stand, so values
// belong in params. The from text must use the aliases S and B, which the column list names.
void WriteStockRows(TBaseDataModule& office, Connection& target, const QString& table, const QString& key,
                    const QString& from, const SqlParams& params, const QString& quantity)
{
    // The builder follows the office server, so the null replacement is written in that server's
    // SQL; the target is not concerned.
    const std::unique_ptr<TBaseTable> b = CreateTableBuilder(office.ServerType());
    // Positions read below: 0 key, 1 KDVDAHIL, 2 STOKKODU, 3 CINSI, 4 KDV, 5 BIRIMADI, 6 BARKOD, 7
    // to 10 the prices, 11 to 15 KOD1 to KOD5, and 16 the quantity when there is one. A new column
    // in the middle moves those after it.
    const ResultSet source = office.conn().Fetch(
        QStringLiteral("Select ") + key + QStringLiteral(", ") + b->WithIsNull(QStringLiteral("S.KDVDAHIL"), QStringLiteral("0")) +
            QStringLiteral(" AS KDVDAHIL, S.STOKKODU, S.CINSI, S.KDV, B.BIRIMADI, B.BARKOD, ") +
            b->WithIsNull(QStringLiteral("B.SATISFIYATI1"), QStringLiteral("0")) + QStringLiteral(" AS SATISFIATI1, ") +
            b->WithIsNull(QStringLiteral("B.SATISFIYATI2"), QStringLiteral("0")) + QStringLiteral(" AS SATISFIATI2, ") +
            b->WithIsNull(QStringLiteral("B.SATISFIYATI3"), QStringLiteral("0")) + QStringLiteral(" AS SATISFIATI3, ") +
            b->WithIsNull(QStringLiteral("B.SATISFIYATI4"), QStringLiteral("0")) +
            QStringLiteral(" AS SATISFIATI4, S.KOD1, S.KOD2, S.KOD3, S.KOD4, S.KOD5") +
            (quantity.isEmpty() ? QString() : QStringLiteral(", ") + quantity) + QStringLiteral(" From ") + from,
        params);
    // One flag widens the column list, the placeholders and the row together; if they disagreed,
    // the number of values would no longer fit the statement.
    const bool loaded = !quantity.isEmpty();
    // Six columns take constants from the SQL text: -1 for the two accounting codes, empty text
    // for OzelKod6 to OzelKod8 and 100 for StokTipi. The other 16 come from the row.
    TBatchWriter writer(
        target,
        QStringLiteral("INSERT INTO ") + table +
            QStringLiteral("(KDVMUHASEBEKODU, MUHASEBEKODU, DBIND, KDVDahil, StokKodu, Cinsi, KDV, Birimi, Barkod, SatisFiati1, "
                           "SatisFiati2, SatisFiati3, SatisFiati4, OzelKod1, OzelKod2, OzelKod3, OzelKod4, OzelKod5, OzelKod6, "
                           "OzelKod7, OzelKod8, StokTipi") +
            (loaded ? QStringLiteral(", Yukleme, Miktar") : QString()) +
            QStringLiteral(") VALUES( -1, -1, :DBIND, :KDVDahil, :StokKodu, :Cinsi, :KDV, :Birimi, :Barkod, :SatisFiati1, "
                           ":SatisFiati2, :SatisFiati3, :SatisFiati4, :OzelKod1, :OzelKod2, :OzelKod3, :OzelKod4, :OzelKod5, "
                           "'', '', '', 100") +
            (loaded ? QStringLiteral(", :Yukleme, :Miktar") : QString()) + u')');
    for (const QVariantList& r : source.rows) {
        QVariantList row{Text(r.value(0)), r.value(1).toInt(), Text(r.value(2)), Text(r.value(3)), r.value(4).toInt(),
                         Text(r.value(5)), Text(r.value(6)), r.value(7).toDouble(), r.value(8).toDouble(),
                         r.value(9).toDouble(), r.value(10).toDouble(), Text(r.value(11)), Text(r.value(12)),
                         Text(r.value(13)), Text(r.value(14)), Text(r.value(15))};
        // The loaded quantity fills two columns, Yukleme and Miktar, so it is bound twice.
        if (loaded)
            row << r.value(16).toDouble() << r.value(16).toDouble();
        writer.Add(std::move(row));
    }
    // The writer sends by itself only when a batch is full. Of 20000 rows, 16384 have gone by now
    // and 3616 wait for this call; without it they would be lost.
    writer.Flush();
}

// The route edition starts from TBLBOLGECARILER and joins the customer to it, so a customer on two
// routes gives two rows with the same DBIND. Route rows without a customer card drop out, because
// their C.DELETED is null and fails the test for 0.
void WriteCustomerRows(TBaseDataModule& office, Connection& target, TTerminalAppType appType, const QString& table,
                       int bolgeId, bool withOzelKod)
{
    const std::unique_ptr<TBaseTable> b = CreateTableBuilder(office.ServerType());
    const bool routes = appType == appFerunmak;
    // Route 0 is a real route, which is why the test is for 0 or more. Other editions ignore
    // bolgeId, as their query has no B to filter on.
    const bool oneRoute = routes && bolgeId >= 0;
    // Bound as a parameter and used where the customer's currency has no symbol or no row in
    // TBLDOVIZLER.
    const QString currency = DefaultCurrencyCode();
    const ResultSet source = office.conn().Fetch(
        QStringLiteral("SELECT   C.KARTNO AS DBIND, FIRMAKODU, FIRMAADI, FIRMAUNVANI, ") +
            (routes ? QStringLiteral("B.BARKOD") : QStringLiteral("C.BARKOD")) +
            QStringLiteral(", TELEFON1, VERGIDAIRESI, VERGINO, ") + b->WithIsNull(QStringLiteral("RISKLIMITI"), QStringLiteral("0")) +
            QStringLiteral(" As RISKLIMITI, ") + b->WithIsNull(QStringLiteral("BAKIYE"), QStringLiteral("0")) +
            QStringLiteral(" AS BAKIYE, KOD1, KOD2, KOD3,   KOD4, KOD5, ") +
            b->WithIsNull(QStringLiteral("D.SEMBOL"), QStringLiteral(":PARABIRIMI")) +
            QStringLiteral(" AS  PARABIRIMI, URL, EMAIL, SATISISKONTO, ADRES ") +
            (routes ? QStringLiteral(" FROM TBLBOLGECARILER B  Left Outer Join TBLCARI C ON B.CARIKARTNO = C.KARTNO ")
                    : QStringLiteral(" FROM TBLCARI C ")) +
            QStringLiteral(" Left Outer Join TBLDOVIZLER D ON D.KARTNO = C.DOVIZID  WHERE C.DELETED = 0") +
            (oneRoute ? QStringLiteral(" AND B.BOLGEID = :BOLGEID") : QString()),
        oneRoute ? SqlParams{{QStringLiteral("PARABIRIMI"), currency}, {QStringLiteral("BOLGEID"), bolgeId}}
                 : SqlParams{{QStringLiteral("PARABIRIMI"), currency}});
    // The constants in front fill ten columns, from Opsiyon to KrediLimiti, in the order they are
    // named; the placeholders begin at PARABIRIMI.
    TBatchWriter writer(
        target,
        QStringLiteral("Insert Into ") + table +
            QStringLiteral("(Opsiyon, OdemePlani, MuhasebeKodu, FaturaSayisi, FaturaLimiti,     "
                           "KesilenFatura, FaturaToplami, CekLimiti, SenetLimiti, KrediLimiti,    PARABIRIMI, BARKOD, DBIND, "
                           "RiskLimiti, Firmakodu,FirmaAdi,    Unvani, Telefon, VergiDairesi, VergiNosu, Bakiye, WEB, EMail, "
                           "Iskonto,     Adres, OzelKod1, OzelKod2, OzelKod3, OzelKod4, OzelKod5") +
            (withOzelKod ? QStringLiteral(", OzelKod") : QString()) +
            QStringLiteral(") VALUES(    0, -1, -1, 0, 0, "
                           "    0, 0, 0, 0, 0,     :PARABIRIMI, :BARKOD, :DBIND, :RiskLimiti, :Firmakodu, :FirmaAdi,     "
                           ":Unvani, :Telefon, :VergiDairesi, :VergiNosu, :Bakiye, :WEB, :EMail, :Iskonto,    :Adres, "
                           ":OzelKod1, :OzelKod2, :OzelKod3, :OzelKod4, :OzelKod5") +
            (withOzelKod ? QStringLiteral(", :OzelKod") : QString()) + u')');
    for (const QVariantList& r : source.rows) {
        // The order is that of the placeholders, not of the select: the currency (15) and barcode
        // (4) come first, then the card number (0). KOD1 to KOD5, at 10 to 14, close the row.
        QVariantList row{Text(r.value(15)), Text(r.value(4)), Text(r.value(0)), r.value(8).toDouble(), Text(r.value(1)),
                         Text(r.value(2)), Text(r.value(3)), Text(r.value(5)), Text(r.value(6)), Text(r.value(7)),
                         r.value(9).toDouble(), Text(r.value(16)), Text(r.value(17)), CalcIskontoChain(Text(r.value(18))),
                         Text(r.value(19)), Text(r.value(10)), Text(r.value(11)), Text(r.value(12)), Text(r.value(13)),
                         Text(r.value(14))};
        // Position 11 is KOD2, already written as OzelKod2; it goes out a second time for OzelKod.
        if (withOzelKod)
            row << Text(r.value(11));
        writer.Add(std::move(row));
    }
    // Sends the last, partly filled batch.
    writer.Flush();
}

TConstantDataReader::TConstantDataReader(TBaseDataModule& office, TterminalDM& target, TTerminalAppType appType)
    : m_office(office), m_target(target), m_appType(appType), m_currency(DefaultCurrencyCode())
{
}

void TConstantDataReader::ReadDepolar()
{
    const ResultSet source = m_office.conn().Fetch(QStringLiteral("Select ID, KOD, ACIKLAMA FROM TBLDEPOLAR WHERE DELETED = 0"));
    // With no depots the insert is skipped altogether, so ExecuteArray is not called with an empty
    // list.
    if (source.rows.empty())
        return;
    QList<QVariantList> rows;
    rows.reserve(qsizetype(source.rows.size()));
    // The name comes first and the ID second, as in the VALUES list; the ID is stored as DBIND.
    for (const QVariantList& row : source.rows)
        rows.append({Text(row.value(2)), Text(row.value(0))});
    m_target.conn().ExecuteArray(QStringLiteral("INSERT INTO DEPOLAR(DEPOADI, DBIND) VALUES (:DEPOADI, :ID)"), rows);
}

// The outer join keeps cards whose main unit has no row: they arrive with prices of 0 and without
// a unit name or barcode.
void TConstantDataReader::ReadStok()
{
    WriteStockRows(m_office, m_target.conn(), QStringLiteral("TumStoklar"), QStringLiteral("S.KARTNO"),
                   QStringLiteral("TBLSTOKLAR S LEFT OUTER JOIN TBLBIRIMLEREX B ON S.ANABIRIM = B.KARTNO Where S.DELETED = 0"));
}

void TConstantDataReader::ReadBirimlerEx()
{
    // The device reads a price's currency as its code; 0 or an unknown number is the local one.
    QHash<int, QString> symbols;
    // A currency with a blank symbol is left out too, so prices in it also fall back to
    // m_currency.
    for (const QVariantList& row : m_office.conn().Fetch(QStringLiteral("Select KARTNO, SEMBOL From TBLDOVIZLER")).rows)
        if (row.value(0).toInt() > 0 && !Text(row.value(1)).trimmed().isEmpty())
            symbols.insert(row.value(0).toInt(), Text(row.value(1)).trimmed());
    const auto symbol = [&](const QVariant& number) { return symbols.value(number.toInt(), m_currency); };

    const std::unique_ptr<TBaseTable> b = CreateTableBuilder(m_office.ServerType());
    // The join is an outer one, but the condition on STOK.DELETED removes units without a stock
    // card, since null is not 0.
    const ResultSet source = m_office.conn().Fetch(
        QStringLiteral("Select   B.STOKID AS STOKNO, B.BIRIMADI,   B.KARTNO AS DBIND, ") +
        b->WithIsNull(QStringLiteral("STOK.KDVDAHIL"), QStringLiteral("0")) +
        QStringLiteral(" As KDVDahil, STOK.KDV As KDV,   B.CARPAN, B.BARKOD, B.SATISFIYATI1, B.SATISFIYATI2, "
                       "B.SATISFIYATI3, B.SATISFIYATI4,   B.SATISFIYATIPB1, B.SATISFIYATIPB2, B.SATISFIYATIPB3, "
                       "B.SATISFIYATIPB4 FROM TBLBIRIMLEREX B LEFT JOIN TBLSTOKLAR AS STOK ON STOK.KARTNO = B.STOKID "
                       "Where STOK.DELETED = 0 "));
    // This code goes into the SQL text and not through a parameter, so it has to be a quoted
    // literal. It fills the four purchase currency columns, which are the same for every row.
    const QString currency = QuotedStr(m_currency);
    // The price names shift by one between the two sides: the office's SATISFIYATI1 goes to
    // SATISFIYATI, its 2 to SATISFIYATI1 and its 4 to SATISFIYATI3. The currency columns shift in
    // the same way.
    TBatchWriter writer(
        m_target.conn(),
        QStringLiteral("INSERT INTO TUMBIRIMLEREX(ODEMEPLANI, KDV, KDVDAHIL, DBIND, STOKNO, BIRIMADI, BARCODE, CARPAN, "
                       "SATISFIYATI, SATISFIYATI1, SATISFIYATI2, SATISFIYATI3, SATISFIYATIPARABIRIMI, "
                       "SATISFIYATI1PARABIRIMI, SATISFIYATI2PARABIRIMI, SATISFIYATI3PARABIRIMI, MusteriID, ALISFIYATI, "
                       "ALISFIYATI1, ALISFIYATI2, ALISFIYATI3, ALISFIYATIPARABIRIMI, ALISFIYATI1PARABIRIMI, "
                       "ALISFIYATI2PARABIRIMI, ALISFIYATI3PARABIRIMI) VALUES(  -1, :KDV, :KDVDAHIL, :DBIND,  :STOKNO, "
                       ":BIRIMADI, :BARCODE, :CARPAN, :SATISFIYATI1, :SATISFIYATI2, :SATISFIYATI3,  :SATISFIYATI4, "
                       ":SATISFIYATI1PARABIRIMI, :SATISFIYATI2PARABIRIMI, :SATISFIYATI3PARABIRIMI,  "
                       ":SATISFIYATI4PARABIRIMI, -1, 1, 1, 1,  1, ") +
            currency + QStringLiteral(", ") + currency + QStringLiteral(", ") + currency + QStringLiteral(", ") + currency +
            QStringLiteral(")"));
    for (const QVariantList& r : source.rows)
        writer.Add({r.value(4).toInt(), r.value(3).toInt(), Text(r.value(2)), Text(r.value(0)), Text(r.value(1)),
                    Text(r.value(6)), r.value(5).toDouble(), r.value(7).toDouble(), r.value(8).toDouble(),
                    r.value(9).toDouble(), r.value(10).toDouble(), symbol(r.value(11)), symbol(r.value(12)),
                    symbol(r.value(13)), symbol(r.value(14))});
    writer.Flush();
}

// No route is passed, so the default of -1 applies and the van sales edition gets the customers of
// all routes.
void TConstantDataReader::ReadCariKart()
{
    WriteCustomerRows(m_office, m_target.conn(), m_appType, QStringLiteral("TumMusteriler"));
}

QString ConstantFilePath()
{
    return ProgramFilePath(QStringLiteral("Terminal/Constant.lum"));
}

void PrepareConstantFile(TBaseDataModule& office, TTerminalAppType appType,
                         const std::function<void(TConstantDataStep step, bool done)>& progress)
{
    // Calling an empty std::function throws, so the check lets callers leave progress out.
    const auto report = [&](TConstantDataStep step, bool done) {
        if (progress)
            progress(step, done);
    };
    // The create step is announced before the file is opened and finished once the tables exist,
    // so opening the file falls within it.
    report(cdsCreate, false);
    TterminalDM dm;
    BuildDataFile(dm, ConstantFilePath(), {}, [&] {
        dm.CreateDatabase();
        report(cdsCreate, true);
        TConstantDataReader reader(office, dm, appType);
        // Pairing the step with its reader keeps the report and the work from drifting apart when
        // a step is added.
        const QList<std::pair<TConstantDataStep, void (TConstantDataReader::*)()>> steps{
            {cdsDepolar, &TConstantDataReader::ReadDepolar},
            {cdsStok, &TConstantDataReader::ReadStok},
            {cdsBirimlerEx, &TConstantDataReader::ReadBirimlerEx},
            {cdsCariKart, &TConstantDataReader::ReadCariKart}};
        // If a reader throws, its step is never reported done, the later ones do not run and
        // BuildDataFile discards the file.
        for (const auto& [step, read] : steps) {
            report(step, false);
            (reader.*read)();
            report(step, true);
        }
    });
}

void BuildDataFile(TterminalDM& dm, const QString& target, const std::function<void(const QString& building)>& make,
                   const std::function<void()>& fill)
{
    // mkpath also succeeds when the folder is already there, so false means that it could not be
    // made.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        throw DbError(QStringLiteral("Klasör oluşturulamadı: ") + QFileInfo(target).absolutePath());
    // The temporary file lies in the target's own folder, so the later rename stays within one
    // file system.
    const QString building = target + QStringLiteral(".yeni");
    // The journal goes along with the file: a journal left by a broken run would otherwise lie
    // beside a new database of the same name.
    const auto drop = [&building] {
        for (const char* suffix : {"", "-journal"})
            QFile::remove(building + QLatin1String(suffix));
    };
    // Clears what an interrupted run left, before make or the connection puts a new file there.
    drop();
    try {
        if (make)
            make(building);
        dm.ConnectToDatabase(building);
        // The scope lives inside the try block, so it ends before either Disconnect below. When
        // fill throws, Commit is not reached.
        TransactionScope scope(dm.conn());
        fill();
        scope.Commit();
    } catch (...) {
        // The connection is closed before the file is removed, since some systems refuse to delete
        // an open file. The error then goes on to the caller unchanged.
        dm.Disconnect();
        drop();
        throw;
    }
    // The file must be closed before it changes its name.
    dm.Disconnect();
    // QFile::rename refuses a target that exists, while the POSIX rename replaces it in one step,
    // so a reader finds either the old file or the new one.
    if (std::rename(QFile::encodeName(building).constData(), QFile::encodeName(target).constData()) != 0) {
        drop();
        throw DbError(QStringLiteral("Veri dosyası yerine konamadı: ") + target);
    }
}

}  // namespace zd
