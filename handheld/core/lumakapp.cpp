#include "handheld/core/lumakapp.h"

#include "handheld/core/anamenudialog.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/messagesink.h"
#include "platform/text/paths.h"

#include <QFileInfo>

namespace zd {

int CLumakApp::InitInstance()
{
    if (!OpenDataFile(QStringLiteral("Zandrel")))
        return 1;
    RunMainMenu();
    return 0;
}

bool CLumakApp::OpenDataFile(const QString& baseName)
{
    // The file lies in the program folder and nowhere else; the office program may have
    // written its name in another case.
    const QString path = ProgramFilePath(baseName + QStringLiteral(".lum"));
    if (!FileExists(path)) {
        HandheldMessage(path + QStringLiteral(" Dosya bulunamadı"));
        return false;
    }
    try {
        LocalDatabase().Open(path);
    } catch (const CLocalDatabaseError&) {
        return false; // the layer has shown why
    }
    return true;
}

bool CLumakApp::FileExists(const QString& path)
{
    return QFileInfo(path).isFile();
}

void CLumakApp::RunMainMenu()
{
    CAnaMenuDialog menu;
    RunHandheldDialog(menu);
}

} // namespace zd
