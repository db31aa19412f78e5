#pragma once

#include <QList>
#include <QString>
#include <functional>

class QAction;
class QObject;
class QWidget;

namespace zd {

class TRibbon;

// An entry of a command's drop-down: its caption and the tag its handler chooses by.
struct RibbonSubEntry {
    QString caption;
    int tag = 0;
};

// One command of a main window's ribbon in display order. A command standing in two
// groups is one action; the first row names its caption and picture. The picture number
// indexes both the small and the large command pictures.
struct RibbonCommand {
    QString tab;
    QString group;
    QString action;  // the action's object name
    QString caption;
    int image = -1;
    int tag = 0;  // the handler's tag
    QList<RibbonSubEntry> submenu;
    bool beginGroup = false;  // a group line before the command
};

// A new action for the command, owned by owner: its caption and hint, the tag as its data,
// the drop-down of its entries (each entry's data its tag).
QAction* NewRibbonAction(QWidget* owner, const RibbonCommand& command);

// Lays the table out on the ribbon, making each tab and group when first named. A command
// whose control controlFor gives fills its group; otherwise actionFor gives its action.
void BuildRibbonFromTable(TRibbon& ribbon, const QList<RibbonCommand>& table,
                          const std::function<QAction*(const RibbonCommand&)>& actionFor,
                          const std::function<QWidget*(const RibbonCommand&)>& controlFor = {});

}  // namespace zd
