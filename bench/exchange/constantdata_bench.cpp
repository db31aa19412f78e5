// "Veri Hazırla" over 10,000 stock cards with two units each and 5,000 customers on a route,
// against raw sqlite3 running the same selects and the same prepared inserts into a fresh
// file in one transaction, side by side; then the same with the route's own file built from
// the shared one (the send without the device copy), every stock loaded in the van.
#include "bench/benchperiod.h"
#include "bench/rawcolumn.h"
#include "exchange/datafile/datafiledef.h"
#include "exchange/terminal/constantdata.h"
#include "exchange/terminal/sendtoterminal.h"
#include "platform/db/sqliteextensions.h"
#include "schema/functions/periodfunctions.h"
#include "schema/functions/sqlitefunctions.h"
#include "schema/tables/indextables.h"
#include "schema/views/periodviews.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Measures two steps, building the shared file and building a route's file from it, alone and
// together, each beside a raw sqlite3 counterpart. The program side calls PrepareConstantFile and
// PrepareRouteFile; the raw side runs RawShared and RawRoute, which move most rows through Copy.
// The shared file has to exist before a route file can be made, as RawRoute starts by copying it.
// The office database is filled once in Main, and the benchmarks read from it and write to
// separate files.
constexpr int Stocks = 10000;
constexpr int Customers = 5000;

BenchMain& Main()
{
    static std::unique_ptr<BenchMain> main = [] {
        // The period's views call these functions, so they are registered before the period is
        // built.
        zd::RegisterPeriodFunctions();
        zd::Connection conn;
        CreateBenchPeriod(conn, {});
        CreateWholePeriod(conn);
        QList<QVariantList> stocks, units, customers, members, counts;
        for (int s = 1; s <= Stocks; ++s) {
            // The last value is ANABIRIM, the card's main unit. Units are numbered in pairs, 2s -
            // 1 and 2s, so stock 3 has units 5 and 6 and points to 5.
            stocks.append({s, QStringLiteral("S%1").arg(s), QStringLiteral("Stok %1").arg(s), 2 * s - 1});
            // u is 0 for the single piece and 1 for the box of 12. It is also stored as the
            // price's currency: 1 finds the USD row inserted below, 0 finds none, so the selects
            // fall back to 'TL' for it.
            for (int u = 0; u < 2; ++u)
                units.append({2 * s - 1 + u, s, u ? QStringLiteral("KOLI") : QStringLiteral("ADET"), u ? 12 : 1,
                              QStringLiteral("869%1%2").arg(s).arg(u), 1.5 * s, u});
            // Every main unit gets a count of 10 to 16 in depot 1, never zero, because the route's
            // stock select keeps only rows with D.DEPO > 0 in that depot.
            counts.append({2 * s - 1, 10 + s % 7});
        }
        for (int c = 1; c <= Customers; ++c) {
            // Each customer has the discount '10+5': 10 percent and then 5 percent of the rest
            // leaves 100 * 0.9 * 0.95 = 85.5, a discount of 14.5. The raw selects carry that 14.5
            // as a constant, so changing the text here means changing it there.
            customers.append({c, QStringLiteral("C%1").arg(c), QStringLiteral("Müşteri %1").arg(c), QStringLiteral("10+5")});
            // Puts every customer on route 1, with its number padded to 13 digits as barcode:
            // customer 42 gets 0000000000042.
            members.append({1, c, QStringLiteral("%1").arg(c, 13, 10, QLatin1Char('0'))});
        }
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLSTOKLAR(KARTNO, STOKKODU, CINSI, ANABIRIM, KDV, DELETED) "
                                         "VALUES(?1, ?2, ?3, ?4, 18, 0)"),
                          stocks);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, BIRIMADI, CARPAN, BARKOD, SATISFIYATI1, "
                                         "SATISFIYATIPB1) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                          units);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, SATISISKONTO, DELETED) "
                                         "VALUES(?1, ?2, ?3, ?4, 0)"),
                          customers);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLBOLGECARILER(BOLGEID, CARIKARTNO, BARKOD) VALUES(?1, ?2, ?3)"),
                          members);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLSAYIM(BIRIMID, MIKTAR, TARIH, DEPOID) "
                                         "VALUES(?1, ?2, '2024-03-04 00:00:00', 1)"),
                          counts);
        // These rows form the chain the route selects follow: route 1 names person 7 as PLASIYER,
        // and person 7 has depot 1.
        conn.Execute(QStringLiteral("INSERT INTO TBLDOVIZLER(KARTNO, SEMBOL) VALUES(1, 'USD');"
                                    "INSERT INTO TBLDEPOLAR(KARTNO, KOD, ACIKLAMA, DELETED) VALUES(1, 'D1', 'Araç 1', 0);"
                                    "INSERT INTO TBLPERSONEL(KARTNO, AD, SOYAD, PERSONELTIP, DEPO, DELETED) "
                                    "VALUES(7, 'Ali', 'Veli', 1, 1, 0);"
                                    "INSERT INTO TBLBOLGELER(ID, BOLGEKODU, ACIKLAMA, PLASIYER, DELETED) "
                                    "VALUES(1, 'R1', 'Bölge', 7, 0)"));
        conn.Close();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

