/*
 * Hands the main database's table and index definitions to the shared classes and words its index
 * drop messages itself.
 */
#include "schema/builder/maindatabase.h"

#include "schema/tables/tablegroups.h"

namespace zd {

TMainMSSQLTables::TMainMSSQLTables() : TQuietIndexDrops(schema::MainDatabaseTables())
{
}

TMainSQLiteTables::TMainSQLiteTables() : TQuietIndexDrops(schema::MainDatabaseTables())
{
}

TMainTablolarDatabase::TMainTablolarDatabase(std::unique_ptr<TTablolarDatabase> schema)
    : TSchemaBuilder(std::move(schema), schema::MainDatabaseIndexes())
{
}

// With a TQuietIndexDrops schema the drop sends no text of its own, so each index is announced
// once. Unlike the base version, no table prefix is added.
void TMainTablolarDatabase::DropIndexes(TSchemaConnection& conn)
{
    for (const schema::IndexDef& index : Indexes()) {
        Schema().DoMessage(index.table + QStringLiteral(" Tablosu İçin ") + index.name
                           + QStringLiteral(" İndexi Siliniyor..."));
        Schema().DropIndex(conn, index);
    }
}

} // namespace zd
