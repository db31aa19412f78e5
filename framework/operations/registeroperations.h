#pragma once

namespace zd {

// The operations library's register function: binds the device transfer at program load and
// fills the command-list routines the main window's commands call. main() calls it once.
void RegisterOperations();

}  // namespace zd
