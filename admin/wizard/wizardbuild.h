#pragma once

#include "admin/setup/serversection.h"
#include "platform/db/connection.h"
#include "schema/builder/databasestep.h"

namespace zd {

class TAppOptions;

// What the wizard's pages chose.
struct TWizardSettings {
    TServerSection server;   // its serverType is SQL Server or SQLite
    bool osAuthent = false;  // SQL Server: the driver's own login
    TDBSetupType mode = stKur;
};

// The connection to the database on the chosen server.
ConnectionSettings WizardConnectionSettings(const TWizardSettings& settings, const QString& database);

// Opens a connection to "master" and closes it: "Bağlantı Başarılı", or "Bağlantı Hatalı\r\nHata: "
// and the driver's text.
QString TestWizardConnection(const TWizardSettings& settings);

// Whether the main database of the settings is there already (SQLite: its file).
bool MainDatabaseExists(const TWizardSettings& settings);

// Rebuilds or updates the main database (on SQLite in one transaction), then writes the
// [SERVER] section into the options' file in one step and makes the options read it again.
// A failure raises before any option is written.
void RunWizardBuild(const TWizardSettings& settings, TAppOptions& options, const TOnMessageEvent& onMessage = {});

}  // namespace zd
