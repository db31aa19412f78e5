#pragma once

// The period schema as the benchmarks build it in an open SQLite database.
#include "platform/db/connection.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/functions/periodfunctions.h"
#include "schema/tables/indextables.h"
#include "schema/views/periodviews.h"

#include <QStringList>

// Creates the named tables of the period schema in the open database.
inline void CreatePeriodTables(zd::Connection& conn, const QStringList& names)
{
    zd::TDbSchemaConnection target(conn);
    zd::TSQLiteTables schema;
    zd::TSQLiteTable builder;
    for (const QString& name : names)
        schema.CreateTable(target, builder, name);
}

// Creates the whole period schema in the open database: functions, tables, indexes, views.
inline void CreateWholePeriod(zd::Connection& conn)
{
    zd::TDbSchemaConnection target(conn);
    zd::TSQLiteTables schema;
    zd::TSQLiteTable builder;
    zd::CreateFunctions(target, builder, zd::TFunctionSet::Before);
    schema.CreateTableList(target, builder, schema.Tables());
    for (const zd::schema::IndexDef& index : zd::schema::PeriodIndexes())
        schema.CheckIndex(target, index);
    zd::CreateView(schema, target, builder);
    zd::CreateFunctions(target, builder, zd::TFunctionSet::After);
}
