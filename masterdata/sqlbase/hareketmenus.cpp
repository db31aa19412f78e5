/*
 * Fills popup menus from the main window's command groups; the version taking pairs adds one
 * sub-menu per pair and passes it on to the single-group version.
 */
#include "masterdata/sqlbase/hareketmenus.h"

#include "framework/commands/commander.h"
#include "framework/zdmain/zdmain.h"

#include <QMenu>

namespace zd {

void AddCommandGroupMenus(QMenu& menu, const QList<std::pair<QString, QString>>& groups)
{
    for (const auto& [caption, group] : groups)
        AddCommandGroup(*menu.addMenu(caption), group);
}

void AddCommandGroup(QMenu& menu, const QString& group)
{
    // The cast gives null both when there is no main window and when it is of another class;
    // either way the menu is left as it was.
    auto* main = qobject_cast<TzdMainForm*>(MainForm());
    if (main && main->PopupCommander())
        main->PopupCommander()->CreatedxBarPopupMenuGroup(&menu, group);
}

}  // namespace zd
