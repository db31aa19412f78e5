#pragma once

#include "schema/builder/databasestep.h"

#include <QString>

namespace zd {

// The window class of the period database builder.
inline const QString kFirmaDBClass = QStringLiteral("TfirmaDBFrm");

// Opens the period database builder owned by the main window in the mode for the database
// name, modally, and frees it; the builder opens its own connection. Its mode and name are
// its properties "Mode" (a TDBSetupType) and "DatabaseName".
void OpenFirmaDB(TDBSetupType mode, const QString& databaseName);

}  // namespace zd
