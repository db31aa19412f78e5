#pragma once

namespace zd {

// The steps of handheld/sales in the main menu's flows: the currency dialog 10043 and the
// document entry dialog 10004, the assigned documents 10034.
void RegisterSalesMenuCommands();

} // namespace zd
