#pragma once

#include "platform/db/connection.h"

namespace zd {

class TAppOptions;

// The main database (companies, periods, users, rights) as the options name it
// ([SERVER] DATABASE) on their server type: SQL Server with the server, login, port and
// [SERVER] MARS of the options, or the SQLite file of that name in the program folder.
// Raises DbError for a server type the main database does not live on.
ConnectionSettings MainDatabaseSettings(TAppOptions& options);

// Closes conn, sets it to the main database and opens it. An SQLite main database that
// does not exist yet raises instead of being created empty.
void ConnectMainDatabase(Connection& conn, TAppOptions& options);

}  // namespace zd
