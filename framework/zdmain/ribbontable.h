#pragma once

#include <QList>
#include <QString>

namespace zd {

// An entry of a command's drop-down: its caption and the tag its handler chooses by.
struct RibbonSubEntry {
    QString caption;
    int tag = 0;
};

// One command of the main window's ribbon in display order. A command standing in two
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
};

// The action name of the group the skin gallery fills.
inline const QString kSkinGalleryAction = QStringLiteral("SkinGallery");

// The office program's ribbon: every tab, group and command in order.
QList<RibbonCommand> ZdRibbonTable();
// The van-sales edition's ribbon: the office program's with its renames and additions.
QList<RibbonCommand> ZandrelRibbonTable();

}  // namespace zd
