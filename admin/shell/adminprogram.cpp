/*
 * Brings up the administration program in a fixed order, with the main window made before the
 * login, and runs its message loop.
 */
#include "admin/shell/adminprogram.h"

#include "admin/shell/adminlogin.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/messages.h"
#include "framework/messages/toolkittexts.h"
#include "framework/zdmain/programdefaults.h"

#include <QApplication>

namespace zd {

std::unique_ptr<TmainForm> StartAdminProgram()
{
    SetUpProgramLoad();
    InstallToolkitTexts(ToolkitEdition::Administration);
    InstallScriptPresenter();
    // This program reads no currency from its options.
    DefaultParaBirimi = QStringLiteral("TL");
    std::unique_ptr<TmainForm> mainForm = MakeMainForm<TmainForm>();
    // Returning here destroys the main window just made, before it was ever shown.
    if (!RunAdminLogin())
        return nullptr;
    return mainForm;
}

int RunAdminProgram(QApplication& application)
{
    const std::unique_ptr<TmainForm> mainForm = StartAdminProgram();
    // A refused or cancelled login is a normal end with code 0, and the message loop never starts.
    if (!mainForm)
        return 0;
    mainForm->show();
    return application.exec();
}

}  // namespace zd
