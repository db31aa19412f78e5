#pragma once

#include <QString>

namespace zd {

// The handheld program: opens the data file in the program folder and runs the main menu.
class CLumakApp {
public:
    static QString DataFileName() { return QStringLiteral("Zandrel.lum"); }

    // The whole run; returns the exit code: 0 after the menu, 1 when the data file could not be opened.
    int InitInstance();

    // Opens the program's connection on "<program folder>/<baseName>.lum"; false, after telling
    // the user, when the file is missing or cannot be opened.
    bool OpenDataFile(const QString& baseName);

    static bool FileExists(const QString& path);

private:
    void RunMainMenu();
};

} // namespace zd
