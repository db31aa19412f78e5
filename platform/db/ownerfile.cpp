/*
 * Writes bytes to a file and reports true once all were written and flushed.
 */
#include "platform/db/ownerfile.h"

#include <QFile>

namespace zd {

bool WriteOwnerOnlyFile(const QString& fileName, const QByteArray& data, bool append)
{
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QFile file(fileName);
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!file.open(mode, ownerOnly)) return false;
    // Permissions passed to open apply to a newly created file; an existing one needs this call.
    file.setPermissions(ownerOnly);
    return file.write(data) == data.size() && file.flush();
}

}  // namespace zd