void BM_VeriHazirla(benchmark::State& state)
{
    // The data module is fetched before the loop, so creating the database and the program is not
    // timed.
    zd::TBaseDataModule& office = *Main().DataMod();
    for (auto _ : state)
        zd::PrepareConstantFile(office, zd::appFerunmak);
}

// sqlite3_exec runs each statement of a text separated by semicolons, which lets the callers pass
// whole joined lists of CREATE statements.
void Exec(sqlite3* db, const QString& sql)
{
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

// Copies every row of the select into the insert, the values bound in the order given.
void Copy(sqlite3* source, sqlite3* target, const char* select, const char* insert, const QList<int>& columns)
{
    sqlite3_stmt* from = nullptr;
    sqlite3_stmt* into = nullptr;
    sqlite3_prepare_v2(source, select, -1, &from, nullptr);
    sqlite3_prepare_v2(target, insert, -1, &into, nullptr);
    while (sqlite3_step(from) == SQLITE_ROW) {
        // columns[i] is the zero-based source column for parameter i + 1, so a list can reorder,
        // skip or repeat columns. {2, 0} binds the third column first and the first one second,
        // and leaves out the column between them. The list needs one entry for each question mark
        // in the insert.
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant value = RawColumn(from, columns[i]);
            // Text, null and number are told apart here, and every number is bound as a double. In
            // a column with integer or numeric affinity SQLite stores a whole double as an integer
            // again.
            if (value.typeId() == QMetaType::QString) {
                const QByteArray text = value.toString().toUtf8();
                // SQLITE_TRANSIENT makes sqlite copy the bytes; text is destroyed at the end of
                // this block, before the statement is stepped.
                sqlite3_bind_text(into, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else if (value.isNull()) {
                sqlite3_bind_null(into, i + 1);
            } else {
                sqlite3_bind_double(into, i + 1, value.toDouble());
            }
        }
        sqlite3_step(into);
        // Readies the insert for the next row. Old bindings survive a reset, but the loop binds
        // every listed parameter again, so no value carries over from the row before.
        sqlite3_reset(into);
    }
    sqlite3_finalize(from);
    sqlite3_finalize(into);
}

// The period database with the functions its views call.
sqlite3* OpenOffice()
{
    // A connection of its own to the period file, apart from the program's; the caller closes it.
    sqlite3* office = nullptr;
    sqlite3_open(zd::SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8().constData(), &office);
    zd::InstallSqliteExtensions(office);
    return office;
}

// The shared file by raw sqlite3: the tables, then the office rows copied in one transaction.
void RawShared(sqlite3* office, const QString& path)
{
    // The text is put together on the first call only, so later passes time the execution of the
    // statements and not their building.
    static const QString tables = zd::CreateTableStatements(QStringLiteral("TL")).join(u';');
    // An old file would still hold its tables and rows, so each call starts without one.
    QFile::remove(path);
    sqlite3* file = nullptr;
    sqlite3_open(path.toUtf8().constData(), &file);
    // Opened before the tables are created, so the schema and all rows reach the disk in a single
    // commit.
    Exec(file, QStringLiteral("BEGIN"));
    Exec(file, tables);
    Copy(office, file, "Select ID, KOD, ACIKLAMA FROM TBLDEPOLAR WHERE DELETED = 0",
         "INSERT INTO DEPOLAR(DEPOADI, DBIND) VALUES (?, ?)", {2, 0});
    // Joining through ANABIRIM takes only the main unit, so 10,000 stocks give 10,000 rows and not
    // 20,000. The first two target columns are the constant -1, hence source column 0 goes to the
    // third, DBIND.
    Copy(office, file,
         "Select S.KARTNO, IFNULL(KDVDAHIL, 0), STOKKODU, CINSI, KDV, B.BIRIMADI, B.BARKOD, IFNULL(B.SATISFIYATI1, 0), "
         "IFNULL(B.SATISFIYATI2, 0), IFNULL(B.SATISFIYATI3, 0), IFNULL(B.SATISFIYATI4, 0), KOD1, KOD2, KOD3, KOD4, "
         "KOD5 From TBLSTOKLAR S LEFT OUTER JOIN TBLBIRIMLEREX B ON S.ANABIRIM = B.KARTNO Where S.DELETED = 0",
         "INSERT INTO TumStoklar(KDVMUHASEBEKODU, MUHASEBEKODU, DBIND, KDVDahil, StokKodu, Cinsi, KDV, Birimi, Barkod, "
         "SatisFiati1, SatisFiati2, SatisFiati3, SatisFiati4, OzelKod1, OzelKod2, OzelKod3, OzelKod4, OzelKod5, "
         "OzelKod6, OzelKod7, OzelKod8, StokTipi) VALUES(-1, -1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
         "'', '', '', 100)",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    // One row per unit, 20,000 in all. The price names shift by one: source SATISFIYATI1 goes to
    // SATISFIYATI, SATISFIYATI2 to SATISFIYATI1, and so on. The condition on STOK.DELETED also
    // drops a unit without a stock card, since NULL = 0 does not hold.
    Copy(office, file,
         "Select B.STOKID, B.BIRIMADI, B.KARTNO, IFNULL(STOK.KDVDAHIL, 0), STOK.KDV, B.CARPAN, B.BARKOD, "
         "B.SATISFIYATI1, B.SATISFIYATI2, B.SATISFIYATI3, B.SATISFIYATI4, IFNULL(D1.SEMBOL, 'TL'), "
         "IFNULL(D2.SEMBOL, 'TL'), IFNULL(D3.SEMBOL, 'TL'), IFNULL(D4.SEMBOL, 'TL') FROM TBLBIRIMLEREX B "
         "LEFT JOIN TBLSTOKLAR AS STOK ON STOK.KARTNO = B.STOKID LEFT JOIN TBLDOVIZLER D1 ON D1.KARTNO = "
         "B.SATISFIYATIPB1 LEFT JOIN TBLDOVIZLER D2 ON D2.KARTNO = B.SATISFIYATIPB2 LEFT JOIN TBLDOVIZLER D3 ON "
         "D3.KARTNO = B.SATISFIYATIPB3 LEFT JOIN TBLDOVIZLER D4 ON D4.KARTNO = B.SATISFIYATIPB4 Where STOK.DELETED = 0",
         "INSERT INTO TUMBIRIMLEREX(ODEMEPLANI, KDV, KDVDAHIL, DBIND, STOKNO, BIRIMADI, BARCODE, CARPAN, SATISFIYATI, "
         "SATISFIYATI1, SATISFIYATI2, SATISFIYATI3, SATISFIYATIPARABIRIMI, SATISFIYATI1PARABIRIMI, "
         "SATISFIYATI2PARABIRIMI, SATISFIYATI3PARABIRIMI, MusteriID, ALISFIYATI, ALISFIYATI1, ALISFIYATI2, "
         "ALISFIYATI3, ALISFIYATIPARABIRIMI, ALISFIYATI1PARABIRIMI, ALISFIYATI2PARABIRIMI, ALISFIYATI3PARABIRIMI) "
         "VALUES(-1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, -1, 1, 1, 1, 1, 'TL', 'TL', 'TL', 'TL')",
         {4, 3, 2, 0, 1, 6, 5, 7, 8, 9, 10, 11, 12, 13, 14});
    // Starts from the route memberships, so a customer would appear once per route it is on; here
    // that is once for each. The column list is crossed: the currency symbol, source 15, comes
    // first, then the barcode, 4, and the customer number, 0.
    Copy(office, file,
         "SELECT C.KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, B.BARKOD, TELEFON1, VERGIDAIRESI, VERGINO, "
         "IFNULL(RISKLIMITI, 0), IFNULL(BAKIYE, 0), KOD1, KOD2, KOD3, KOD4, KOD5, IFNULL(D.SEMBOL, 'TL'), URL, EMAIL, "
         "14.5, ADRES FROM TBLBOLGECARILER B Left Outer Join TBLCARI C ON B.CARIKARTNO = C.KARTNO Left Outer Join "
         "TBLDOVIZLER D ON D.KARTNO = C.DOVIZID WHERE C.DELETED = 0",
         "Insert Into TumMusteriler(Opsiyon, OdemePlani, MuhasebeKodu, FaturaSayisi, FaturaLimiti, KesilenFatura, "
         "FaturaToplami, CekLimiti, SenetLimiti, KrediLimiti, PARABIRIMI, BARKOD, DBIND, RiskLimiti, Firmakodu, "
         "FirmaAdi, Unvani, Telefon, VergiDairesi, VergiNosu, Bakiye, WEB, EMail, Iskonto, Adres, OzelKod1, OzelKod2, "
         "OzelKod3, OzelKod4, OzelKod5) VALUES(0, -1, -1, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
         "?, ?, ?, ?, ?, ?, ?)",
         {15, 4, 0, 8, 1, 2, 3, 5, 6, 7, 9, 16, 17, 18, 19, 10, 11, 12, 13, 14});
    Exec(file, QStringLiteral("COMMIT"));
    // Committed and closed at this point, so RawRoute can copy the result as a plain file.
    sqlite3_close(file);
}

void BM_RawVeriHazirla(benchmark::State& state)
{
    Main();
    const QString path = zd::ProgramFilePath(QStringLiteral("Raw.lum"));
    // Opened once outside the loop, so connecting and installing the functions are not timed.
    sqlite3* office = OpenOffice();
    for (auto _ : state)
        RawShared(office, path);
    sqlite3_close(office);
}

// Shared by both program benchmarks that build a route file; its kind is the one they pass to
// PrepareConstantFile.
const zd::TTerminalEdition Edition{zd::appFerunmak, QStringLiteral("ZANDREL.LUM"), QStringLiteral("ZANDREL"),
                                   QStringLiteral("/Flash Disk")};

void BM_VeriHazirlaVeGonder(benchmark::State& state)
{
    zd::TBaseDataModule& office = *Main().DataMod();
    for (auto _ : state) {
        // The shared file is rebuilt before the route file in every pass, as the second is made
        // from the first; the time covers both.
        zd::PrepareConstantFile(office, zd::appFerunmak);
        zd::PrepareRouteFile(office, Edition, {1, 0, 0});
    }
}

// The send without the device copy alone, from a prepared shared file.
void BM_Gonder(benchmark::State& state)
{
    zd::TBaseDataModule& office = *Main().DataMod();
    // Runs once before the loop; every pass then starts from this same shared file.
    zd::PrepareConstantFile(office, zd::appFerunmak);
    for (auto _ : state)
        zd::PrepareRouteFile(office, Edition, {1, 0, 0});
}

// The route's file by raw sqlite3: a copy of the shared file, the same selects and prepared
// inserts of every step in one transaction, the unit rows by one INSERT ... SELECT, the indexes.
void RawRoute(sqlite3* office, const QString& shared, const QString& path)
{
    // QFile::copy does not overwrite an existing file, so without the removal the second pass
    // would work on the previous route file and add its rows again.
    QFile::remove(path);
    QFile::copy(shared, path);
    sqlite3* file = nullptr;
    sqlite3_open(path.toUtf8().constData(), &file);
    Exec(file, QStringLiteral("BEGIN"));
    // Yields one row, for the person of route 1. The list binds source 0, the person's number,
    // twice, for PLASIYER and PERSONELID, and puts the joined name, source 7, into OzelKod1, so
    // 'Ali Veli' ends up there.
    Copy(office, file,
         "Select P.KARTNO, P.MUSTERIDOLDUR, P.STOKDOLDUR, P.MUSTERISIRALAMA, P.COMPORT, P.RAFKONTROL, P.ROOTAUY, "
         "P.AD || ' ' || P.SOYAD, P.ISKONTOYAPAR, P.FIATDEGISTIRIR, P.EKSISATISYAPAR, P.DEPO, P.ROOTDISITAHSILAT, "
         "P.ROOTDISISIPARIS, P.OPSIYONDEGISTIRIR, P.ILKFATURANO, P.ILKIRSALIYENO, P.SILME, P.FIATGRUBU, P.PRINTER, "
         "Coalesce(P.TURKCEPRINTER, 0) from TBLBOLGELER B left outer join TBLPERSONEL P on B.PLASIYER = P.KARTNO "
         "where B.ID = 1",
         "INSERT INTO AYARLAR(DEPOID, DOLARKURU, EUROKURU, VERSION, MUSTERIDOLDUR, STOKDOLDUR, MUSTERISIRALAMA, DEFPORT, "
         "RAFKONTROL, ROOTDISITAHSILAT, ROOTDISISIPARIS, ROOTAUY, OzelKod1, OPSIYON, FIATDEGIS, ILKFATNO, PLASIYER, "
         "PERSONELID, ISKONTO, EKSISATIS, IRSALIYENO, PROGRAMDATA, APPPATH, SERVERIP, SERVERPORT, FIATGRUBU, SILME, "
         "PRINTERTYPE, YUKLEMEID, Module, TurkcePrinter) VALUES(?, 1, 1, 'LUMAK', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
         "?, ?, ?, ?, 1, 4, '/', '127.0.0.1', 1278, ?, ?, ?, 'x', 5, ?)",
         {11, 1, 2, 3, 4, 5, 12, 13, 6, 7, 14, 9, 15, 0, 0, 8, 10, 18, 17, 19, 20});
    Copy(office, file, "Select BANKAADI From TBLBANKALAR", "INSERT INTO BANKALAR(BANKAADI, MUSBANKA) VALUES(?, 0)", {0});
    Copy(office, file, "Select KOD From TBLBAYRAKKODLARI", "INSERT INTO BAYRAKKOD(KOD) VALUES(?)", {0});
    // With Select * the index counts the table's own columns, so 3 is the fourth one. A change in
    // the column order of the table would silently pick another; the next copy depends on its
    // order in the same way.
    Copy(office, file, "Select * from TBLFATURAPRINTDIZAYN", "INSERT INTO FATURADIZAYN(PORT) VALUES(?)", {3});
    Copy(office, file, "Select * from TBLTAHSILATDIZAYN", "INSERT INTO TAHSILATDIZAYN(PORT) VALUES(?)", {1});
    // The customer select of RawShared narrowed to route 1, writing to Musteri. The extra last
    // entry, 11, binds KOD2 a second time, into OzelKod.
    Copy(office, file,
         "SELECT C.KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, B.BARKOD, TELEFON1, VERGIDAIRESI, VERGINO, "
         "IFNULL(RISKLIMITI, 0), IFNULL(BAKIYE, 0), KOD1, KOD2, KOD3, KOD4, KOD5, IFNULL(D.SEMBOL, 'TL'), URL, EMAIL, "
         "14.5, ADRES FROM TBLBOLGECARILER B Left Outer Join TBLCARI C ON B.CARIKARTNO = C.KARTNO Left Outer Join "
         "TBLDOVIZLER D ON D.KARTNO = C.DOVIZID WHERE C.DELETED = 0 AND B.BOLGEID = 1",
         "Insert Into Musteri(Opsiyon, OdemePlani, MuhasebeKodu, FaturaSayisi, FaturaLimiti, KesilenFatura, "
         "FaturaToplami, CekLimiti, SenetLimiti, KrediLimiti, PARABIRIMI, BARKOD, DBIND, RiskLimiti, Firmakodu, "
         "FirmaAdi, Unvani, Telefon, VergiDairesi, VergiNosu, Bakiye, WEB, EMail, Iskonto, Adres, OzelKod1, OzelKod2, "
         "OzelKod3, OzelKod4, OzelKod5, OzelKod) VALUES(0, -1, -1, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
         "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {15, 4, 0, 8, 1, 2, 3, 5, 6, 7, 9, 16, 17, 18, 19, 10, 11, 12, 13, 14, 11});
    // Source 16, the quantity in the depot, is bound twice, to Yukleme and Miktar. This step has
    // to come before the unit rows, which are chosen by the DBIND values stored here.
    Copy(office, file,
         "Select D.STOKID, IFNULL(S.KDVDAHIL, 0), S.STOKKODU, S.CINSI, S.KDV, B.BIRIMADI, B.BARKOD, "
         "IFNULL(B.SATISFIYATI1, 0), IFNULL(B.SATISFIYATI2, 0), IFNULL(B.SATISFIYATI3, 0), IFNULL(B.SATISFIYATI4, 0), "
         "S.KOD1, S.KOD2, S.KOD3, S.KOD4, S.KOD5, D.DEPO From DEPOSTOKDURUMU D LEFT OUTER JOIN TBLSTOKLAR S ON "
         "D.STOKID = S.KARTNO LEFT OUTER JOIN TBLBIRIMLEREX B ON S.ANABIRIM = B.KARTNO WHERE D.DEPO > 0 AND D.DEPOID = 1",
         "INSERT INTO Stok(KDVMUHASEBEKODU, MUHASEBEKODU, DBIND, KDVDahil, StokKodu, Cinsi, KDV, Birimi, Barkod, "
         "SatisFiati1, SatisFiati2, SatisFiati3, SatisFiati4, OzelKod1, OzelKod2, OzelKod3, OzelKod4, OzelKod5, "
         "OzelKod6, OzelKod7, OzelKod8, StokTipi, Yukleme, Miktar) VALUES(-1, -1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
         "?, ?, ?, ?, '', '', '', 100, ?, ?)",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 16});
    // Built once from the program's own definition of BIRIMLEREX. The same list names the target
    // and the source columns, so they pair up by name; the key column is left out for the new
    // table to assign.
    static const QString units = [] {
        QStringList columns;
        for (const zd::DataFileColumn& column : zd::FindDataFileTable(QStringLiteral("BIRIMLEREX"))->columns)
            if (column.type != zd::DataFileType::Key && column.name != u"FIYATDEGISTIRMETARIHI")
                columns << column.name;
        const QString list = columns.join(QStringLiteral(", "));
        // Reads the unit rows already in the copied file, so the office database is not asked
        // again; only units of stocks just put into Stok are taken.
        return QStringLiteral("INSERT INTO BIRIMLEREX(") + list + QStringLiteral(") SELECT ") + list +
               QStringLiteral(" FROM TumBirimlerEx WHERE StokNo IN (SELECT DBIND FROM Stok)");
    }();
    Exec(file, units);
    // The copy brought along the depot rows RawShared wrote; without the delete each depot would
    // be there twice.
    Exec(file, QStringLiteral("DELETE FROM DEPOLAR"));
    Copy(office, file, "Select ID, KOD, ACIKLAMA FROM TBLDEPOLAR WHERE DELETED = 0",
         "INSERT INTO DEPOLAR(DEPOADI, DBIND) VALUES (?, ?)", {2, 0});
    Copy(office, file, "Select ID, ISLEMADI FROM TBLKASAISLEMLER", "INSERT INTO HARCAMABILGI(DBIND, ACIKLAMA) VALUES(?, ?)",
         {0, 1});
    // Created after all rows are in, so each index is built once over a full table instead of
    // being updated by every insert.
    Exec(file, zd::CreateIndexStatements().join(u';'));
    Exec(file, QStringLiteral("COMMIT"));
    sqlite3_close(file);
}

void BM_RawGonder(benchmark::State& state)
{
    Main();
    const QString shared = zd::ProgramFilePath(QStringLiteral("Raw.lum"));
    const QString route = zd::ProgramFilePath(QStringLiteral("RawRoute.lum"));
    sqlite3* office = OpenOffice();
    // Makes the shared file once, off the clock; RawRoute only reads it, so it serves every pass.
    RawShared(office, shared);
    for (auto _ : state)
        RawRoute(office, shared, route);
    sqlite3_close(office);
}

void BM_RawVeriHazirlaVeGonder(benchmark::State& state)
{
    Main();
    const QString shared = zd::ProgramFilePath(QStringLiteral("Raw.lum"));
    const QString route = zd::ProgramFilePath(QStringLiteral("RawRoute.lum"));
    sqlite3* office = OpenOffice();
    for (auto _ : state) {
        // Both steps are timed. RawShared replaces the file each pass, and RawRoute then copies
        // the one just written.
        RawShared(office, shared);
        RawRoute(office, shared, route);
    }
    sqlite3_close(office);
}

}  // namespace

// No fixed iteration count here: the library chooses it. The number of passes does not change the
// work, since each pass builds its files anew and leaves the office rows alone.
BENCHMARK(BM_VeriHazirla)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawVeriHazirla)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gonder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGonder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VeriHazirlaVeGonder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawVeriHazirlaVeGonder)->Unit(benchmark::kMillisecond);
