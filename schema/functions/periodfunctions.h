#pragma once

#include "schema/builder/schemaconnection.h"
#include "framework/data/basetable.h"

#include <QString>
#include <QStringList>

namespace zd {

// "before" runs ahead of the tables and views (the views call its functions), "after"
// once they exist (its functions read them).
enum class TFunctionSet { Before, After };

// The SQL Server batches of one set, drops and creates, in the order they run.
QStringList FunctionStatements(TFunctionSet set, const TBaseTable& d);

// The SQLite stand-ins of the table functions: views with the functions' columns and rows.
QStringList TableFunctionNames(); // KALITEANALIZ, STOKANALIZ, DOKUMAIPLIKDURUMU
QString TableFunctionViewText(const QString& name, const TBaseTable& d);

// SQL Server: runs the set's batches one by one; a failure is raised. SQLite: "before"
// registers the scalar functions, "after" re-creates the table-function views.
void CreateFunctions(TSchemaConnection& conn, const TBaseTable& builder, TFunctionSet set);

// Statements shared by the server text and the SQLite functions.
QString OrderMarginsSelect(const TBaseTable& d, const QString& orderId);
QString OptionPriceSelect(const TBaseTable& d, const QString& idCondition);

} // namespace zd
