#pragma once

#include <QString>
#include <functional>

namespace zd {

class TAppOptions;
class TActiveUser;
class TLogFile;

// What the framework reaches through the main window; the main window base fills it
// (a later step), tests fill it with their own objects.
struct AppServices {
    TAppOptions* options = nullptr;
    TActiveUser* activeUser = nullptr;
    TLogFile* log = nullptr;
    std::function<bool()> isLogEnabled;   // audit log switch of the main window
    QString applicationTitle = QStringLiteral("Zandrel");
};

AppServices& App();

}  // namespace zd
