// Rebuilding the cash book for one day over a year of cash movements (manual movements,
// voucher cash lines and bank cash documents), against raw sqlite3 running the same three
// selects over KASAHAREKET and reading every column, side by side.
#include "bench/benchperiod.h"
#include "finance/cash/kasaislemlist.h"
#include "finance/cash/kasasql.h"
#include "framework/data/basetable.h"
#include "platform/db/query.h"
#include "platform/db/sqliteextensions.h"
#include "schema/tables/tablegroups.h"
#include "schema/views/periodviews.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

// Of the 200,000 movements the first 500 fall on the chosen day and the others spread over the
// remaining 364 days.
constexpr int Movements = 200000;
constexpr int OnTheDay = 500;
constexpr int Days = 365;
const QDate First(2024, 1, 1);
// This is day 166 counted from First as 0, so its headers have KARTNO 167.
const QDate Chosen(2024, 6, 15);

QString Stamp(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")); }

// Every movement on a day other than the chosen one, the chosen day's own; each day's
// vouchers and bank documents under one header of their kind.
BenchMain& Main()
{
    // The database and the main form are made on the first call and shared by both benchmarks. The
    // raw one calls Main just to have the database filled.
    static std::unique_ptr<BenchMain> main = [] {
        const QStringList names = {"TBLKASALAR", "TBLKASAISLEMLER", "TBLKASAHAREKET", "TBLDEVIR", "TBLDOVIZLER", "TBLCARI",
                                   "TBLCARIGIRIS", "TBLCARIGIRISDETAY", "TBLCARICIKIS", "TBLCARICIKISDETAY",
                                   "TBLCARIGIRISTAHSIL", "TBLCARIGIRISTAHSILDETAY", "TBLCARICIKISTAHSIL",
                                   "TBLCARICIKISTAHSILDETAY", "TBLCEKGIRIS", "TBLSENETGIRIS", "TBLVISAGIRIS",
                                   "TBLBANKANAKITGIRIS", "TBLBANKANAKITGIRISDETAY", "TBLBANKANAKITCIKIS",
                                   "TBLBANKANAKITCIKISDETAY", "TBLBANKALAR", "TBLPERSONELHAREKET", "TBLPERSONEL"};
        QList<zd::schema::TableDef> tables;
        // Full table definitions are picked by name from the period schema. A name that
        // PeriodTables doesn't know is passed over without an error, so a typing mistake shows up
        // later as a missing table.
        for (const zd::schema::TableDef& table : zd::schema::PeriodTables())
            if (names.contains(table.Name()))
                tables << table;
        zd::Connection conn;
        CreateBenchPeriod(conn, tables);
        // The view is created separately because CreateBenchPeriod is given just the tables.
        conn.Execute(zd::PeriodViewText(QStringLiteral("KASAHAREKET"), zd::TSQLiteTable()));
        conn.Execute(QStringLiteral("INSERT INTO TBLKASALAR(ID, KASAADI, DELETED) VALUES(1, 'Merkez', 0), (2, 'Şube', 0);"
                                    "INSERT INTO TBLKASAISLEMLER(ID, ISLEMADI, TIP, DELETED) VALUES(1, 'Gelir', 0, 0), "
                                    "(2, 'Gider', 1, 0);"
                                    "INSERT INTO TBLCARI(KARTNO, FIRMAADI, DELETED) VALUES(1, 'Deniz Gıda', 0);"
                                    "INSERT INTO TBLBANKALAR(KARTNO, BANKAADI, SUBE, DOVIZID, DELETED) VALUES(1, 'Ziraat', "
                                    "'Merkez', 0, 0)"));
        QList<QVariantList> headers, manual, giris, cikis, yatan, cekilen;
        for (int d = 0; d < Days; ++d)
            headers.append({d + 1, 1, Stamp(First.addDays(d)), 0});
        for (const char* table : {"TBLCARIGIRIS", "TBLCARICIKIS"})
            conn.ExecuteArray(QStringLiteral("INSERT INTO %1(KARTNO, CARIID, TARIH, KAYITTARIHI, KASA, DELETED) "
                                             "VALUES(?1, ?2, ?3, ?3, 1, ?4)").arg(QLatin1String(table)),
                              headers);
        for (const char* table : {"TBLBANKANAKITGIRIS", "TBLBANKANAKITCIKIS"})
            conn.ExecuteArray(QStringLiteral("INSERT INTO %1(KARTNO, BANKAID, TARIH, KAYITTARIHI, DELETED) "
                                             "VALUES(?1, ?2, ?3, ?3, ?4)").arg(QLatin1String(table)),
                              headers);
        const int chosenDay = int(First.daysTo(Chosen));
        for (int i = 0; i < Movements; ++i) {
            // The remaining movements cycle through 364 slots, and slots from the chosen day on
            // move up by one. Movement 665 gets slot 165 and stays there, while movement 666 gets
            // slot 166 and moves to day 167, so the chosen day keeps exactly its 500.
            int day = i < OnTheDay ? chosenDay : (i - OnTheDay) % (Days - 1);
            if (i >= OnTheDay && day >= chosenDay)
                ++day;
            const double tutar = 10 + i % 97;
            // Two fifths are manual movements, one fifth each goes to incoming and outgoing
            // vouchers, and the last fifth is split between the bank tables. On the chosen day
            // that makes 200, 100, 100 and 50 for each bank table.
            switch (i % 5) {
            case 0:
            case 1: manual.append({Stamp(First.addDays(day)), 1 + i % 2, 1 + i % 2, tutar}); break;
            // The detail rows run evenly through ISLEM 0 to 3, so 25 rows of each value fall on
            // the chosen day.
            case 2: giris.append({day + 1, i % 4, tutar}); break;
            case 3: cikis.append({day + 1, i % 4, tutar}); break;
            // Odd movements go to TBLBANKANAKITGIRISDETAY with cash desk 2, even ones to
            // TBLBANKANAKITCIKISDETAY with desk 1.
            default: (i % 2 ? yatan : cekilen).append({day + 1, 1 + i % 2, tutar}); break;
            }
        }
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLKASAHAREKET(TARIH, KASA, ISLEM, TUTAR, PARABIRIMI, ACIKLAMA) "
                                         "VALUES(?1, ?2, ?3, ?4, 0, 'El ile')"),
                          manual);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLCARIGIRISDETAY(BASLIKID, ISLEM, TUTAR, DOVIZID) VALUES(?1, ?2, ?3, 0)"), giris);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLCARICIKISDETAY(BASLIKID, ISLEM, TUTAR, DOVIZID) VALUES(?1, ?2, ?3, 0)"), cikis);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLBANKANAKITGIRISDETAY(BASLIKID, KASAID, TUTAR) VALUES(?1, ?2, ?3)"), yatan);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLBANKANAKITCIKISDETAY(BASLIKID, KASAID, TUTAR) VALUES(?1, ?2, ?3)"), cekilen);
        // Indexes are built after the bulk inserts, which is cheaper than updating them row by
        // row. ANALYZE comes last so that it covers the new indexes too.
        conn.Execute(QStringLiteral("CREATE INDEX TBLKASAHAREKET_TARIH ON TBLKASAHAREKET(TARIH);"
                                    "CREATE INDEX TBLCARIGIRIS_TARIH ON TBLCARIGIRIS(TARIH);"
                                    "CREATE INDEX TBLCARICIKIS_TARIH ON TBLCARICIKIS(TARIH);"
                                    "CREATE INDEX TBLCARIGIRISDETAY_BASLIKID ON TBLCARIGIRISDETAY(BASLIKID);"
                                    "CREATE INDEX TBLCARICIKISDETAY_BASLIKID ON TBLCARICIKISDETAY(BASLIKID);"
                                    "ANALYZE"));
        conn.Close();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

