// The account summary list's query over many accounts and movements, against raw sqlite3
// running the same grouped sums and reading every column, side by side.
#include "bench/benchperiod.h"
#include "framework/data/basetable.h"
#include "masterdata/accounts/accountsql.h"
#include "platform/db/query.h"
#include "platform/db/sqliteextensions.h"
#include "schema/tables/tablegroups.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int Accounts = 5000;
// Twenty movements per account, dealt out in turn.
constexpr int Movements = 100000;

// Seeds once on the first call, closes the seeding connection and then makes the form. Both
// benchmarks read this one data set, so its row counts decide what each side measures.
BenchMain& Main()
{
    static std::unique_ptr<BenchMain> main = [] {
        using namespace zd::schema;
        QList<TableDef> tables;
        for (const TableDef& table : AccountStockTables())
            if (table.Name() == u"TBLCARI")
                tables << table;
        // Only the key and the two amounts that the summary adds up are defined here, which keeps
        // the rows narrow.
        tables << TableDef(QStringLiteral("CARIDOKUM"), {Int("ID"), Int("CARIID"), Decimal("BORC"), Decimal("ALACAK")});
        zd::Connection conn;
        CreateBenchPeriod(conn, tables);
        conn.Execute(QStringLiteral("DELETE FROM CARIDOKUM; DELETE FROM TBLCARI"));
        QList<QVariantList> cards;
        // 7919 shares no factor with 5000, so the names are all different and not in card order
        // (2919, 838, 3757), which leaves real work for the sort by FIRMAADI. DELETED 0 and type 2
        // let all the cards through the raw query's filter. The balances cycle through 0, 100.5
        // and -100.5, so '-', 'B' and 'A' all occur.
        for (int i = 1; i <= Accounts; ++i)
            cards.append({i, QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')),
                          QStringLiteral("Işık Ticaret %1").arg((i * 7919) % Accounts), (i % 3 - 1) * 100.5});
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, BAKIYE, TLBAKIYE, DELETED, "
                                         "FIRMATIPI) VALUES(?1, ?2, ?3, ?4, ?4, 0, 2)"),
                          cards);
        QList<QVariantList> rows;
        rows.reserve(Movements);
        // Accounts is even, so a card gets either debits or credits, not both. Card 2 gets the odd
        // rows 1, 5001 and so on: a credit sum of 20 * 40.25 = 805 and a debit sum of 0.
        for (int i = 0; i < Movements; ++i)
            rows.append({i + 1, i % Accounts + 1, i % 2 ? 0.0 : 100.5 + i % 7, i % 2 ? 40.25 : 0.0});
        conn.ExecuteArray(QStringLiteral("INSERT INTO CARIDOKUM(ID, CARIID, BORC, ALACAK) VALUES(?1, ?2, ?3, ?4)"), rows);
        conn.Close();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

void BM_SummaryList(benchmark::State& state)
{
    zd::TQuery q(&Main().DataMod()->conn());
    q.SetSQLText(zd::CariOzetSQL(*Main().CreateTableBuilder(), QString()));
    for (auto _ : state) {
        // Without the close, the following Open would not start from a fresh run of the query. The
        // text itself is set once, outside the timed loop.
        q.Close();
        q.Open();
        benchmark::DoNotOptimize(q.RecordCount());
    }
}

void BM_RawSummaryList(benchmark::State& state)
{
    // Makes sure the period file is filled before the raw handle opens it, whichever benchmark
    // runs first.
    Main();
    sqlite3* db = nullptr;
    sqlite3_open(zd::SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8().constData(), &db);
    zd::InstallSqliteExtensions(db);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        // The movements are summed per account inside the subquery, so the join meets at most one
        // row per card and can't multiply the cards. The left join keeps a card without movements,
        // and IFNULL turns its missing sums into 0.
        sqlite3_prepare_v2(db,
                           "SELECT C.ID, C.FIRMAKODU, C.FIRMAADI, C.FIRMAUNVANI, C.KARTNO, C.SEHIR, C.ILCE, C.KOD1, "
                           "C.KOD2, C.KOD3, C.KOD4, C.KOD5, C.TELEFON1, C.CIHAZNO, C.GRUPADI, IFNULL(D.B, 0), "
                           "IFNULL(D.A, 0), ABS(IFNULL(C.BAKIYE, 0)), ABS(IFNULL(C.TLBAKIYE, 0)), "
                           "CASE WHEN IFNULL(C.BAKIYE, 0) = 0 THEN '-' WHEN C.BAKIYE > 0 THEN 'B' ELSE 'A' END "
                           "FROM TBLCARI C LEFT JOIN (SELECT CARIID, SUM(IFNULL(BORC, 0)) AS B, SUM(IFNULL(ALACAK, 0)) "
                           "AS A FROM CARIDOKUM GROUP BY CARIID) D ON D.CARIID = C.KARTNO "
                           "WHERE C.DELETED = 0 AND C.FIRMATIPI <> 4 ORDER BY C.FIRMAADI",
                           -1, &stmt, nullptr);
        QList<QVariantList> rows;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QVariantList row;
            // The read loops depend on the select order: 0 to 14 are read as text, 15 to 18 are
            // the two sums and two absolute balances, and 19 is the sign letter. A NULL text comes
            // back as a null pointer, which fromUtf8 turns into a null QString.
            for (int i = 0; i < 15; ++i)
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
            for (int i = 15; i < 19; ++i)
                row << sqlite3_column_double(stmt, i);
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 19)));
            rows << row;
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(rows.size());
    }
    // Done while the handle is still open; after sqlite3_close the pointer would no longer name a
    // connection.
    zd::ForgetSqliteHandle(db);
    sqlite3_close(db);
}

BENCHMARK(BM_SummaryList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawSummaryList)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
