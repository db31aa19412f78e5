// Creating the core period tables through the schema engine against running the same
// DDL texts with raw sqlite3, one commit per table as the engine does; and the check of
// an up-to-date file, which must leave the schema version alone.
#include "platform/db/databasename.h"
#include "platform/db/sqliteextensions.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/tables/tablegroups.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>

using namespace zd;

namespace {

// The single source of table definitions for all three benchmarks, so the engine and the raw side
// create the same set in the same order.
QList<schema::TableDef> CoreTables()
{
    return schema::InvoiceTables() + schema::NumberingTables() + schema::AccountStockTables()
           + schema::UserLogDesignTables();
}

// The texts the engine sends, one CREATE TABLE command per table.
QList<QByteArray> CreateTexts()
{
    TSQLiteTables schema;
    TSQLiteTable builder;
    QList<QByteArray> texts;
    // One builder is reused for all tables, so each text is copied out as UTF-8 before the next
    // CreateFields call changes it.
    for (const schema::TableDef& table : CoreTables()) {
        schema.CreateFields(table, builder);
        builder.CreateTableSQL(true);
        texts << builder.Text().toUtf8();
    }
    return texts;
}

// Removes the database together with its write-ahead log and shared-memory files, so a log left
// from an earlier run cannot sit beside a new file. A file that does not exist is no error:
// QFile::remove just returns false.
void RemoveDatabase(const QString& file)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

void BM_CreateTablesWithEngine(benchmark::State& state)
{
    const QString file = SqliteDatabaseFile("BENCHDONEM");
    const QList<schema::TableDef> tables = CoreTables();
    for (auto _ : state) {
        // Removing the old file, opening the connection and making the helper objects are set-up,
        // so the timer runs for CreateTableList alone.
        state.PauseTiming();
        RemoveDatabase(file);
        Connection connection;
        connection.Settings().driver = DbDriver::SQLite;
        connection.Settings().database = file;
        connection.Open();
        TDbSchemaConnection conn(connection);
        TSQLiteTables schema;
        TSQLiteTable builder;
        state.ResumeTiming();
        schema.CreateTableList(conn, builder, tables);
        state.PauseTiming();
        // The connection must be closed before the next iteration deletes the file. The timer is
        // paused because closing a WAL database can also write the log back into it.
        connection.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateTablesWithEngine)->Unit(benchmark::kMillisecond);

void BM_CreateTablesRawSqlite(benchmark::State& state)
{
    const QString file = SqliteDatabaseFile("BENCHDONEM");
    // The texts are generated once before the loop, so the raw side is timed on running DDL and
    // not on building it.
    const QList<QByteArray> texts = CreateTexts();
    for (auto _ : state) {
        state.PauseTiming();
        RemoveDatabase(file);
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        InstallSqliteExtensions(db); // the texts name the TURKISH_CI collation
        sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        // There is no BEGIN here. In autocommit mode each call commits by itself, which gives the
        // one commit per table that the engine side is measured with.
        for (const QByteArray& text : texts) {
            if (sqlite3_exec(db, text.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                // The message belongs to the handle, so it is taken before sqlite3_close below.
                state.SkipWithError(sqlite3_errmsg(db));
                break;
            }
        }
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateTablesRawSqlite)->Unit(benchmark::kMillisecond);

void BM_CheckUpToDateTables(benchmark::State& state)
{
    const QString file = SqliteDatabaseFile("BENCHDONEM");
    RemoveDatabase(file);
    Connection connection;
    connection.Settings().driver = DbDriver::SQLite;
    connection.Settings().database = file;
    TDbSchemaConnection conn(connection);
    TSQLiteTables schema;
    TSQLiteTable builder;
    const QList<schema::TableDef> tables = CoreTables();
    // The tables are created once outside the loop, so each timed check finds a file that already
    // matches the definitions.
    schema.CreateTableList(conn, builder, tables);
    const auto version = [&] { return connection.Fetch("PRAGMA schema_version").rows.at(0).value(0).toLongLong(); };
    const qint64 before = version();
    for (auto _ : state)
        schema.CheckTableList(conn, builder, tables);
    // A check that creates or alters nothing leaves this at 0; a single needless DDL command would
    // already show as a difference. It is read before the connection closes.
    state.counters["schemaChanges"] = double(version() - before);
    connection.Close();
}
BENCHMARK(BM_CheckUpToDateTables)->Unit(benchmark::kMillisecond);

} // namespace
