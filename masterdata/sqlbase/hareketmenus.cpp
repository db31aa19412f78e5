#include "masterdata/sqlbase/hareketmenus.h"

#include "framework/commands/commander.h"
#include "framework/zdmain/zdmain.h"

#include <QMenu>

namespace zd {

void AddCommandGroupMenus(QMenu& menu, const QList<std::pair<QString, QString>>& groups)
{
    auto* main = qobject_cast<TzdMainForm*>(MainForm());
    for (const auto& [caption, group] : groups) {
        QMenu* sub = menu.addMenu(caption);
        if (main && main->PopupCommander())
            main->PopupCommander()->CreatedxBarPopupMenuGroup(sub, group);
    }
}

}  // namespace zd
