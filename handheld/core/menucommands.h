#pragma once

#include <QHash>
#include <functional>

class QWidget;

namespace zd {

// What a main menu command does; `parent` is the menu dialog.
using CMenuCommand = std::function<void(QWidget* parent)>;

// The main menu's commands by id, filled by one Register…MenuCommands function per library;
// a menu item whose command is not in it is disabled.
QHash<int, CMenuCommand>& MenuCommands();

// Runs the command, if it has a handler, inside the one boundary every command runs in: an
// error is shown (a database error has been already) and the menu stays. False when it failed.
bool RunMenuCommand(int command, QWidget* parent);

// The commands of handheld/core: 2152 "Döviz Kurları", 32820 "Müşteriler", 2151 "Geçmiş Bakiye
// Hareketleri", 32835 "Yeni Cari Kart", 2140 "Ziyaret", 32823 "Ziyaretler", 2147 "Harcama", 32797
// "Harcama Raporları"; and the route, customer, customer picker and shelf-check steps.
void RegisterCoreMenuCommands();

} // namespace zd
