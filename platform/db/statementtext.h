#pragma once

#include "platform/db/dbdriver.h"

#include <QString>
#include <QStringList>

namespace zd {

// The dialect switch inside a statement: {iif (SQLITE, a, b)} gives a on SQLite and b on
// the other servers; more pairs may stand before the last form ({iif (MSSQL, a, MYSQL, b, c)}).
// Server names: SQLITE, MSSQL, MYSQL, FB/FIREBIRD/IB, PG/POSTGRESQL.
QString ApplyDialectSwitch(const QString& sql, DbDriver driver);

// The :NAME parameters of a text (quoted texts, quoted names and comments skipped; "::" is
// no parameter), each name once, in order of first use.
QStringList ParamNames(const QString& sql);

// The text with every :NAME replaced by "?"; names receives the name of each "?" in order.
QString ToPositionalParams(const QString& sql, QStringList* names);

}  // namespace zd
