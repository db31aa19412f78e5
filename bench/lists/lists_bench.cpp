// A list window opening and refreshing its rows, its quick search and the criteria
// search's copy of the rows, each against raw sqlite3 doing the same rows side by side.
#include "bench/benchperiod.h"
#include "framework/forms/minilistform.h"
#include "framework/lists/findform.h"
#include "platform/db/connection.h"
#include "platform/db/databasename.h"
#include "platform/db/query.h"
#include "platform/db/sqliteextensions.h"
#include "platform/ui/cxgrid.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

// Sets three list operations beside raw queries on one table of 100,000 cards. Main prepares the
// database on first use and keeps the owner form that the windows need; RawDb calls it too, so
// either side may run first. The list and the raw reader share ListSql and thus the same rows, and
// items processed are stated in cards so that the rates can be compared.
constexpr int Cards = 100000;
const char* const ListSql = "SELECT KARTNO, KOD, ADI, FIYAT FROM TBLDENEMEKART ORDER BY KARTNO";

// The query and columns are set up in the constructor, and Open then runs FormShow directly, so
// the benchmarks load the rows without calling show().
class BenchList : public zd::TbaseMiniListForm {
public:
    explicit BenchList(QWidget* owner) : TbaseMiniListForm(owner)
    {
        mainQ->SetSQLText(QString::fromLatin1(ListSql));
        miniGrid->AddColumn(QStringLiteral("KOD"), QStringLiteral("Kod"));
        miniGrid->AddColumn(QStringLiteral("ADI"), QStringLiteral("Adı"));
        // Searches KOD and ADI, the two columns that the raw query tests with LIKE.
        CreateFastSearchPanel(this, Qt::TopEdge, miniGrid, QStringLiteral("Hızlı Arama"), QStringLiteral("KOD;ADI"));
    }
    void Open() { FormShow(); }
};

void PrepareDatabase()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using namespace zd::schema;
    zd::Connection conn;
    CreateBenchPeriod(conn, {TableDef(QStringLiteral("TBLDENEMEKART"), {AutoInc("ID"), Int("KARTNO"), Text("KOD", 20),
                                                                       Text("ADI", 50), Decimal("FIYAT")})});
    // Clears what the table may still hold, because the checks expect exactly Cards rows.
    conn.Execute(QStringLiteral("DELETE FROM TBLDENEMEKART"));
    QList<QVariantList> rows;
    rows.reserve(Cards);
    // The first row is card 1, K000000, "Işık kartı 0", 10.5. KARTNO rises with i, so ordering by
    // it puts card n at record n.
    for (int i = 0; i < Cards; ++i)
        rows.append({i + 1, QStringLiteral("K%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Işık kartı %1").arg(i), 10.5 + i});
    conn.ExecuteArray(QStringLiteral("INSERT INTO TBLDENEMEKART(KARTNO, KOD, ADI, FIYAT) VALUES(?, ?, ?, ?)"), rows);
    conn.Close();
}

// The database is filled before the form is made, and the static pointer keeps that form for the
// rest of the process.
BenchMain& Main()
{
    static std::unique_ptr<BenchMain> main = [] {
        PrepareDatabase();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

struct RawDb {
    RawDb()
    {
        // sqlite3_open would create an empty file if none existed, so the database has to be
        // prepared first.
        Main();
        sqlite3_open(zd::SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8().constData(), &db);
        zd::InstallSqliteExtensions(db);
    }
    ~RawDb()
    {
        // Has to precede the close, after which the pointer no longer denotes an open connection.
        zd::ForgetSqliteHandle(db);
        sqlite3_close(db);
    }
    // Fetches every column as text without building strings. If the statement cannot be prepared,
    // stepping the null pointer ends the loop and the result is 0, which a caller comparing row
    // counts will notice.
    int Read(const char* sql)
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            ++rows;
        }
        sqlite3_finalize(stmt);
        return rows;
    }
    sqlite3* db = nullptr;
};

