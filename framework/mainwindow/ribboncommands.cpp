/*
 * Turns a table of command rows into ribbon tabs, groups and actions. Rows are taken in order, and
 * tabs and groups are found again by caption, so rows of one group need not stand together. The
 * caller's callbacks decide what each row puts into its group.
 */
#include "framework/mainwindow/ribboncommands.h"

#include "platform/ui/ribbon.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace zd {

QAction* NewRibbonAction(QWidget* owner, const RibbonCommand& command)
{
    auto* action = new QAction(command.caption, owner);
    action->setObjectName(command.action);
    action->setToolTip(command.caption);
    action->setData(command.tag);
    if (!command.submenu.isEmpty()) {
        // QAction::setMenu does not take ownership, so the menu gets the owner as its parent.
        auto* menu = new QMenu(owner);
        for (const RibbonSubEntry& entry : command.submenu)
            menu->addAction(entry.caption)->setData(entry.tag);
        action->setMenu(menu);
    }
    return action;
}

void BuildRibbonFromTable(TRibbon& ribbon, const QList<RibbonCommand>& table,
                          const std::function<QAction*(const RibbonCommand&)>& actionFor,
                          const std::function<QWidget*(const RibbonCommand&)>& controlFor)
{
    for (const RibbonCommand& command : table) {
        TRibbonTab* tab = ribbon.TabByCaption(command.tab);
        if (!tab)
            tab = ribbon.AddTab(command.tab);
        TRibbonGroup* group = tab->GroupByCaption(command.group);
        if (!group)
            group = tab->AddGroup(command.group);
        // An empty controlFor or a null result falls through to the action; a control ends the
        // row, so its beginGroup is not used.
        if (QWidget* control = controlFor ? controlFor(command) : nullptr) {
            group->SetControl(control);
            continue;
        }
        if (command.beginGroup)
            group->AddSeparator();
        group->AddAction(actionFor(command));
    }
}

}  // namespace zd
