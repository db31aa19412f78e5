// Deleting a sales invoice of many lines (balance, stock counters in base units, the header
// mark) against raw sqlite3 running the same updates in one transaction, side by side.
#include "bench/benchperiod.h"
#include "framework/messages/presenter.h"
#include "masterdata/sqlbase/deletions.h"
#include "platform/db/sqliteextensions.h"
#include "schema/tables/tablegroups.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

// Ten lines fall on each stock card, so every counter is updated ten times per deletion.
constexpr int Lines = 5000;
constexpr int Stocks = 500;

// Every question is answered "Evet".
class YesPresenter : public zd::MessagePresenter {
public:
    // Answers at once without showing anything, so a question asked during the timed deletion
    // can't stop the run. The choices pointer is left untouched.
    int Present(const zd::MessageRequest&, zd::MessageChoices*) override { return 0; }
    int RunDialog(QDialog&) override { return 0; }
};

BenchMain& Main()
{
    // Static because SetPresenter is handed its address, which has to stay valid after the seeding
    // lambda returns. Being declared before main, it is also destroyed after it.
    static YesPresenter presenter;
    static std::unique_ptr<BenchMain> main = [] {
        using namespace zd::schema;
        QList<TableDef> tables;
        const QStringList names = {"TBLCARI", "TBLSTOKLAR", "TBLBIRIMLEREX", "TBLSATFATBASLIK", "TBLSATFATHAREKET",
                                   "TBLFATURAKAPAT"};
        for (const QList<TableDef>& group : {AccountStockTables(), InvoiceTables(), NumberingTables()})
            for (const TableDef& table : group)
                if (names.contains(table.Name()))
                    tables << table;
        zd::Connection conn;
        CreateBenchPeriod(conn, tables);
        // One account and one invoice of 100 at rate 1, so both balances change by the same 100
        // when the invoice is deleted.
        conn.Execute(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, BAKIYE, TLBAKIYE, DELETED) "
                                    "VALUES(1, 'C1', 0, 0, 0);"
                                    "INSERT INTO TBLSATFATBASLIK(KARTNO, CARIID, TUTARI, KUR, CARIDOVIZTUTARI, DELETED) "
                                    "VALUES(1, 1, 100, 1, 100, 0)"));
        QList<QVariantList> stocks, units, lines;
        // Unit i belongs to stock i and holds 12 base units for odd cards, 1 for even ones.
        for (int i = 1; i <= Stocks; ++i) {
            stocks.append(QVariantList{i});
            units.append({i, i, i % 2 ? 12.0 : 1.0});
        }
        // Stock and unit numbers are the same by construction, and quantities run from 1 to 5.
        // Stock 1 gets ten lines of quantity 1 in a unit of 12, so a deletion moves its counter by
        // 10 * 1 * 12 = 120.
        for (int i = 0; i < Lines; ++i)
            lines.append({i % Stocks + 1, i % Stocks + 1, 1.0 + i % 5});
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLSTOKLAR(KARTNO, GIREN, CIKAN, DELETED) VALUES(?1, 0, 0, 0)"),
                          stocks);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, CARPAN) VALUES(?1, ?2, ?3)"), units);
        conn.ExecuteArray(
            QStringLiteral("INSERT INTO TBLSATFATHAREKET(FATURAID, STOKID, BIRIMID, MIKTARI) VALUES(1, ?1, ?2, ?3)"),
            lines);
        conn.Execute(QStringLiteral("CREATE INDEX TBLSATFATHAREKET_FATURAID ON TBLSATFATHAREKET(FATURAID);"
                                    "CREATE INDEX TBLBIRIMLEREX_KARTNO ON TBLBIRIMLEREX(KARTNO);"
                                    "CREATE INDEX TBLSTOKLAR_KARTNO ON TBLSTOKLAR(KARTNO);"
                                    "CREATE INDEX TBLCARI_KARTNO ON TBLCARI(KARTNO);"
                                    "CREATE INDEX TBLSATFATBASLIK_KARTNO ON TBLSATFATBASLIK(KARTNO)"));
        conn.Close();
        // Set before the form is made, so the automatic answers are already in place when the form
        // starts.
        zd::SetPresenter(&presenter);
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

