// The dated account statement of an account with many movements (work table, the
// carry-over and period INSERTs, the read-back with running balances into the layout's
// query), against raw sqlite3 running the same statements and summing in a plain loop.
#include "bench/benchperiod.h"
#include "framework/data/basetable.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "platform/report/report.h"
#include "platform/report/reportdataset.h"
#include "reports/builtin/ekstre.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int Movements = 50000;
const QDate Start(2024, 2, 1);
const QDate End(2024, 12, 31);

// The lambda runs once, at the first call, so both benchmarks read the same rows. Its own
// connection is closed before the main form is made.
BenchMain& Main()
{
    static std::unique_ptr<BenchMain> main = [] {
        zd::Connection conn;
        CreateBenchPeriod(conn, StatementTables());
        conn.Execute(QStringLiteral("DELETE FROM CARIDOKUM; DELETE FROM TBLCARI; "
                                    "INSERT INTO TBLCARI(KARTNO, FIRMAADI) VALUES(1, 'Işık Ticaret')"));
        // a movement every ten minutes from 1 January: about a third fall before the start
        QList<QVariantList> rows;
        rows.reserve(Movements);
        // Ten-minute steps give 144 movements a day, so the 31 days of January hold 4,464 of them,
        // which form the carry-over before Start. The last one falls on 13 December, inside the
        // period.
        const QDateTime first(QDate(2024, 1, 1), QTime(0, 0));
        for (int i = 0; i < Movements; ++i) {
            const QDateTime at = first.addSecs(qint64(i) * 600);
            // Even rows are debits and odd rows credits: row 8 has a debit of 101.5, row 9 a
            // credit of 40.25. The statement binds ?4 and ?5 twice each, so the lira and account
            // columns hold equal amounts.
            rows.append({i + 1, QDateTime(at.date(), QTime(0, 0)), at, i % 2 ? 0.0 : 100.5 + i % 7, i % 2 ? 40.25 : 0.0});
        }
        conn.ExecuteArray(QStringLiteral("INSERT INTO CARIDOKUM(ID, CARIID, TARIH, KAYITTARIHI, TLBORC, CARIBORC, "
                                         "TLALACAK, CARIALACAK, BELGENO, ISLEM) VALUES(?1, 1, ?2, ?3, ?4, ?4, ?5, ?5, "
                                         "'B' || ?1, 'Satış Faturası')"),
                          rows);
        conn.Close();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

void BM_DatedStatement(benchmark::State& state)
{
    zd::TBaseDataModule& dm = *Main().DataMod();
    dm.GetDBValue(QStringLiteral("Select 1"));  // connects, so the server type is known
    zd::TReport report;
    report.defaultConnection = &dm.conn();
    zd::ReportQuery* ekstreQ = report.CreateQuery(QStringLiteral("ekstreQ"));
    for (auto _ : state) {
        zd::BuildDatedStatement(dm, *ekstreQ, 1, Start, End);
        benchmark::DoNotOptimize(ekstreQ->RowCount());
    }
    state.counters["rows"] = ekstreQ->RowCount();
}

void Exec(sqlite3* db, const QString& sql)
{
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

void BM_RawDatedStatement(benchmark::State& state)
{
    // Makes sure the period database is filled even when this benchmark runs alone; RawPeriod then
    // opens that file.
    Main();
    RawPeriod raw;
    int rows = 0;
    for (auto _ : state) {
        // The work table is created, filled, read and dropped within each iteration, so all of
        // that is timed.
        zd::TSQLiteTable d;
        zd::DescribeEkstreTable(d);
        d.CreateTableSQL(false);
        Exec(raw.db, d.Text());
        Exec(raw.db, zd::EkstreNakilInsert(d, 1, Start));
        Exec(raw.db, zd::EkstreDonemInsert(d, 1, Start, End));
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(raw.db, zd::EkstreSelect(d).toUtf8().constData(), -1, &stmt, nullptr);
        // Zero-based positions in the result of EkstreSelect; they must follow its column order.
        const int tlBorc = 19, tlAlacak = 20, cariBorc = 21, cariAlacak = 22;
        double lira = 0;
        double account = 0;
        QStringList texts;
        // Reset here, so the counter reports the rows of one statement and not the sum over the
        // iterations.
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // The balance runs on as debit minus credit: from zero, a debit of 100.5 and then a
            // credit of 40.25 give 100.5 and 60.25.
            lira += sqlite3_column_double(stmt, tlBorc) - sqlite3_column_double(stmt, tlAlacak);
            account += sqlite3_column_double(stmt, cariBorc) - sqlite3_column_double(stmt, cariAlacak);
            texts << zd::BakiyeToText(lira) << zd::BakiyeToText(account);
            ++rows;
        }
        // Finalized before the drop, because SQLite won't drop a table that a running SELECT still
        // reads.
        sqlite3_finalize(stmt);
        Exec(raw.db, d.DropTableText());
        benchmark::DoNotOptimize(texts.size());
    }
    state.counters["rows"] = rows;
}

BENCHMARK(BM_DatedStatement)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawDatedStatement)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
