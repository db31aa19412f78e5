#pragma once

namespace zd {

// Registers the finance windows and fills the hooks their routines answer.
void RegisterFinance();

}  // namespace zd
