/*
 * Ties three dialog classes to their names as text, so a window can be created from its name alone
 * once this has run.
 */
#include "framework/settingsforms/settingsforms.h"

#include "framework/mainwindow/formclasses.h"
#include "framework/settingsforms/backupdialogs.h"
#include "framework/settingsforms/optionsdialog.h"

namespace zd {

void RegisterSettingsForms()
{
    RegisterFormClass<TZDOptionsFrm>(QStringLiteral("TZDOptionsFrm"));
    RegisterFormClass<TdbBackupFrm>(QStringLiteral("TdbBackupFrm"));
    RegisterFormClass<TaktifUsersFrm>(QStringLiteral("TaktifUsersFrm"));
}

}  // namespace zd
