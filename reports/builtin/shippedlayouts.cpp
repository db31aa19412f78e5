/*
 * Finds the shipped layouts and the report folder, and fills the report folder with the layouts it
 * lacks. The copy runs in name order and goes on after a failed file, so the returned names and an
 * error can come back together.
 */
#include "reports/builtin/shippedlayouts.h"

#include "framework/core/appoptions.h"
#include "platform/text/inifile.h"
#include "platform/text/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zd {

QString ShippedLayoutFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/layouts");
}

QString ReportFolderOfOptions()
{
    const IniFile options(OptionsFileName());
    return FromStoredPath(
        options.ReadString(QStringLiteral("GENEL"), QStringLiteral("RAPORDIZINI"), ProgramFilePath(QStringLiteral("RAPOR"))));
}

QStringList CopyShippedLayouts(const QString& shippedFolder, const QString& reportFolder, QString* error)
{
    QStringList copied;
    const QFileInfoList shipped = QDir(shippedFolder).entryInfoList({QStringLiteral("*.fr3"), QStringLiteral("*.FR3")},
                                                                    QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (shipped.isEmpty())
        return copied;
    // An empty shipped folder has returned by now, so it creates no report folder.
    if (!QDir().mkpath(reportFolder)) {
        if (error)
            *error = QStringLiteral("Rapor klasörü oluşturulamadı: ") + reportFolder;
        return copied;
    }
    for (const QFileInfo& layout : shipped) {
        const QString target = FindFileIgnoringCase(reportFolder, layout.fileName());
        if (QFileInfo::exists(target))
            continue;
        if (!QFile::copy(layout.filePath(), target)) {
            // A later failure overwrites this text, so the caller reads the last one.
            if (error)
                *error = QStringLiteral("Rapor dosyası kopyalanamadı: ") + target;
            continue;
        }
        // QFile::copy takes over the source's permissions; a read-only shipped file would
        // otherwise leave a layout its owner cannot edit.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        copied << layout.fileName();
    }
    return copied;
}

}  // namespace zd
