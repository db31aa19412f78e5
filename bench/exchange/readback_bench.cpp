// "Verileri Oku" of a route file with 2,000 sales of five lines and 500 collections with a cash
// line each, against raw sqlite3 writing the same rows with prepared statements in one
// transaction, side by side. Each run starts from the same period database.
#include "bench/benchperiod.h"
#include "bench/rawcolumn.h"
#include "exchange/datafile/createdatafile.h"
#include "exchange/terminal/handheldreadback.h"
#include "framework/data/basetable.h"
#include "platform/db/sqliteextensions.h"
#include "platform/db/sqlitefiles.h"
#include "schema/tables/indextables.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// With these counts each customer gets 20 invoices and 5 collections, and the invoices bring
// 10,000 lines in all. Prepare and the row check in BM_ReadBack both use them, so changing one
// changes the load for both sides.
constexpr int Documents = 2000;
constexpr int Lines = 5;
constexpr int Collections = 500;
constexpr int Customers = 100;
constexpr int Stocks = 50;

// The filled period database is kept here untouched after Prepare. The runs work on the file named
// by Period, which Restore replaces from this copy.
QString Pristine() { return zd::ProgramFilePath(QStringLiteral("PRISTINE.db")); }
QString Period() { return zd::SqliteDatabaseFile(QStringLiteral("DONEM")); }
QString RouteFile() { return zd::ProgramFilePath(QStringLiteral("ZANDREL.LUM")); }

