/*
 * Creates or updates the main, period and attachments databases through one common routine. The
 * driver selects the matching schema classes, the connection is pointed at the target database,
 * and the tables are then created for stKur or checked for any other type. A new SQLite database
 * is built in a separate file and swapped in, while on SQL Server the old database is dropped and
 * created again first. After a successful run the connection is left open on the database.
 */
#include "schema/builder/databasestep.h"

#include "schema/builder/belgelerdatabase.h"
#include "platform/db/databasename.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlitefiles.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/maindatabase.h"
#include "schema/builder/perioddatabase.h"
#include "schema/functions/periodfunctions.h"

#include <functional>
#include <optional>

namespace zd {

namespace {

// Pairs one database class with its two schema classes. Any other server type gives a null
// pointer, which RunDatabaseStep turns into false.
template <class Database, class MSSQLSchema, class SQLiteSchema>
std::unique_ptr<TSchemaBuilder> MakeDatabase(sserverType serverType)
{
    switch (serverType) {
    case ssMSSQL: return std::make_unique<Database>(std::make_unique<MSSQLSchema>());
    case ssSQLite: return std::make_unique<Database>(std::make_unique<SQLiteSchema>());
    default: return nullptr;
    }
}

sserverType ServerTypeOf(DbDriver driver)
{
    switch (driver) {
    case DbDriver::MSSQL: return ssMSSQL;
    case DbDriver::SQLite: return ssSQLite;
    default: return ssNone;
    }
}

using TStepHook = void (*)(TSchemaConnection&, const TBaseTable&);

// The statements of one run on conn, open on the database; on SQLite they are one
// transaction, which makes the run fast and leaves the file as it was when a step fails.
void BuildSchema(Connection& conn, TSchemaBuilder& database, sserverType serverType, const QString& name,
                 TDBSetupType type, const TOnMessageEvent& onMessage, TStepHook before, TStepHook after)
{
    TTablolarDatabase& schema = database.Schema();
    TDbSchemaConnection schemaConn(conn);
    const std::unique_ptr<TBaseTable> builder = CreateTableBuilder(serverType);
    schema.SetOnMessage(onMessage);
    // Stays empty on SQL Server. On SQLite it opens before the first schema call, so the hooks and
    // the table work belong to the same transaction, and an exception leaves before Commit().
    std::optional<TransactionScope> scope;
    if (serverType == ssSQLite)
        scope.emplace(conn);
    schema.ReadSchemaName(schemaConn);
    schema.SetDBName(name);
    if (before)
        before(schemaConn, *builder);
    if (type == stKur)
        database.CreateTables(schemaConn, *builder);
    else
        database.CheckTables(schemaConn, *builder);
    if (after)
        after(schemaConn, *builder);
    if (scope)
        scope->Commit();
}

// An SQLite rebuild is made in a file of its own beside the database and takes its place
// only once committed: a run killed at any point leaves the old database or the new one.
void RebuildSqliteFile(Connection& conn, const QString& file, const std::function<void()>& build)
{
    const QString rebuilt = SqliteRebuildFile(file);
    RemoveSqliteDatabase(rebuilt); // what a killed run left
    // The connection is redirected to the new file, so build() writes there without knowing about
    // the swap.
    conn.Settings().database = rebuilt;
    try {
        conn.Open();
        build();
        // The file is closed before the swap, as an open database file cannot be reliably moved
        // into place.
        conn.Close();
        if (!ReplaceSqliteDatabase(file))
            throw DbError(QStringLiteral("Yeni veritabanı dosyası yerine konamadı: %1").arg(file));
    } catch (...) {
        // On failure the half-built file is removed and the setting points to the old database
        // again, but the connection stays closed. The exception goes on to the caller.
        conn.Close();
        RemoveSqliteDatabase(rebuilt);
        conn.Settings().database = file;
        throw;
    }
    conn.Settings().database = file;
    conn.Open();
}

bool RunDatabaseStep(Connection& conn, const QString& name, TDBSetupType type, const TOnMessageEvent& onMessage,
                     std::unique_ptr<TSchemaBuilder> (*make)(sserverType), TStepHook before, TStepHook after)
{
    const sserverType serverType = ServerTypeOf(conn.Driver());
    const std::unique_ptr<TSchemaBuilder> database = make(serverType);
    // An unsupported driver ends here, before the connection is closed or its settings are
    // changed.
    if (!database)
        return false;
    // Has to come before the name is used in a file path or in dropping and creating a database.
    ValidateDatabaseName(name);
    conn.Close();
    const auto build = [&] { BuildSchema(conn, *database, serverType, name, type, onMessage, before, after); };
    if (serverType == ssSQLite && type == stKur) {
        RebuildSqliteFile(conn, SqliteDatabaseFile(name), build);
        return true;
    }
    if (serverType == ssMSSQL && type == stKur) {
        TTablolarDatabase& schema = database->Schema();
        TDbSchemaConnection schemaConn(conn);
        // SQL Server cannot drop a database that the connection itself is using, so this part runs
        // from master.
        conn.Settings().database = QStringLiteral("master");
        conn.Open();
        schema.DropDatabase(schemaConn, name);
        schema.CreateDatabase(schemaConn, name);
        conn.Close();
    }
    // Reached by checks on both servers and by a new SQL Server database, which exists but is
    // still empty at this point.
    conn.Settings().database = serverType == ssSQLite ? SqliteDatabaseFile(name) : name;
    conn.Open();
    build();
    return true;
}

} // namespace

std::unique_ptr<TSchemaBuilder> MakeMainDatabase(sserverType serverType)
{
    return MakeDatabase<TMainTablolarDatabase, TMainMSSQLTables, TMainSQLiteTables>(serverType);
}

std::unique_ptr<TSchemaBuilder> MakePeriodDatabase(sserverType serverType)
{
    return MakeDatabase<TPeriodDatabase, TMSSQLTables, TSQLiteTables>(serverType);
}

std::unique_ptr<TSchemaBuilder> MakeBelgelerDatabase(sserverType serverType)
{
    return MakeDatabase<TBelgelerDatabase, TBelgelerMSSQLTables, TBelgelerSQLiteTables>(serverType);
}

// The attachments database is named after its period: "P01" gives "P01BELGELER".
QString BelgelerDatabaseName(const QString& periodDatabase)
{
    return periodDatabase + QStringLiteral("BELGELER");
}

bool RunMainDatabaseStep(Connection& conn, const QString& name, TDBSetupType type, const TOnMessageEvent& onMessage)
{
    return RunDatabaseStep(conn, name, type, onMessage, MakeMainDatabase, nullptr, nullptr);
}

bool RunBelgelerDatabaseStep(Connection& conn, const QString& periodName, TDBSetupType type,
                             const TOnMessageEvent& onMessage)
{
    return RunDatabaseStep(conn, BelgelerDatabaseName(periodName), type, onMessage, MakeBelgelerDatabase, nullptr,
                           nullptr);
}

bool RunPeriodDatabaseStep(Connection& conn, const QString& name, TDBSetupType type, const TOnMessageEvent& onMessage)
{
    // Functions are made in two sets, one before the tables and one after them, for new databases
    // and checks alike.
    return RunDatabaseStep(
        conn, name, type, onMessage, MakePeriodDatabase,
        [](TSchemaConnection& c, const TBaseTable& b) { CreateFunctions(c, b, TFunctionSet::Before); },
        [](TSchemaConnection& c, const TBaseTable& b) { CreateFunctions(c, b, TFunctionSet::After); });
}

} // namespace zd
