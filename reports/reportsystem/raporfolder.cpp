#include "reports/reportsystem/raporfolder.h"

#include "framework/commands/commander.h"
#include "platform/text/turkish.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace zd {

namespace {

constexpr int GroupImage = 15;
constexpr int ReportImage = 40;

// A Linux listing has no order of its own; the menu shows the entries by name.
QFileInfoList SortedEntries(const QDir& dir, QDir::Filters filters, const QStringList& patterns = {})
{
    QFileInfoList entries = dir.entryInfoList(patterns, filters | QDir::NoDotAndDotDot | QDir::Hidden);
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return TurkishFold(a.fileName()) < TurkishFold(b.fileName());
    });
    return entries;
}

// above: the real paths of the folders being walked, so that a link back up the tree is
// not followed for ever.
void Walk(const QString& folder, TGroupArray& groups, TCommandArray& commands, int& tag, QSet<QString>& above)
{
    const QDir dir(folder);
    const QString real = QFileInfo(folder).canonicalFilePath();
    above.insert(real);
    for (const QFileInfo& sub : SortedEntries(dir, QDir::Dirs)) {
        if (sub.fileName().startsWith(u'.') || above.contains(sub.canonicalFilePath()))
            continue;
        PCommandGroup group = groups.AddGroup(sub.fileName(), GroupImage, QString(), true);
        Walk(sub.filePath(), group->Groups, group->Commands, tag, above);
    }
    for (const QFileInfo& file : SortedEntries(dir, QDir::Files, {QStringLiteral("*.zdr")}))
        commands.AddCommand(QString(), file.completeBaseName(), tag++, ReportImage, file.filePath());
    above.remove(real);
}

}  // namespace

void ReadRaporFolderInto(TCommander& menu, const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return;
    int tag = 0;
    QSet<QString> above;
    Walk(folder, menu, menu.Commands(), tag, above);
}

}  // namespace zd