void Prepare()
{
    // The lambda initialises a function-local static, so the files are built once per process by
    // whichever benchmark runs first. Later calls return at once, which lets both benchmarks call
    // Prepare themselves.
    static const bool done = [] {
        zd::Connection conn;
        CreateBenchPeriod(conn, {});
        zd::TDbSchemaConnection target(conn);
        zd::TSQLiteTables schema;
        zd::TSQLiteTable builder;
        for (const char* table :
             {"TBLCARI", "TBLSTOKLAR", "TBLBIRIMLEREX", "TBLDOVIZLER", "TBLPERSONEL", "IDRESERV", "TBLLOG",
              "TBLSATFATBASLIK", "TBLSATFATHAREKET", "TBLCARIGIRIS", "TBLCARIGIRISDETAY", "TBLTERMINALOKUNAN"})
            schema.CreateTable(target, builder, QLatin1String(table));
        // Just the indexes of TBLTERMINALOKUNAN and three named KARTNO indexes are made; the rest
        // of PeriodIndexes is left out. An index added here changes the write cost of both sides,
        // since both start from the same copy.
        for (const zd::schema::IndexDef& index : zd::schema::PeriodIndexes())
            if (index.table == u"TBLTERMINALOKUNAN" || index.name == u"TBLCARI_KARTNO" ||
                index.name == u"TBLSTOKLAR_KARTNO" || index.name == u"TBLSATFATBASLIK_KARTNO")
                schema.CheckIndex(target, index);
        QList<QVariantList> customers, stocks, units;
        for (int c = 1; c <= Customers; ++c)
            customers.append({c, QStringLiteral("C%1").arg(c)});
        for (int s = 1; s <= Stocks; ++s)
        {
            stocks.append({s, QStringLiteral("S%1").arg(s)});
            // Unit s belongs to stock s. A route line that carries the same number as stock and as
            // unit therefore finds its own stock through TBLBIRIMLEREX.
            units.append({s, s});
        }
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, DELETED) VALUES(?1, ?2, 0)"), customers);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLSTOKLAR(KARTNO, STOKKODU, DELETED) VALUES(?1, ?2, 0)"), stocks);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID) VALUES(?1, ?2)"), units);
        // Closing comes before the copy, so Pristine is taken with this connection no longer
        // holding the period database.
        conn.Close();
        zd::CopySqliteDatabase(Period(), Pristine());

        zd::CreateDataFile(RouteFile(), QStringLiteral("TL"), zd::DataFileContent::TablesAndIndexes);
        zd::Connection file;
        file.Settings().driver = zd::DbDriver::SQLite;
        file.Settings().database = RouteFile();
        // The raw side repeats these settings as literals: load 'B-1' in its marker rows, and
        // depot 1 and person 1 in its headers. Change them in both places or the two sides write
        // different rows.
        file.Execute(QStringLiteral("Insert Into AYARLAR (DEPOID, PERSONELID, YuklemeID) Values (1, 1, 'B-1')"));
        QList<QVariantList> musteriler, faturalar, satirlar, tahsilatlar, nakitler;
        for (int c = 1; c <= Customers; ++c)
            musteriler.append({c, QString::number(c)});
        for (int d = 1; d <= Documents; ++d) {
            // Adding 1 after the modulo keeps customer numbers in 1 to 100: invoice 1 goes to
            // customer 2, invoice 99 to customer 100 and invoice 100 to customer 1.
            faturalar.append({d, d, d % Customers + 1});
            for (int l = 0; l < Lines; ++l)
                satirlar.append({d, l % Stocks + 1, QString::number(l % Stocks + 1)});
        }
        for (int t = 1; t <= Collections; ++t) {
            tahsilatlar.append({t, t % Customers + 1});
            nakitler.append(QVariantList{t});
        }
        file.ExecuteArray(QStringLiteral("Insert Into Musteri (ID, DBIND) Values (?1, ?2)"), musteriler);
        // The header amounts agree with the lines below: five lines of 2 at 10 make 100, and 18
        // percent of that is the KDV of 18. Changing quantity, price or Lines means changing these
        // two as well.
        file.ExecuteArray(QStringLiteral("Insert Into Fatura (ID, FaturaNo, MusteriID, FaturaTipi, Tarih, Tutari, KDV, "
                                         "OpsiyonGun, AraIslem, IslemDovizi, IslemKuru) "
                                         "Values (?1, ?2, ?3, 0, '14.03.2024', 100, 18, 30, 0, 'TL', 1)"),
                          faturalar);
        file.ExecuteArray(QStringLiteral("Insert Into FaturaDetay (FaturaID, StokID, BirimExID, Miktari, Carpan, Fiati, KDV, "
                                         "PARABIRIMI) Values (?1, ?2, ?3, 2, 12, 10, 18, 'TL')"),
                          satirlar);
        file.ExecuteArray(QStringLiteral("Insert Into Tahsilat (ID, MusteriID, Tarih, Aciklama, Tutari, AraIslem, Modul, "
                                         "PARABIRIMI, KUR) Values (?1, ?2, '14.03.2024', 'tahsilat', 50, 0, 1, 'TL', 1)"),
                          tahsilatlar);
        // One cash row of 50 covers the whole amount of its collection.
        file.ExecuteArray(QStringLiteral("Insert Into NAKIT (TahsilatID, Tutari, PARABIRIMI) Values (?1, 50, 'TL')"),
                          nakitler);
        file.Close();
        return true;
    }();
    (void)done;
}

void Restore(benchmark::State& state)
{
    // Replacing the database happens with the clock stopped, so file copying does not count
    // towards either side.
    state.PauseTiming();
    // The write-ahead log and its shared memory file belong to the old database. Left beside the
    // fresh copy, they could be taken for its own, so they go before the copy is made. A file that
    // isn't there only makes remove return false.
    QFile::remove(Period() + QStringLiteral("-wal"));
    QFile::remove(Period() + QStringLiteral("-shm"));
    QFile::remove(Period());
    zd::CopySqliteDatabase(Pristine(), Period());
    state.ResumeTiming();
}

void BM_ReadBack(benchmark::State& state)
{
    Prepare();
    zd::TSQLiteTable builder;
    for (auto _ : state) {
        Restore(state);
        // The connection lives inside the loop body, so it is destroyed before the next Restore
        // deletes the file under it. Opening and closing it are part of the measured time.
        zd::Connection period;
        period.Settings().driver = zd::DbDriver::SQLite;
        period.Settings().database = Period();
        const zd::THandheldReadBackResult result =
            zd::ReadHandheldBack(period, builder, RouteFile(), {}, {1, QStringLiteral("ZANDREL"), QDateTime::currentDateTime()});
        // The expected count is 2,500: invoices and collections count as one row each, while their
        // detail lines are not added.
        if (result.rowCount != Documents + Collections)
            state.SkipWithError("rows missing");
    }
}

