#pragma once

#include "schema/builder/mssqltables.h"
#include "schema/builder/quietindexdrops.h"
#include "schema/builder/schemabuilder.h"
#include "schema/builder/sqlitetables.h"

namespace zd {

// The main database's tables (companies, periods, users, rights, favourites, remote
// connection) on SQL Server and in an SQLite file.
class TMainMSSQLTables : public TQuietIndexDrops<TMSSQLTables> {
public:
    TMainMSSQLTables();
};

class TMainSQLiteTables : public TQuietIndexDrops<TSQLiteTables> {
public:
    TMainSQLiteTables();
};

// The main database's runs: six tables, the index TBLFAVORIMENU_USERID, no views.
class TMainTablolarDatabase : public TSchemaBuilder {
public:
    explicit TMainTablolarDatabase(std::unique_ptr<TTablolarDatabase> schema);

    void DropIndexes(TSchemaConnection& conn) override;
};

} // namespace zd
