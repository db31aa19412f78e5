/*
 * Builds the ini file's path through ProgramFilePath; no setting is read here.
 */
#include "handheld/core/deviceconfig.h"

#include "platform/text/paths.h"

namespace zd {

QString DeviceConfigFileName()
{
    return ProgramFilePath(QStringLiteral("Lumak.ini"));
}

} // namespace zd
