#pragma once

namespace zd {

// The main menu commands of handheld/sales; apps/lumak's main() calls it once at start.
void RegisterSalesMenuCommands();

} // namespace zd
