// The account picker's data creation (its rows copied into a temporary table and read
// back) against raw sqlite3 doing the same statements on the same file, side by side.
#include "bench/benchperiod.h"
#include "framework/operations/pickers.h"
#include "framework/operations/pickersql.h"
#include "framework/operations/selectform.h"
#include "platform/db/connection.h"
#include "platform/db/databasename.h"
#include "platform/db/sqliteextensions.h"
#include "schema/tables/tablegroups.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

// Measures copying 100,000 sorted accounts into a temporary table and reading them back. Main()
// prepares the accounts and one currency before the form is made. The picker is given its select,
// order and index field and does the work in CreateData, while the raw version creates, fills,
// reads and drops RAWSELECT on its own handle. Both take their select from CariSelectSQL with the
// same argument and check the row count after each iteration.
constexpr int Accounts = 100000;

// Gives the raw insert the order that the picker gets through OrderBy; the two must stay the same
// for a fair comparison.
QString OrderedSql()
{
    return zd::CariSelectSQL(QStringLiteral("TL")) + QStringLiteral(" ORDER BY TBLCARI.FIRMAADI");
}

void PrepareDatabase()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    zd::Connection conn;
    CreateBenchPeriod(conn, zd::schema::AccountStockTables() + zd::schema::CashTables());
    QList<QVariantList> rows;
    rows.reserve(Accounts);
    // The number in FIRMAADI falls as KARTNO rises: i = 0 gives card 1 the name ending in 100000,
    // and the last card gets 1. Sorting by name therefore cannot simply follow the insertion
    // order. DOVIZID cycles through 0, 1 and 2, of which only 1 has a row in TBLDOVIZLER.
    for (int i = 0; i < Accounts; ++i)
        rows.append({i + 1, QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Müşteri firma adı %1").arg(Accounts - i),
                     QStringLiteral("Müşteri Ticaret Ltd. Şti. %1").arg(i), 1250.75 + i, i % 3});
    conn.ExecuteArray(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, BAKIYE, DOVIZID, DELETED, "
                                     "SATISISKONTO) VALUES(?, ?, ?, ?, ?, ?, 0, '5+2')"),
                      rows);
    conn.Execute(QStringLiteral("INSERT INTO TBLDOVIZLER(KARTNO, SEMBOL, ACIKLAMA, DELETED) VALUES(1, 'USD', 'Dolar', 0)"));
    conn.Close();
}

BenchMain& Main()
{
    static std::unique_ptr<BenchMain> main = [] {
        PrepareDatabase();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

void BM_SelectCariCreateData(benchmark::State& state)
{
    BenchMain& main = Main();
    for (auto _ : state) {
        // A new form for each iteration, so its construction and destruction are timed along with
        // CreateData.
        zd::TselectForm form(&main);
        form.SelectSQL = zd::CariSelectSQL(QStringLiteral("TL"));
        form.OrderBy = QStringLiteral("TBLCARI.FIRMAADI");
        form.IndexField = QStringLiteral("ID");
        form.CreateData();
        // A wrong count marks the run as failed, so the time of an incomplete copy is not reported
        // as a result.
        if (form.RecordCount() != Accounts)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * Accounts);
}

void BM_RawSqliteSameRows(benchmark::State& state)
{
    Main();
    sqlite3* db = nullptr;
    sqlite3_open(zd::SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8().constData(), &db);
    zd::InstallSqliteExtensions(db);
    // The select's values go into these 21 columns by position, so a change to the column order of
    // CariSelectSQL must be repeated here and in the table below. INDEXID is left out, and SQLite
    // numbers it in the order the sorted rows arrive.
    const QByteArray insert = (QStringLiteral("Insert Into temp.RAWSELECT(ID, SORUMLUPERSONEL, FIYATGRUBU, FIRMAKODU, "
                                              "FIRMAADI, FIRMAUNVANI, BAKIYE, RISKLIMITI, SATISISKONTO, ALISISKONTO, "
                                              "OPSIYONGUN, DOVIZID, FASONUCRETI, FASONPARABIRIMI, UCRETTIPI, FASONSEMBOL, "
                                              "SEMBOL, KARTNO, ISLEMUYARISI, DEFKDV, KURUYGULAMA) ") +
                               OrderedSql())
                                  .toUtf8();
    for (auto _ : state) {
        sqlite3_exec(db,
                     "Create Temp Table RAWSELECT(ID INTEGER, SORUMLUPERSONEL INTEGER, FIYATGRUBU INTEGER, FIRMAKODU "
                     "NVARCHAR(50), FIRMAADI NVARCHAR(255), FIRMAUNVANI NVARCHAR(255), BAKIYE NUMERIC(18, 8), RISKLIMITI "
                     "NUMERIC(18, 8), SATISISKONTO NVARCHAR(16), ALISISKONTO NVARCHAR(16), OPSIYONGUN INTEGER, DOVIZID "
                     "INTEGER, FASONUCRETI NUMERIC(18, 8), FASONPARABIRIMI INTEGER, UCRETTIPI INTEGER, FASONSEMBOL "
                     "NVARCHAR(4000), SEMBOL NVARCHAR(4000), KARTNO INTEGER, ISLEMUYARISI TEXT, DEFKDV INTEGER, "
                     "KURUYGULAMA INTEGER, INDEXID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, insert.constData(), nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        // INDEXID is the table's rowid, so this plain scan returns the rows in the order they were
        // inserted, by name.
        sqlite3_prepare_v2(db, "SELECT * FROM temp.RAWSELECT", -1, &stmt, nullptr);
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            ++rows;
        }
        // The read must be finished before the drop, or SQLite reports the table as locked.
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "Drop Table temp.RAWSELECT", nullptr, nullptr, nullptr);
        // The results of the sqlite3_exec calls are not read, so a failed create or insert shows
        // up here as a count other than 100,000.
        if (rows != Accounts)
            state.SkipWithError("wrong row count");
    }
    zd::ForgetSqliteHandle(db);
    sqlite3_close(db);
    // Lets the library report accounts per second next to the time.
    state.SetItemsProcessed(state.iterations() * Accounts);
}

BENCHMARK(BM_SelectCariCreateData)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawSqliteSameRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
