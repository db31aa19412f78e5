#pragma once

namespace zd {

// The unit picker, which both desktop programs carry.
void RegisterStockPicker();
// Everything of the stock cards the office program offers, the picker included.
void RegisterStock();

}  // namespace zd