// Resets only the header mark. Balances and stock counters are not restored and keep falling from
// pass to pass; the raw side takes 100 off the account each time. That changes the values but not
// the number of rows updated.
void Revive(zd::Connection& conn)
{
    conn.Execute(QStringLiteral("UPDATE TBLSATFATBASLIK SET DELETED = 0"));
}

void BM_DeleteInvoice(benchmark::State& state)
{
    zd::Connection& conn = Main().DataMod()->conn();
    for (auto _ : state) {
        // The reset is kept out of the measurement. Without it, the second pass would meet an
        // invoice already marked as deleted.
        state.PauseTiming();
        Revive(conn);
        state.ResumeTiming();
        benchmark::DoNotOptimize(zd::DeleteBelge(1, 2));
    }
}

void Exec(sqlite3* db, const char* sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void BM_RawDeleteInvoice(benchmark::State& state)
{
    // This connection is used only for Revive; the measured work goes through the raw handle.
    // Revive has to finish before BEGIN IMMEDIATE, because SQLite lets one connection write at a
    // time.
    zd::Connection& conn = Main().DataMod()->conn();
    sqlite3* db = nullptr;
    sqlite3_open(zd::SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8().constData(), &db);
    zd::InstallSqliteExtensions(db);
    for (auto _ : state) {
        state.PauseTiming();
        Revive(conn);
        state.ResumeTiming();
        // Takes the write lock up front, so the reads and updates below all belong to one
        // transaction.
        Exec(db, "BEGIN IMMEDIATE");
        sqlite3_stmt* live = nullptr;
        // Stepped for its work alone: nothing below depends on the count.
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE KARTNO = 1 AND DELETED = 0", -1, &live,
                           nullptr);
        sqlite3_step(live);
        sqlite3_finalize(live);
        Exec(db, "UPDATE TBLCARI SET BAKIYE = IFNULL(BAKIYE, 0) - 100, TLBAKIYE = IFNULL(TLBAKIYE, 0) - 100 "
                 "WHERE KARTNO = 1");
        sqlite3_stmt* read = nullptr;
        // The left join keeps a line whose unit is missing. Its product is then NULL, which
        // sqlite3_column_double returns as 0, so the counter stays as it was.
        sqlite3_prepare_v2(db,
                           "SELECT H.STOKID, B.CARPAN * H.MIKTARI FROM TBLSATFATHAREKET H LEFT JOIN TBLBIRIMLEREX B "
                           "ON B.KARTNO = H.BIRIMID WHERE H.FATURAID = 1",
                           -1, &read, nullptr);
        sqlite3_stmt* update = nullptr;
        // Prepared once and reused for all 5,000 lines; only the two bound values change.
        sqlite3_prepare_v2(db, "UPDATE TBLSTOKLAR SET CIKAN = IFNULL(CIKAN, 0) - ?1 WHERE KARTNO = ?2", -1, &update,
                           nullptr);
        // The updates run while this select is still being stepped. They write TBLSTOKLAR, which
        // the select does not read, so its rows are not disturbed.
        while (sqlite3_step(read) == SQLITE_ROW) {
            sqlite3_bind_double(update, 1, sqlite3_column_double(read, 1));
            sqlite3_bind_int(update, 2, sqlite3_column_int(read, 0));
            sqlite3_step(update);
            // A stepped statement has to be reset before it accepts new bindings, so without this
            // the next line's values would not be taken.
            sqlite3_reset(update);
        }
        sqlite3_finalize(read);
        sqlite3_finalize(update);
        Exec(db, "UPDATE TBLSATFATBASLIK SET DELETED = 1 WHERE KARTNO = 1");
        Exec(db, "COMMIT");
    }
    // The handle is forgotten before it is closed, and both statements of every pass are finalized
    // by then, as sqlite3_close requires.
    zd::ForgetSqliteHandle(db);
    sqlite3_close(db);
}

BENCHMARK(BM_DeleteInvoice)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RawDeleteInvoice)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
