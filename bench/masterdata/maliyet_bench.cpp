// The costing of every stock card from its last purchase price with VAT, against raw
// sqlite3 reading the same analysis and running the same updates in one transaction.
#include "bench/benchperiod.h"
#include "framework/data/basetable.h"
#include "masterdata/stock/stokmaliyet.h"
#include "platform/db/sqliteextensions.h"
#include "schema/tables/tablegroups.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int Cards = 10000;

// Builds the cards and their price analysis once, on first use. Costing writes the same values
// again on each pass, so nothing has to be reset between iterations or between the two benchmarks.
BenchMain& Main()
{
    static std::unique_ptr<BenchMain> main = [] {
        using namespace zd::schema;
        QList<TableDef> tables;
        for (const TableDef& table : AccountStockTables())
            if (table.Name() == u"TBLSTOKLAR")
                tables << table;
        zd::Connection conn;
        CreateBenchPeriod(conn, tables);
        // The analysis stands as a table, so both sides read the same rows; the cards carry
        // the period database's index on KARTNO.
        conn.Execute(QStringLiteral("DROP TABLE IF EXISTS STOKANALIZ; CREATE TABLE STOKANALIZ(STOKNO INTEGER, MINALF REAL, "
                                    "MAXALF REAL, ORTALF REAL, SONALF REAL); "
                                    "CREATE INDEX TBLSTOKLAR_KARTNO ON TBLSTOKLAR(KARTNO)"));
        QList<QVariantList> cards, prices;
        // The rate cycles through 13, 18 and 8. Card 1 gets rate 13 and a last price of 1.25 + 1 =
        // 2.25, and the other three prices differ in their cycles.
        for (int i = 1; i <= Cards; ++i) {
            cards.append({i, QStringLiteral("STOK%1").arg(i), QStringLiteral("Işık ürün %1").arg(i), 8 + i % 3 * 5});
            prices.append({i, 1.0 + i % 11, 3.0 + i % 13, 2.0 + i % 5, 1.25 + i % 17});
        }
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLSTOKLAR(KARTNO, STOKKODU, CINSI, KDV, DELETED) VALUES(?, ?, ?, ?, 0)"), cards);
        // There is no column list, so the values must follow the order of CREATE TABLE: STOKNO,
        // MINALF, MAXALF, ORTALF, SONALF.
        conn.ExecuteArray(QStringLiteral("INSERT INTO STOKANALIZ VALUES(?, ?, ?, ?, ?)"), prices);
        conn.Close();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

void BM_Maliyetlendir(benchmark::State& state)
{
    zd::Connection& conn = Main().DataMod()->conn();
    const zd::TSQLiteTable d;
    // The callback receives a text and ignores it, so no reporting is added to the measured time.
    for (auto _ : state)
        zd::Maliyetlendir(conn, d, zd::TMaliyetSecenek::Son, true, [](const QString&) {});
}

void BM_RawMaliyetlendir(benchmark::State& state)
{
    Main();
    // The raw side reads with the application's own select, so both work from the same rows. The
    // bytes are kept in a variable because every pass prepares from them.
    const QByteArray read = zd::MaliyetOkumaSQL(zd::TSQLiteTable(), zd::TMaliyetSecenek::Son).toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open(zd::SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8().constData(), &db);
    zd::InstallSqliteExtensions(db);
    for (auto _ : state) {
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(db, read.constData(), -1, &select, nullptr);
        // All costs are collected and the select is finalized before the first update, so no read
        // is open on the cards while they are being written.
        QList<std::pair<int, double>> rows;
        while (sqlite3_step(select) == SQLITE_ROW) {
            // Column 3 is the price and column 1 the VAT rate: for card 1, 2.25 * (13 + 100) / 100
            // = 2.5425.
            const double cost = sqlite3_column_double(select, 3) * (sqlite3_column_double(select, 1) + 100) / 100;
            // Rounds to four decimals. The seeded prices end in .25 and the rates are whole
            // numbers, so this only removes floating-point noise.
            rows.append({sqlite3_column_int(select, 0), std::round(cost * 10000) / 10000});
        }
        sqlite3_finalize(select);
        // One transaction around all 10,000 updates; otherwise SQLite would commit each of them
        // separately.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "UPDATE TBLSTOKLAR SET MALIYET = ?1 WHERE KARTNO = ?2", -1, &update, nullptr);
        for (const auto& [kartNo, cost] : rows) {
            sqlite3_bind_double(update, 1, cost);
            sqlite3_bind_int(update, 2, kartNo);
            sqlite3_step(update);
            // Needed before the next card's values can be bound.
            sqlite3_reset(update);
        }
        sqlite3_finalize(update);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Must precede the close, while the pointer still names an open connection.
    zd::ForgetSqliteHandle(db);
    sqlite3_close(db);
}

BENCHMARK(BM_Maliyetlendir)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawMaliyetlendir)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
