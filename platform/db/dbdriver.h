#pragma once

namespace zd {

// The database servers a connection can talk to.
enum class DbDriver { None, SQLite, MSSQL, MySQL, Firebird, Postgre };

}  // namespace zd
