#pragma once

namespace zd {

// The print settings dialog 10013 after every saved document.
void RegisterPrintCommands();

} // namespace zd
