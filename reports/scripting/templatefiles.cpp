/*
 * Finds the template folder under the program folder and lists its readable template files,
 * looking at the disk on each call.
 */
#include "reports/scripting/templatefiles.h"

#include "framework/core/tools.h"
#include "platform/text/paths.h"

#include <QDir>

namespace zd {

QString TemplateFolder()
{
    return AddBackslash(FindFileIgnoringCase(ProgramFolder(), QStringLiteral("TEMPLATES")));
}

QStringList ListTemplateFiles()
{
    return QDir(TemplateFolder())
        .entryList({QStringLiteral("*.zdt")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
}

} // namespace zd
