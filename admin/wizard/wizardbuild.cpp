/*
 * Turns the wizard's answers into database connections, tests them and runs the build.
 * WizardConnectionSettings supplies the connection for the other three functions. On SQL Server
 * the test and the existence check go to master, because the main database may not exist yet.
 * TestWizardConnection returns a failure as text, while the other functions let exceptions reach
 * the caller.
 */
#include "admin/wizard/wizardbuild.h"

#include "admin/setup/optionsrewrite.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "platform/db/databasename.h"

#include <QFileInfo>

namespace zd {

ConnectionSettings WizardConnectionSettings(const TWizardSettings& settings, const QString& database)
{
    ConnectionSettings s;
    s.programName = App().applicationTitle;
    if (settings.server.serverType == ssSQLite) {
        s.driver = DbDriver::SQLite;
        s.database = SqliteDatabaseFile(database);
        return s;
    }
    s.driver = DbDriver::MSSQL;
    s.database = database;
    s.server = settings.server.server;
    s.integratedLogin = settings.osAuthent;
    // With the system login the user and password stay at their defaults, even if the wizard's
    // fields hold values.
    if (!settings.osAuthent) {
        s.user = settings.server.user;
        s.password = settings.server.password;
    }
    return s;
}

QString TestWizardConnection(const TWizardSettings& settings)
{
    Connection conn;
    conn.Settings() = WizardConnectionSettings(settings, QStringLiteral("master"));
    try {
        conn.Open();
        conn.Close();
        return QStringLiteral("Bağlantı Başarılı");
    } catch (const std::exception& error) {
        conn.Close();
        return QStringLiteral("Bağlantı Hatalı\r\nHata: ") + QString::fromUtf8(error.what());
    }
}

bool MainDatabaseExists(const TWizardSettings& settings)
{
    const QString name = settings.server.database;
    if (settings.server.serverType == ssSQLite)
        return QFileInfo::exists(SqliteDatabaseFile(name));
    Connection conn;
    conn.Settings() = WizardConnectionSettings(settings, QStringLiteral("master"));
    return conn.Fetch(QStringLiteral("Select Count(*) from sys.databases where name = :NAME"),
                      {{QStringLiteral("NAME"), name}})
               .rows.at(0)
               .value(0)
               .toInt()
         > 0;
}

void RunWizardBuild(const TWizardSettings& settings, TAppOptions& options, const TOnMessageEvent& onMessage)
{
    Connection conn;
    conn.Settings() = WizardConnectionSettings(settings, settings.server.database);
    // Runs before the options are touched: an exception here skips the rewrite below, and the
    // program keeps its former server settings.
    RunMainDatabaseStep(conn, settings.server.database, settings.mode, onMessage);
    conn.Close();
    RewriteOptionsFile(options.Value(),
                       [&](TBaseReaderWriter& file) { return WriteServerSection(file, settings.server); });
    // Comes after the rewrite, so that the options in memory match the file just written.
    options.Load();
}

}  // namespace zd
