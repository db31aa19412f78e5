#pragma once

#include "framework/mainwindow/ribboncommands.h"

#include <QList>
#include <QString>

namespace zd {

// The action name of the group the skin gallery fills.
inline const QString kSkinGalleryAction = QStringLiteral("SkinGallery");

// The office program's ribbon: every tab, group and command in order.
QList<RibbonCommand> ZdRibbonTable();
// The van-sales edition's ribbon: the office program's with its renames and additions.
QList<RibbonCommand> ZandrelRibbonTable();

}  // namespace zd