// Sets the date alone and leaves the other fields at their defaults. It must name the same day as
// SetTarih in BM_CashBook, or the two sides read different rows.
zd::TKasaFiltre Filtre()
{
    zd::TKasaFiltre f;
    f.tarih = Chosen;
    return f;
}

void BM_CashBook(benchmark::State& state)
{
    zd::TkasaIslemListFrm book(&Main());
    book.show();
    // The day is chosen before the loop, so the loop times just the rebuilding.
    book.SetTarih(Chosen);
    for (auto _ : state) {
        book.RefreshKasaHareketleri();
        benchmark::DoNotOptimize(book.detailQ->RecordCount());
    }
    state.counters["rows"] = book.detailQ->RecordCount();
}

void BM_RawCashBook(benchmark::State& state)
{
    Main();
    sqlite3* db = nullptr;
    sqlite3_open(zd::SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8().constData(), &db);
    // SQLite resolves function names while preparing a statement, so the extensions are installed
    // before any select is prepared.
    zd::InstallSqliteExtensions(db);
    const zd::TSQLiteTable d;
    // The texts are built once, outside the measured loop. The detail select has to stay last,
    // because the row count reported at the end is that of the last query.
    const QByteArray texts[] = {zd::KasaDevirSql(d, Filtre()).toUtf8(), zd::KasaToplamSql(d, Filtre(), "TL").toUtf8(),
                                zd::KasaDetaySql(d, Filtre(), "TL").toUtf8()};
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const QByteArray& text : texts) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr);
            QList<QVariantList> fetched;
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                QVariantList row;
                // Text becomes a QString and anything else is read as a double, so a NULL turns
                // into 0. QString::fromUtf8 copies the bytes, which SQLite keeps valid only until
                // the next step or finalize.
                for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                    row << (sqlite3_column_type(stmt, i) == SQLITE_TEXT
                                ? QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))))
                                : QVariant(sqlite3_column_double(stmt, i)));
                fetched << row;
            }
            sqlite3_finalize(stmt);
            // Each query overwrites the count of the one before. After the loop it holds the
            // detail rows, to be compared with the RecordCount of detailQ in BM_CashBook.
            rows = int(fetched.size());
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    // All statements are finalized by now, so the close can succeed. The handle is forgotten
    // first, while it is still open.
    zd::ForgetSqliteHandle(db);
    sqlite3_close(db);
}

// Both sides run the same fixed number of iterations. Neither adds cash movements, so every
// iteration reads the same rows.
BENCHMARK(BM_CashBook)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RawCashBook)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
