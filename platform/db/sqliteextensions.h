#pragma once

#include <QString>
#include <functional>

struct sqlite3;

namespace zd {

// Functions standing in for the server functions of the period database are added here;
// every SQLite connection runs each installer when it opens, and one registered later is
// installed on the connections already open. A second registration under a name replaces it.
using SqliteExtension = std::function<void(sqlite3*)>;
void RegisterSqliteExtension(const QString& name, SqliteExtension install);

// What every SQLite connection gets: TURKISH_CI, like(), then the registered extensions.
void InstallSqliteExtensions(sqlite3* db);
void ForgetSqliteHandle(sqlite3* db);  // the connection is closing

}  // namespace zd
