#pragma once

#include "schema/builder/tablolardatabase.h"

#include <memory>

namespace zd {

// The rebuild and update runs of one database: its tables from the schema object, its
// named indexes (all dropped before the tables are touched and made again after the
// views) and its views. The main, period and attachments databases differ only in what
// the steps below do.
class TSchemaBuilder {
public:
    TSchemaBuilder(std::unique_ptr<TTablolarDatabase> schema, QList<schema::IndexDef> indexes);
    virtual ~TSchemaBuilder();

    // The schema object: server statements, tables, events and names.
    TTablolarDatabase& Schema() { return *FSchema; }
    const QList<schema::IndexDef>& Indexes() const { return FIndexes; }

    // Rebuild of a database that has just been created empty.
    void CreateTables(TSchemaConnection& conn, TBaseTable& builder);
    // Update of an existing database; also builds a complete schema in an empty one.
    void CheckTables(TSchemaConnection& conn, TBaseTable& builder);

    // Drops every named index; no failure stops the run.
    virtual void DropIndexes(TSchemaConnection& conn);
    // Drops and makes every named index again; a failing create ends the run.
    virtual void CreateIndex(TSchemaConnection& conn);
    // Makes the views again; a database without views does nothing.
    virtual void CreateView(TSchemaConnection& conn, const TBaseTable& builder);

private:
    std::unique_ptr<TTablolarDatabase> FSchema;
    QList<schema::IndexDef> FIndexes;
};

} // namespace zd
