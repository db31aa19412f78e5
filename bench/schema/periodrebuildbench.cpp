// A full rebuild of the period database in an SQLite file (tables, indexes, views and
// the stand-ins of its functions) through the database step, against running the same
// statements with raw sqlite3, one by one inside one transaction as the step runs them.
#include "platform/db/databasename.h"
#include "platform/db/sqliteextensions.h"
#include "platform/db/sqlitefiles.h"
#include "schema/builder/databasestep.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/functions/periodfunctions.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>


using namespace zd;

namespace {

const QString kName = QStringLiteral("BENCHDONEM");

// Keeps every statement the step sends, failing drops included.
class Recorder : public TSchemaConnection {
public:
    // Only a reference is kept, so the wrapped connection must outlive the recorder.
    explicit Recorder(TSchemaConnection& inner) : m_inner(inner) {}
    QList<QByteArray> statements;

    // The text is stored before it is forwarded, so a statement that raises in the inner
    // connection is still in the list.
    void Execute(const QString& sql) override
    {
        statements << sql.toUtf8();
        m_inner.Execute(sql);
    }
    // Reads are passed on without being recorded, so the replay holds what was sent through
    // Execute and nothing else.
    QList<TLiveField> ProbeFields(const QString& sql) override { return m_inner.ProbeFields(sql); }
    QList<QVariantList> Rows(const QString& sql) override { return m_inner.Rows(sql); }
    QStringList TableNames(const QString& c, const QString& s) override { return m_inner.TableNames(c, s); }

private:
    TSchemaConnection& m_inner;
};

QList<QByteArray> RebuildStatements()
{
    const QString file = SqliteDatabaseFile(kName);
    // Recording starts from a removed file, because the replay also starts from one and must not
    // depend on tables left by an earlier run.
    RemoveSqliteDatabase(file);
    Connection connection;
    connection.Settings().driver = DbDriver::SQLite;
    connection.Settings().database = file;
    TDbSchemaConnection conn(connection);
    Recorder recorder(conn);
    const std::unique_ptr<TSchemaBuilder> database = MakePeriodDatabase(ssSQLite);
    TSQLiteTable builder;
    // The function set is split around the tables: one part is created before them and one after.
    // The recorder keeps this order, and the replay depends on it.
    CreateFunctions(recorder, builder, TFunctionSet::Before);
    database->CreateTables(recorder, builder);
    CreateFunctions(recorder, builder, TFunctionSet::After);
    // The file is closed before the caller's loop removes it. The returned texts are copies that
    // need no connection.
    connection.Close();
    return recorder.statements;
}

void BM_PeriodRebuildWithStep(benchmark::State& state)
{
    for (auto _ : state) {
        // Each iteration has a fresh connection with just the driver set; the step receives the
        // database name itself. Closing happens while the timer is paused.
        Connection connection;
        connection.Settings().driver = DbDriver::SQLite;
        RunPeriodDatabaseStep(connection, kName, stKur);
        state.PauseTiming();
        connection.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PeriodRebuildWithStep)->Unit(benchmark::kMillisecond);

void BM_PeriodRebuildRawSqlite(benchmark::State& state)
{
    // The recording is a full rebuild of its own, so it is done once, ahead of the timed loop.
    const QList<QByteArray> statements = RebuildStatements();
    const QByteArray file = SqliteDatabaseFile(kName).toUtf8();
    state.counters["statements"] = double(statements.size());
    for (auto _ : state) {
        RemoveSqliteDatabase(QString::fromUtf8(file));
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        InstallSqliteExtensions(db); // collation and functions the texts name
        sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // Results are not checked, since a drop of something absent is expected to fail. Such an
        // error undoes that one statement and leaves the transaction open, so the following ones
        // still run.
        for (const QByteArray& statement : statements)
            sqlite3_exec(db, statement.constData(), nullptr, nullptr, nullptr); // drops may fail
        // The commit is inside the timed part, because writing the pages out belongs to the cost
        // of a rebuild.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        // The handle is forgotten while it is still open. After sqlite3_close the pointer is dead,
        // and a later open may receive the same address.
        ForgetSqliteHandle(db);
        sqlite3_close(db);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PeriodRebuildRawSqlite)->Unit(benchmark::kMillisecond);

} // namespace
