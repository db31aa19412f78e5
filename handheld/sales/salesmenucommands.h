#pragma once

namespace zd {

// The steps of handheld/sales in the main menu's flows: the currency dialog 10043 and the
// document entry dialog 10004 with its opening and its save; and the main menu's new-document
// commands (10283, 32805, 32811, 32821, 32807, 32808, 32809, 32813, 32814 and 32837).
void RegisterSalesMenuCommands();

} // namespace zd
