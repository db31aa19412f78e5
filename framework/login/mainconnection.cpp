/*
 * Derives the settings of the main database from the options and opens a connection with them.
 * ConnectMainDatabase closes first and opens last, so an exception thrown in between leaves the
 * connection closed.
 */
#include "framework/login/mainconnection.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "platform/db/databasename.h"
#include "platform/db/databasename.h"

#include <QFileInfo>

namespace zd {

ConnectionSettings MainDatabaseSettings(TAppOptions& options)
{
    ConnectionSettings s;
    s.programName = App().applicationTitle;
    switch (options.ServerType()) {
    // No server type at all is handled as SQL Server. MARS is on when the options file has no
    // entry and off for a value other than 1.
    case ssNone:
    case ssMSSQL:
        s.driver = DbDriver::MSSQL;
        s.database = options.Database();
        s.user = options.ServerUser();
        s.password = options.Password();
        s.server = options.Server();
        s.port = options.ServerPort();
        s.mars = options.ReaderWriter()->ReadInteger(QStringLiteral("SERVER"), QStringLiteral("MARS"), 1) == 1;
        break;
    case ssSQLite:
        s.driver = DbDriver::SQLite;
        s.database = SqliteDatabaseFile(options.Database());
        break;
    default:
        throw DbError(QStringLiteral("Ana veritabanı bu sunucu tipinde kullanılamaz.\r\n\r\nLütfen Kontrol Edin"));
    }
    return s;
}

void ConnectMainDatabase(Connection& conn, TAppOptions& options)
{
    conn.Close();
    conn.Settings() = MainDatabaseSettings(options);
    // Has to stand before Open, because SQLite by default creates a file it cannot find.
    if (conn.Driver() == DbDriver::SQLite && !QFileInfo::exists(conn.Settings().database))
        throw DbError(QStringLiteral("Ana veritabanı bulunamadı: %1\r\n\r\nLütfen Kurulumu Kontrol Edin")
                          .arg(conn.Settings().database));
    conn.Open();
}

}  // namespace zd
