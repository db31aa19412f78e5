/*
 * Keeps one connection whose settings are rebuilt from the options before it connects, so naming
 * another database there and reopening is enough to move it.
 */
#include "admin/shell/datamod.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/login/mainconnection.h"
#include "framework/mainwindow/commonmain.h"

namespace zd {

TDataMod::TDataMod(QObject* parent) : TBaseDataModule(parent)
{
    FAdministration = true;
    conn().BeforeConnect = [this](Connection&) { connBeforeConnect(); };
}

void TDataMod::connBeforeConnect()
{
    TAppOptions& options = *App().options;
    FServerType = options.ServerType() == ssNone ? ssMSSQL : options.ServerType();
    ConnectionSettings settings = MainDatabaseSettings(options);
    settings.mars = false;
    conn().Settings() = settings;
}

void TDataMod::ConnectToDB(const QString& database)
{
    // The settings are rebuilt only on connecting, so an open connection would stay on the old
    // database.
    conn().Close();
    App().options->SetDatabase(database);
    conn().Open();
}

void TDataMod::RunInDatabase(const QString& database, const std::function<void()>& tool)
{
    // Must be read before ConnectToDB overwrites the name.
    const QString previous = App().options->Database();
    try {
        ConnectToDB(database);
        tool();
    } catch (...) {
        // Restored before reconnecting, so the options name the right database even if closing
        // fails.
        App().options->SetDatabase(previous);
        try {
            ConnectToDB(previous);
        } catch (...) {
            // The tool's error is the one to show; the connection stays closed on the main
            // database's name and the next use opens it again.
        }
        throw;
    }
    // Outside the try, so a failure to return reaches the caller.
    ConnectToDB(previous);
}

TDataMod* AdminDataMod()
{
    TCommonMainForm* mainForm = MainForm();
    return mainForm ? qobject_cast<TDataMod*>(mainForm->DataMod()) : nullptr;
}

}  // namespace zd
