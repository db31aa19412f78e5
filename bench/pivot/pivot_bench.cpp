// The pivot's summary of 100,000 rows (one row field, one column field, one data field)
// against raw SQLite's GROUP BY of the same rows, side by side.
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/pivotgrid.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int Rows = 100000;
constexpr int Stocks = 2000;
constexpr int Warehouses = 25;

// Members are destroyed in reverse order, and the teardown relies on it. The query goes before the
// connection it points to, and the connection closes before the temporary directory deletes the
// database file under it.
struct Source {
    QTemporaryDir dir;
    QString file;
    zd::Connection conn;
    std::unique_ptr<zd::TQuery> query;
};

Source& Data()
{
    // The static is filled on the first call, so both benchmarks read one file and whichever runs
    // first pays for the inserts.
    static std::unique_ptr<Source> source = [] {
        auto s = std::make_unique<Source>();
        s->file = s->dir.filePath(QStringLiteral("pivot.db"));
        s->conn.Settings().driver = zd::DbDriver::SQLite;
        s->conn.Settings().database = s->file;
        s->conn.Execute(QStringLiteral("CREATE TABLE Q(STOKKODU TEXT, DEPOADI TEXT, DEPO REAL)"));
        QList<QVariantList> rows;
        // 2,000 is a multiple of 25, so a stock code meets just one warehouse: row 2,025 gives
        // STK00025 and warehouse 0, as row 25 does. That makes 2,000 filled pairs of 50 rows each,
        // not 50,000.
        for (int r = 0; r < Rows; ++r)
            rows.append({QStringLiteral("STK%1").arg(r % Stocks, 5, 10, QLatin1Char('0')),
                         QStringLiteral("Şube Deposu %1").arg(r % Warehouses), (r % 97) * 1.25});
        s->conn.ExecuteArray(QStringLiteral("INSERT INTO Q VALUES(?, ?, ?)"), rows);
        s->query = std::make_unique<zd::TQuery>(&s->conn);
        s->query->SetSQLText(QStringLiteral("SELECT * FROM Q"));
        s->query->Open();
        return s;
    }();
    return *source;
}

void BM_PivotSummary(benchmark::State& state)
{
    zd::TPivotGrid pivot;
    // The grid gets a plain pointer to the shared open query, which the static source keeps alive.
    // Fetching it here also keeps the filling of the table out of the timed loop.
    pivot.dataSet = Data().query.get();
    pivot.fields = {{"STOKKODU", "Stok", zd::PivotArea::Row, 0}, {"DEPOADI", "Depo", zd::PivotArea::Column, 0},
                    {"DEPO", "Miktar", zd::PivotArea::Data, 0}};
    zd::TPivotSummary summary;
    for (auto _ : state) {
        summary.Build(pivot);
        benchmark::DoNotOptimize(summary.Value({}, {}, 0));
    }
    state.counters["rows"] = Rows;
}
BENCHMARK(BM_PivotSummary)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same cells from SQL: every pair, every row and column total and the grand total.
void BM_RawGroupBy(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(Data().file.toUtf8().constData(), &db);
    // NULL takes the place of the key a total lacks, so the four selects line up on three columns.
    // They return 2,000 + 2,000 + 25 + 1 = 4,026 rows.
    const char* sql = "SELECT STOKKODU, DEPOADI, SUM(DEPO) FROM Q GROUP BY STOKKODU, DEPOADI "
                      "UNION ALL SELECT STOKKODU, NULL, SUM(DEPO) FROM Q GROUP BY STOKKODU "
                      "UNION ALL SELECT NULL, DEPOADI, SUM(DEPO) FROM Q GROUP BY DEPOADI "
                      "UNION ALL SELECT NULL, NULL, SUM(DEPO) FROM Q";
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        double total = 0;
        // A data row counts in four of the sums, so total is four times the grand total. It exists
        // to make the loop read each value.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            total += sqlite3_column_double(stmt, 2);
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(total);
    }
    sqlite3_close(db);
    state.counters["rows"] = Rows;
}
BENCHMARK(BM_RawGroupBy)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
