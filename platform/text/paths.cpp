/*
 * Finds the program's folder and resolves stored file names inside it on a file system that tells
 * upper from lower case. Paths are first brought to "/" separators, then followed one folder level
 * at a time, taking the spelling found on disk at each level. A separate function reduces a name
 * from outside to one that can be used for a file.
 */
#include "platform/text/paths.h"

#include "platform/text/turkish.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zd {

namespace {

QString WithoutTrailingSeparator(QString path)
{
    // The size check keeps the root folder "/" from becoming an empty path.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// The entry of the folder whose name equals `name` ignoring ASCII case; the exact name wins.
QString FindEntryIgnoringCase(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (dir.exists(name))
        return name;
    // Sorting by name makes the choice repeatable when several entries differ only in case.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                              QDir::Name);
    for (const QString& entry : entries) {
        if (AsciiSameText(entry, name))
            return entry;
    }
    return QString();
}

} // namespace

QString ProgramFolder()
{
    const QString home = qEnvironmentVariable("ZANDREL_HOME");
    if (!home.isEmpty())
        return WithoutTrailingSeparator(QDir::cleanPath(FromStoredPath(home)));
    // applicationDirPath needs an application object. Before one exists, the target of the
    // process's own executable link gives the folder.
    if (QCoreApplication::instance())
        return WithoutTrailingSeparator(QCoreApplication::applicationDirPath());
    return WithoutTrailingSeparator(QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath());
}

QString FromStoredPath(const QString& path)
{
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

QString WithTrailingSeparator(const QString& path)
{
    // An empty setting stays empty rather than turning into the root folder.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path;
    return path + QLatin1Char('/');
}

QString FindFileIgnoringCase(const QString& folder, const QString& name)
{
    // Skipping empty parts makes a leading or doubled separator harmless: "\Data\\a.db" gives
    // "Data" and "a.db". An empty name has no parts and returns the folder itself.
    const QStringList parts = FromStoredPath(name).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = WithoutTrailingSeparator(FromStoredPath(folder));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString entry = FindEntryIgnoringCase(current, parts[i]);
        // Nothing below a missing level can exist, so the rest keeps the caller's spelling. With
        // only "reports" on disk, "Reports/New/a.txt" becomes "reports/New/a.txt" under the
        // folder.
        if (entry.isEmpty())
            return WithTrailingSeparator(current) + parts.mid(i).join(QLatin1Char('/'));
        current = WithTrailingSeparator(current) + entry;
    }
    return current;
}

QString ProgramFilePath(const QString& name)
{
    return FindFileIgnoringCase(ProgramFolder(), name);
}

QString CleanFileName(const QString& name)
{
    static const QString reserved = QStringLiteral("<>:\"/\\|?*");
    // The text after the last separator is empty when the name ends in one, which leads to the
    // fallback name at the end.
    const QString lastPart = FromStoredPath(name).section(QLatin1Char('/'), -1);
    QString cleaned;
    for (const QChar c : lastPart) {
        // This runs before the trimming below, so dots uncovered here are still removed:
        // ":..a?.txt" becomes "..a.txt" and then "a.txt".
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control || reserved.contains(c))
            continue;
        cleaned.append(c);
    }
    // Leading dots would hide the file or climb ("..") and trailing dots and blanks are lost on other systems.
    while (!cleaned.isEmpty() && (cleaned.front() == QLatin1Char('.') || cleaned.front().isSpace()))
        cleaned.remove(0, 1);
    while (!cleaned.isEmpty() && (cleaned.back() == QLatin1Char('.') || cleaned.back().isSpace()))
        cleaned.chop(1);
    return cleaned.isEmpty() ? QStringLiteral("dosya") : cleaned;
}

} // namespace zd
