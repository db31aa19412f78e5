#include "platform/text/localzone.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

namespace zd {

void CacheLocalZone()
{
    // An empty TZ means UTC to the C library, so only a missing one is filled in; without
    // the file the library's default is UTC as well, so nothing is gained by naming it.
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime")))
        return;
    qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
}

} // namespace zd
