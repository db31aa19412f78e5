/*
 * Passes the launcher's requests to Qt and remembers which launcher is in use.
 */
#include "framework/core/launcher.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QProcess>

namespace zd {

bool Launcher::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool Launcher::openFile(const QString& fileName)
{
    // fromLocalFile keeps characters such as # as part of the path instead of reading them as URL
    // syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

bool Launcher::startProgram(const QString& program, const QStringList& arguments)
{
    // The program runs on by itself; true means it started, not that it succeeded.
    return QProcess::startDetached(program, arguments);
}

QString Launcher::selectFolder(QWidget* parent, const QString& caption, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(parent, caption, startFolder, QFileDialog::ShowDirsOnly);
}

namespace {
Launcher* g_launcher = nullptr;
}

void SetLauncher(Launcher* launcher)
{
    g_launcher = launcher;
}

Launcher& CurrentLauncher()
{
    static Launcher desktop;
    return g_launcher ? *g_launcher : desktop;
}

}  // namespace zd
