#pragma once

#include <QString>
#include <utility>
#include <QList>

class QMenu;

namespace zd {

// Sub-menus of the menu, each listing one of the main window's command groups:
// (caption, group name) pairs. Without the office main window they stay empty.
void AddCommandGroupMenus(QMenu& menu, const QList<std::pair<QString, QString>>& groups);
// The commands of one command group straight into the menu.
void AddCommandGroup(QMenu& menu, const QString& group);

}  // namespace zd