// Owns one prepared statement and finalizes it at the end of its scope. Bind returns the object so
// that parameters can be chained in front of Run. Keep it as a local and don't copy it, because
// two copies would finalize the same handle.
struct Stmt {
    Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Stmt() { sqlite3_finalize(s); }
    // Every number is bound as a REAL, card numbers included. SQLite compares 2.0 and 2 as equal,
    // so lookups by KARTNO still match.
    Stmt& Bind(int i, double v) { sqlite3_bind_double(s, i, v); return *this; }
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes. That is needed because callers
    // pass temporaries such as the result of toUtf8(), which are gone after the statement.
    Stmt& Bind(int i, const QByteArray& v) { sqlite3_bind_text(s, i, v.constData(), int(v.size()), SQLITE_TRANSIENT); return *this; }
    // One step carries out a whole INSERT or UPDATE, and the reset makes the statement ready for
    // the next row. Bound values survive a reset, so a parameter that isn't bound again keeps its
    // old value.
    void Run() { sqlite3_step(s); sqlite3_reset(s); }
    sqlite3_stmt* s = nullptr;
};

void BM_RawReadBack(benchmark::State& state)
{
    Prepare();
    for (auto _ : state) {
        Restore(state);
        sqlite3* period = nullptr;
        sqlite3* file = nullptr;
        sqlite3_open(Period().toUtf8().constData(), &period);
        sqlite3_open(RouteFile().toUtf8().constData(), &file);
        zd::InstallSqliteExtensions(period);
        // The write lock is taken at the start, and all rows share one commit instead of paying
        // for one each.
        sqlite3_exec(period, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // A single timestamp serves the record dates, the log and the markers of the whole run.
        const QByteArray now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        {
            // The loop reads these columns by position, so their order matters: 1 is DBIND, 4 is
            // Tutari and 5 is KDV. The left join keeps an invoice whose customer is not found. The
            // enclosing block finalizes all these statements before the commit.
            Stmt headers(file, "Select F.ID, M.DBIND, F.FaturaNo, F.Tarih, F.Tutari, F.KDV From Fatura F "
                               "Left Join Musteri M On M.ID = F.MusteriID Where F.FaturaTipi = 0 Order By F.ID");
            Stmt lines(file, "Select StokID, BirimExID, Miktari, Carpan, Fiati, KDV From FaturaDetay Where FaturaID = ?1");
            // An aggregate without GROUP BY yields one row even from an empty table, so COALESCE
            // makes the first KARTNO 1. Parameter ?2 fills both TUTARI and CARIDOVIZTUTARI.
            Stmt header(period, "INSERT INTO TBLSATFATBASLIK(KARTNO, CARIID, TUTARI, BELGENO, TARIH, KDV, CARIDOVIZTUTARI, "
                                "DEPOID, PERSONELID, DELETED, KAYITTARIHI) SELECT COALESCE(MAX(KARTNO), 0) + 1, ?1, ?2, ?3, ?4, "
                                "?5, ?2, 1, 1, 0, ?6 FROM TBLSATFATBASLIK");
            // Prepare inserts customers without a balance, and NULL plus a number stays NULL in
            // SQL, hence the COALESCE.
            Stmt balance(period, "UPDATE TBLCARI SET BAKIYE = COALESCE(BAKIYE, 0) + ?1, TLBAKIYE = COALESCE(TLBAKIYE, 0) + ?1 "
                                 "WHERE KARTNO = ?2");
            Stmt log(period, "INSERT INTO TBLLOG(USERID, TARIH, MODUL, ISLEM, KAYITNO) SELECT 1, ?1, ?2, 1, ?3");
            Stmt marker(period, "INSERT INTO TBLTERMINALOKUNAN(YUKLEMEID, PERSONELKARTNO, TABLO, SATIRID, KAYITNO, "
                                "OKUMATARIHI) VALUES('B-1', 1, ?1, ?2, ?3, ?4)");
            // The stock of the line is looked up from its unit inside the insert, not taken from
            // the route file's StokID.
            Stmt line(period, "INSERT INTO TBLSATFATHAREKET(FATURAID, STOKID, BIRIMID, MIKTARI, KDV, KDVTUTARI, FIYATI, KUR) "
                              "SELECT ?1, (SELECT STOKID FROM TBLBIRIMLEREX WHERE KARTNO = ?2), ?2, ?3, ?4, ?5, ?6, 1");
            Stmt stock(period, "UPDATE TBLSTOKLAR SET CIKAN = COALESCE(CIKAN, 0) + ?1 WHERE KARTNO = ?2");
            Stmt kartNo(period, "SELECT MAX(KARTNO) FROM TBLSATFATBASLIK");
            while (sqlite3_step(headers.s) == SQLITE_ROW) {
                // The customer owes the amount with tax, 100 + 18 = 118, and the header stores the
                // same sum.
                const double total = sqlite3_column_double(headers.s, 4) + sqlite3_column_double(headers.s, 5);
                const double cari = RawColumn(headers.s, 1).toDouble();
                // The route file's date is text in day.month.year form. Here it is bound as a
                // constant in the year-first form, so no date conversion is measured on this side.
                header.Bind(1, cari).Bind(2, total).Bind(3, RawColumn(headers.s, 2).toString().toUtf8())
                    .Bind(4, QByteArrayLiteral("2024-03-14 00:00:00")).Bind(5, sqlite3_column_double(headers.s, 5))
                    .Bind(6, now).Run();
                // The insert worked out the new KARTNO inside SQL, so it is read back here for the
                // log, marker and line rows. This has to follow the header insert, and the value
                // must be taken before the reset.
                sqlite3_step(kartNo.s);
                const double n = sqlite3_column_double(kartNo.s, 0);
                sqlite3_reset(kartNo.s);
                balance.Bind(1, total).Bind(2, cari).Run();
                log.Bind(1, now).Bind(2, 12).Bind(3, n).Run();
                marker.Bind(1, QByteArrayLiteral("Fatura")).Bind(2, sqlite3_column_double(headers.s, 0)).Bind(3, n)
                    .Bind(4, now).Run();
                sqlite3_bind_int64(lines.s, 1, sqlite3_column_int64(headers.s, 0));
                while (sqlite3_step(lines.s) == SQLITE_ROW) {
                    const double miktar = sqlite3_column_double(lines.s, 2);
                    const double fiyat = sqlite3_column_double(lines.s, 4);
                    const double kdv = sqlite3_column_double(lines.s, 5);
                    // Line tax is quantity times rate times price over 100: 2 * 18 * 10 / 100 =
                    // 3.6, and five such lines give the header's 18.
                    line.Bind(1, n).Bind(2, RawColumn(lines.s, 1).toDouble()).Bind(3, miktar).Bind(4, kdv)
                        .Bind(5, miktar * kdv * fiyat / 100).Bind(6, fiyat).Run();
                    // Stock moves in base quantity, so the line quantity is multiplied by Carpan:
                    // 2 * 12 = 24 leave the stock.
                    stock.Bind(1, miktar * sqlite3_column_double(lines.s, 3)).Bind(2, sqlite3_column_double(lines.s, 0)).Run();
                }
                // A statement that has been stepped refuses new bindings until it is reset, so
                // without this the next invoice could not set its own ID.
                sqlite3_reset(lines.s);
            }
        }
        {
            Stmt rows(file, "Select T.ID, M.DBIND, T.Tarih, T.Tutari, T.Aciklama From Tahsilat T "
                            "Left Join Musteri M On M.ID = T.MusteriID Where T.Modul = 1 Order By T.ID");
            Stmt cash(file, "Select Tutari From NAKIT Where TahsilatID = ?1");
            Stmt header(period, "INSERT INTO TBLCARIGIRIS(KARTNO, ACIKLAMA, BELGENO, TARIH, CARIID, PERSONELID, KUR, TUTARI, "
                                "CARIDOVIZTUTARI, KAYITTARIHI, DELETED, KASA) SELECT COALESCE(MAX(KARTNO), 0) + 1, ?1, ?2, ?3, "
                                "?4, 1, 1, ?5, ?5, ?6, 0, 1 FROM TBLCARIGIRIS");
            // Collections lower the balance that invoices raised. A customer ends at 20 * 118 - 5
            // * 50 = 2,110 above the starting balance.
            Stmt balance(period, "UPDATE TBLCARI SET BAKIYE = COALESCE(BAKIYE, 0) - ?1, TLBAKIYE = COALESCE(TLBAKIYE, 0) - ?1 "
                                 "WHERE KARTNO = ?2");
            // SIRANO is fixed at 1 because the data holds a single cash row per collection; more
            // rows would need a counter.
            Stmt detail(period, "INSERT INTO TBLCARIGIRISDETAY(BASLIKID, ISLEM, PORTFOYNO, ACIKLAMA, VADE, TUTAR, KUR, SIRANO) "
                                "VALUES(?1, 0, '', ?2, ?3, ?4, 1, 1)");
            Stmt log(period, "INSERT INTO TBLLOG(USERID, TARIH, MODUL, ISLEM, KAYITNO) VALUES(1, ?1, 9, 1, ?2)");
            Stmt marker(period, "INSERT INTO TBLTERMINALOKUNAN(YUKLEMEID, PERSONELKARTNO, TABLO, SATIRID, KAYITNO, "
                                "OKUMATARIHI) VALUES('B-1', 1, 'Tahsilat', ?1, ?2, ?3)");
            // Counts along with the KARTNO that the header insert computes, which spares reading
            // it back. The two agree only while TBLCARIGIRIS starts empty, so rows added to it in
            // Prepare would break the link to details, log and markers.
            int number = 0;
            while (sqlite3_step(rows.s) == SQLITE_ROW) {
                ++number;
                const double tutar = sqlite3_column_double(rows.s, 3);
                const QByteArray aciklama = RawColumn(rows.s, 4).toString().toUtf8();
                // The document number is padded to 15 digits after the B, so collection 7 becomes
                // B000000000000007.
                header.Bind(1, aciklama).Bind(2, QStringLiteral("B%1").arg(number, 15, 10, QLatin1Char('0')).toUtf8())
                    .Bind(3, QByteArrayLiteral("2024-03-14 00:00:00")).Bind(4, RawColumn(rows.s, 1).toDouble())
                    .Bind(5, tutar).Bind(6, now).Run();
                balance.Bind(1, tutar).Bind(2, RawColumn(rows.s, 1).toDouble()).Run();
                sqlite3_bind_int64(cash.s, 1, sqlite3_column_int64(rows.s, 0));
                while (sqlite3_step(cash.s) == SQLITE_ROW)
                    detail.Bind(1, number).Bind(2, aciklama).Bind(3, QByteArrayLiteral("2024-03-14 00:00:00"))
                        .Bind(4, sqlite3_column_double(cash.s, 0)).Run();
                sqlite3_reset(cash.s);
                log.Bind(1, now).Bind(2, number).Run();
                marker.Bind(1, sqlite3_column_double(rows.s, 0)).Bind(2, number).Bind(3, now).Run();
            }
        }
        if (sqlite3_exec(period, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("commit failed");
        // Paired with InstallSqliteExtensions above and called while the handle is still valid. A
        // later sqlite3_open may hand out the same address again.
        zd::ForgetSqliteHandle(period);
        // sqlite3_close refuses a connection that still has unfinalized statements, which is why
        // the Stmt objects live in the inner blocks.
        sqlite3_close(file);
        sqlite3_close(period);
    }
}

}  // namespace

// The iteration count is fixed because each one needs a full restore. That time is not measured,
// so a count chosen from measured time alone could make the run very long.
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawReadBack)->Unit(benchmark::kMillisecond)->Iterations(3);
