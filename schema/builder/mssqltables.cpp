/*
 * Holds the SQL Server statements for reading a schema name, dropping an index, and dropping or
 * creating a database.
 */
#include "schema/builder/mssqltables.h"

#include "platform/db/dberror.h"
#include "platform/db/databasename.h"

namespace zd {

void TMSSQLTables::ReadSchemaName(TSchemaConnection& conn)
{
    // Cleared first, so a query without rows leaves an empty name and not an earlier one.
    FSchemaName.clear();
    const QList<QVariantList> rows =
        conn.Rows(QStringLiteral("Select Distinct(SCHEMA_NAME(1))  AS SCHEMANAME From master.dbo.sysobjects"));
    if (!rows.isEmpty() && !rows.first().isEmpty())
        FSchemaName = rows.first().first().toString();
}

void TMSSQLTables::DropIndex(TSchemaConnection& conn, const schema::IndexDef& index)
{
    // SQL Server index names are unique per table only, so the statement must name the table.
    DropIndexQuietly(conn, index, QStringLiteral("Drop Index ") + index.name + QStringLiteral(" ON ") + index.table);
}

void TMSSQLTables::DropDatabase(TSchemaConnection& conn, const QString& dbName)
{
    // The name goes into the statement unquoted, hence the check before any SQL is built.
    ValidateDatabaseName(dbName);
    const QList<QVariantList> catalogs = conn.Rows(QStringLiteral("SELECT name FROM master.sys.databases"));
    // Dropping a database that is not in the list does nothing and is no error.
    for (const QVariantList& row : catalogs) {
        if (!row.isEmpty() && row.first().toString().compare(dbName, Qt::CaseInsensitive) == 0) {
            conn.Execute(QStringLiteral("DROP DATABASE ") + dbName);
            return;
        }
    }
}

void TMSSQLTables::CreateDatabase(TSchemaConnection& conn, const QString& dbName)
{
    ValidateDatabaseName(dbName);
    conn.Execute(QStringLiteral("CREATE DATABASE ") + dbName);
}

} // namespace zd
