/*
 * Runs the start sequence in a fixed order and hands the main window to the message loop. The load
 * set-up and script presenter come before the window is made, the login after it.
 */
#include "framework/zdmain/programstart.h"

#include "framework/login/zdlogin.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/mainwindow/splash.h"
#include "framework/messages/messages.h"

#include <QApplication>
#include <QPointer>

namespace zd {

std::unique_ptr<TMainForm> StartProgram()
{
    SetUpProgramLoad();
    InstallScriptPresenter();
    std::unique_ptr<TMainForm> mainForm = MakeMainForm<TMainForm>();
    // The start-up window frees itself a while after its last step.
    QPointer<TsplashForm> splash = new TsplashForm();
    splash->show();
    splash->Step();
    splash->Step();
    splash->Step();
    if (!RunProgramLogin()) {
        // The QPointer is null if the window has already freed itself, and deleting null does
        // nothing.
        delete splash.data();
        mainForm.reset();
        return nullptr;
    }
    splash->Step();
    return mainForm;
}

int RunProgram(QApplication& application)
{
    const std::unique_ptr<TMainForm> mainForm = StartProgram();
    if (!mainForm)
        return 0;
    mainForm->show();
    return application.exec();
}

}  // namespace zd
