#pragma once

#include <QString>

namespace zd {

// A database name enters CREATE and DROP DATABASE, connection strings and file paths
// unquoted: only a plain name of letters, digits and underscores is taken. Anything
// else throws DbError with a Turkish message before it is used.
void ValidateDatabaseName(const QString& name);
// The same rule as a question: not empty, letters A-Z, digits and "_" only.
bool IsPlainDatabaseName(const QString& name);

// The SQLite file of the database named name: "name.db" in the program folder (an
// existing file is found whatever the case of its name).
QString SqliteDatabaseFile(const QString& name);

} // namespace zd
