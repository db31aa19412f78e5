/*
 * Maps device paths to files below one local folder and tells whether that folder can take a copy.
 * Its virtual methods let a subclass add its own readiness check or hold up and fail a running
 * copy.
 */
#include "platform/device/devicefolder.h"

#include <QDir>
#include <QFileInfo>

namespace zd {

QString DeviceProgramFolder(const QString& root, const QString& folderName)
{
    QString folder = root;
    // Either slash style works, and the separator is added only when missing: "\Storage Card" and
    // "X" give "/Storage Card/X".
    folder.replace(u'\\', u'/');
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + folderName;
}

TDeviceFolder::TDeviceFolder(QString root) : m_root(std::move(root)) {}

QString TDeviceFolder::LocalPath(const QString& devicePath) const
{
    if (m_root.isEmpty())
        return QString();
    // The leading slash anchors the path before cleaning, so "A/../B.LUM" becomes "/B.LUM" and an
    // empty path becomes "/".
    const QString relative = QDir::cleanPath(QLatin1Char('/') + QString(devicePath).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // cleanPath keeps a leading ".." only when the path climbs above its start.
    if (relative == QLatin1String("/") || relative.startsWith(QLatin1String("/..")))
        return QString();
    return QDir::cleanPath(m_root) + relative;
}

QString TDeviceFolder::CheckReady() const
{
    // Tested from the most basic cause on, since a missing folder would also fail the write test.
    if (m_root.isEmpty())
        return QStringLiteral("Cihaz dizini ayarlanmamış");
    const QFileInfo info(m_root);
    if (!info.isDir())
        return QStringLiteral("Cihaz dizini bulunamadı: ") + m_root;
    if (!info.isWritable())
        return QStringLiteral("Cihaz dizinine yazılamıyor: ") + m_root;
    return QString();
}

bool TDeviceFolder::BeforeChunk(qint64, const std::atomic_bool&) { return true; }

}  // namespace zd
