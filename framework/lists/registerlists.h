#pragma once

namespace zd {

// Fills the main window's hooks the list windows serve: the module of a hosted list, its
// refresh after a company change, its current row for the pickers, and the audit-log
// viewers. Called once by the office program before its main window is created.
void RegisterLists();

}  // namespace zd
