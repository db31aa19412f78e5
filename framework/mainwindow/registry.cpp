/*
 * Maps registry key paths to groups of one native per-user settings store and opens that store at
 * the group.
 */
#include "framework/mainwindow/registry.h"

namespace zd {

QString RegistryGroup(const QString& key)
{
    // Either slash separates and empty parts vanish, so a leading or doubled backslash does not
    // matter.
    QStringList parts = QString(key).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() >= 1 && parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    if (parts.size() >= 1 && parts.first().compare(QLatin1String("Zandrel"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    return parts.join(QLatin1Char('/'));
}

std::unique_ptr<QSettings> OpenRegistryKey(const QString& key)
{
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                QStringLiteral("Zandrel"), QStringLiteral("Zandrel"));
    const QString group = RegistryGroup(key);
    // A key of only the two prefixes leaves the settings at their root.
    if (!group.isEmpty())
        settings->beginGroup(group);
    return settings;
}

}  // namespace zd
