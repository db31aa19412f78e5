// A template inserting 10,000 rows through ExecSQL, each statement on its own as the data
// module runs it, against raw sqlite3 running the same 10,000 statement texts, side by side.
#include "bench/benchperiod.h"
#include "platform/script/script.h"
#include "reports/scripting/zdfrxlibrary.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int Rows = 10000;

BenchMain& Main()
{
    // The table is created through a connection of its own, which is closed before the main form
    // is made. The static does this once, so both benchmarks write to the same table.
    static std::unique_ptr<BenchMain> main = [] {
        zd::Connection conn;
        CreateBenchPeriod(conn, {});
        conn.Execute(QStringLiteral("CREATE TABLE AKTAR(ID INTEGER, AD TEXT, TUTAR FLOAT)"));
        conn.Close();
        auto made = zd::MakeMainForm<BenchMain>();
        zd::CreateRoutineLibrary();
        return made;
    }();
    return *main;
}

// arg replaces all three places of %1 at once: 7 gives VALUES(7, 'Satır 7', 7.5).
QString Statement(int i)
{
    return QStringLiteral("INSERT INTO AKTAR VALUES(%1, 'Satır %1', %1.5)").arg(i);
}

// Doubled quotes inside the script's literals become single ones, so step i sends the same text as
// Statement(i). The %1 takes the row count.
const QString kTemplate = QStringLiteral(
    "procedure Execute;\nvar i: Integer;\nbegin\n"
    "  for i := 1 to %1 do\n"
    "    ExecSQL('INSERT INTO AKTAR VALUES(' + IntToStr(i) + ', ''Satır ' + IntToStr(i) + ''', ' + IntToStr(i) + '.5)');\n"
    "end;\nbegin\nend.");

void ClearRows(BenchMain& main)
{
    main.DataMod()->conn().Execute(QStringLiteral("DELETE FROM AKTAR"));
}

void BM_TemplateExecSQL(benchmark::State& state)
{
    BenchMain& main = Main();
    for (auto _ : state) {
        // Emptying the table is not timed, and it lets each run insert into an empty table.
        state.PauseTiming();
        ClearRows(main);
        state.ResumeTiming();
        zd::Script script;
        // The library goes in before Compile, because the template calls ExecSQL, which it does
        // not define itself.
        zd::InstallLibToScript(script, false);
        script.SetText(kTemplate.arg(Rows));
        // The template's main block is empty, so the work starts only when its Execute procedure
        // is called by name. A failed compile skips that call.
        if (!script.Compile() || script.Call(QStringLiteral("Execute")) != zd::ScriptCallResult::Done)
            state.SkipWithError(script.WholeFileErrorText().toStdString().c_str());
    }
    state.counters["rows"] = Rows;
}
BENCHMARK(BM_TemplateExecSQL)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RawSqliteStatements(benchmark::State& state)
{
    BenchMain& main = Main();
    // The raw side gets ready-made texts, while the script builds its own inside the timed part.
    // The difference therefore includes the string work of the template.
    std::vector<QByteArray> statements;
    for (int i = 1; i <= Rows; ++i)
        statements.push_back(Statement(i).toUtf8());
    sqlite3* db = nullptr;
    sqlite3_open(zd::SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8().constData(), &db);
    for (auto _ : state) {
        state.PauseTiming();
        ClearRows(main);
        state.ResumeTiming();
        // Without an open transaction each insert commits by itself, so this loop pays for 10,000
        // commits.
        for (const QByteArray& sql : statements)
            if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                state.SkipWithError(sqlite3_errmsg(db));
    }
    sqlite3_close(db);
    state.counters["rows"] = Rows;
}
BENCHMARK(BM_RawSqliteStatements)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
