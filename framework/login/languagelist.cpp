/*
 * Lists the language files of the program's LANG folder and turns a stored file name into a list
 * position or a path. The entry for the built-in texts has an empty value and must stay first,
 * because LanguageIndex() relies on it.
 */
#include "framework/login/languagelist.h"

#include "platform/text/paths.h"
#include "platform/text/turkish.h"

#include <QDir>
#include <QFileInfo>

namespace zd {

QString LanguageFolder()
{
    const QString folder = ProgramFilePath(QStringLiteral("LANG"));
    QDir().mkpath(folder);
    return folder;
}

QList<TcxImageComboBoxItem> LanguageItems()
{
    QList<TcxImageComboBoxItem> items{{QStringLiteral("Orjinal"), QString(), -1}};
    const QFileInfoList files = QDir(LanguageFolder()).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        // Only the last extension counts: "a.b.lng" is listed as "a.b".
        if (file.suffix().compare(QLatin1String("lng"), Qt::CaseInsensitive) == 0)
            items.append({file.completeBaseName(), file.fileName(), -1});
    }
    return items;
}

int LanguageIndex(const QList<TcxImageComboBoxItem>& items, const QString& dil)
{
    // Skips item 0, which is no file and doubles as the answer when no name matches.
    for (qsizetype i = 1; i < items.size(); ++i) {
        if (AsciiSameText(items[i].Value.toString(), dil))
            return int(i);
    }
    return 0;
}

QString LanguageFilePath(const QString& fileName)
{
    return fileName.isEmpty() ? QString() : FindFileIgnoringCase(LanguageFolder(), CleanFileName(fileName));
}

}  // namespace zd
