#pragma once

namespace zd {

// The finance library's register function: installs what the main windows reach by hook
// or by class name. main() calls it once at start.
void RegisterFinance();

}  // namespace zd