void BM_ListOpenAndRefresh(benchmark::State& state)
{
    BenchMain& main = Main();
    for (auto _ : state) {
        BenchList list(&main);
        list.Open();
        // Moves to record 50,000 before refreshing, so the check below covers both the row count
        // and the kept position.
        list.mainQ->SetRecNo(Cards / 2);
        list.ReFreshTables();
        if (list.mainQ->RecordCount() != Cards || list.mainQ->RecNo() != Cards / 2)
            state.SkipWithError("wrong rows");
    }
    // Opening and refreshing each count as one pass over the cards, 200,000 items per iteration.
    state.SetItemsProcessed(state.iterations() * Cards * 2);
}

void BM_RawOpenAndRefresh(benchmark::State& state)
{
    RawDb raw;
    // Two reads stand for the opening and the refresh.
    for (auto _ : state)
        if (raw.Read(ListSql) + raw.Read(ListSql) != 2 * Cards)
            state.SkipWithError("wrong rows");
    state.SetItemsProcessed(state.iterations() * Cards * 2);
}

void BM_ListQuickSearch(benchmark::State& state)
{
    BenchList list(&Main());
    // Opened before the loop, so only the search itself is timed; each iteration repeats it on the
    // loaded rows.
    list.Open();
    for (auto _ : state) {
        // Card numbers beginning with 99 are the ones meant: 99, 990 to 999, 9900 to 9999 and
        // 99000 to 99999, together 1,111.
        list.FastSearch(QStringLiteral("ışık*kartı 99"));
        benchmark::DoNotOptimize(list.miniGrid->View().ViewRecords().size());
    }
    state.SetItemsProcessed(state.iterations() * Cards);
}

void BM_RawQuickSearch(benchmark::State& state)
{
    RawDb raw;
    // The pattern starts with a small ı and the names with a capital I, so the number of matches
    // depends on how LIKE folds case on this handle.
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.Read("SELECT KARTNO, KOD, ADI, FIYAT FROM TBLDENEMEKART WHERE KOD LIKE '%ışık kartı 99%' "
                                          "OR ADI LIKE '%ışık kartı 99%' ORDER BY KARTNO"));
    state.SetItemsProcessed(state.iterations() * Cards);
}

void BM_FindFormCopy(benchmark::State& state)
{
    BenchMain& main = Main();
    for (auto _ : state) {
        // The table and its fields must be set before show(). Making and destroying the form are
        // timed as well.
        zd::TFindForm form(&main);
        form.FTableName = QStringLiteral("TBLDENEMEKART");
        form.FFilteredFields = QStringLiteral("KOD;ADI;FIYAT");
        form.FFilteredCaptions = QStringLiteral("Kod;Adı;Fiyat");
        form.show();
        form.close();
    }
    state.SetItemsProcessed(state.iterations() * Cards);
}

void BM_RawFindCopy(benchmark::State& state)
{
    RawDb raw;
    for (auto _ : state) {
        // The temporary table belongs to this connection alone. INDEXID numbers itself, so the
        // insert names just the three copied columns.
        sqlite3_exec(raw.db, "Create Temp Table RAWFIND(KOD NVARCHAR(20), ADI NVARCHAR(50), FIYAT NUMERIC(18, 8), "
                             "INDEXID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)", nullptr, nullptr, nullptr);
        sqlite3_exec(raw.db, "INSERT INTO temp.RAWFIND(KOD, ADI, FIYAT) Select KOD, ADI, FIYAT From TBLDENEMEKART", nullptr,
                     nullptr, nullptr);
        // Dropped in each iteration, or the next Create would fail on the existing name.
        sqlite3_exec(raw.db, "Drop Table temp.RAWFIND", nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * Cards);
}

// Fixed iteration counts replace the library's own choice, and each pair uses the same number, so
// both sides average over equally many runs.
BENCHMARK(BM_ListOpenAndRefresh)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawOpenAndRefresh)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListQuickSearch)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawQuickSearch)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FindFormCopy)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawFindCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
