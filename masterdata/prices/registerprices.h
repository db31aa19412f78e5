#pragma once

namespace zd {

// The price protocol list and editor, and the main window's two protocol commands.
void RegisterPrices();

}  // namespace zd
