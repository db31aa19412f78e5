#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace zd {

// Everything that hands work to the desktop or to outside programs: open a document
// or address, start a program, ask for a folder. Tests replace it.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual bool openUrl(const QUrl& url);
    virtual bool openFile(const QString& fileName);
    virtual bool startProgram(const QString& program, const QStringList& arguments);
    // The chosen folder, or an empty text when the user cancels.
    virtual QString selectFolder(QWidget* parent, const QString& caption, const QString& startFolder);
};

// The launcher in use; nullptr returns to the desktop one. The caller keeps ownership.
void SetLauncher(Launcher* launcher);
Launcher& CurrentLauncher();

}  // namespace zd
