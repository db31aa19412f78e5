// The account statement with its running balance over many movements, against raw sqlite3
// reading the same rows and summing them in a loop, side by side.
#include "bench/benchperiod.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "platform/db/query.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

// One movement per minute, so the rows span a little over 69 days.
constexpr int Movements = 100000;

// Seeds a single account with all the movements on the first call, then hands over to the form's
// connection.
BenchMain& Main()
{
    static std::unique_ptr<BenchMain> main = [] {
        zd::Connection conn;
        CreateBenchPeriod(conn, StatementTables());
        conn.Execute(QStringLiteral("DELETE FROM CARIDOKUM; DELETE FROM TBLCARI; "
                                    "INSERT INTO TBLCARI(KARTNO, FIRMAADI) VALUES(1, 'Işık Ticaret')"));
        QList<QVariantList> rows;
        rows.reserve(Movements);
        const QDateTime start(QDate(2024, 1, 1), QTime(9, 0));
        // Both dates are the same and rise with the row, so the order is unambiguous. Debits and
        // credits alternate, and each amount fills the lira and the account column alike, so both
        // balances run 100.5, 60.25, 162.75 and so on.
        for (int i = 0; i < Movements; ++i)
            rows.append({i + 1, start.addSecs(i * 60), start.addSecs(i * 60), i % 2 ? 0.0 : 100.5 + i % 7,
                         i % 2 ? 40.25 : 0.0});
        conn.ExecuteArray(QStringLiteral("INSERT INTO CARIDOKUM(ID, CARIID, TARIH, KAYITTARIHI, TLBORC, CARIBORC, "
                                         "TLALACAK, CARIALACAK) VALUES(?1, 1, ?2, ?3, ?4, ?4, ?5, ?5)"),
                          rows);
        conn.Close();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

void BM_Statement(benchmark::State& state)
{
    zd::TQuery q(&Main().DataMod()->conn());
    zd::TSQLBase sqlBase;
    for (auto _ : state) {
        // The query is set up again in every pass, so that work is timed too, just as the raw side
        // prepares its statement each time.
        sqlBase.CreateCariHesapQuery(q, QStringLiteral("CARIDOKUM.CARIID = 1"));
        sqlBase.CalcCariHesapDetay(q);
        benchmark::DoNotOptimize(q.RecordCount());
    }
}

void BM_RawStatement(benchmark::State& state)
{
    Main();
    sqlite3* db = nullptr;
    sqlite3_open(zd::SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8().constData(), &db);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        // The order matters to the result: every running balance depends on the rows before it.
        sqlite3_prepare_v2(db,
                           "SELECT TBLCARI.FIRMAADI, CARIDOKUM.* FROM CARIDOKUM LEFT OUTER JOIN TBLCARI ON "
                           "TBLCARI.KARTNO = CARIDOKUM.CARIID WHERE CARIDOKUM.CARIID = 1 "
                           "ORDER BY CARIDOKUM.TARIH, CARIDOKUM.KAYITTARIHI",
                           -1, &stmt, nullptr);
        double lira = 0;
        double account = 0;
        QStringList texts;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // The positions count FIRMAADI as 0, followed by the columns of CARIDOKUM in table
            // order. A column added or moved in front of them shifts these numbers, and the sums
            // would then silently read something else.
            lira += sqlite3_column_double(stmt, 19) - sqlite3_column_double(stmt, 18);
            account += sqlite3_column_double(stmt, 20) - sqlite3_column_double(stmt, 21);
            // Two texts per row, made with the application's own formatter, so the cost of
            // formatting 200,000 balances is on both sides.
            texts << zd::BakiyeToText(lira) << zd::BakiyeToText(account);
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(texts.size());
    }
    sqlite3_close(db);
}

BENCHMARK(BM_Statement)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawStatement)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
