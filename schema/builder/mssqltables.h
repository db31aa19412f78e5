#pragma once

#include "schema/builder/tablolardatabase.h"

namespace zd {

// The schema object of a database on SQL Server.
class TMSSQLTables : public TTablolarDatabase {
public:
    using TTablolarDatabase::TTablolarDatabase;

    void ReadSchemaName(TSchemaConnection& conn) override;
    void DropIndex(TSchemaConnection& conn, const schema::IndexDef& index) override;
    void DropDatabase(TSchemaConnection& conn, const QString& dbName) override;
    void CreateDatabase(TSchemaConnection& conn, const QString& dbName) override;
};

} // namespace zd
