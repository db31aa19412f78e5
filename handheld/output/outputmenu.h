#pragma once

namespace zd {

// The commands and hooks of handheld/output, one register function per feature.
void RegisterOutputMenuCommands();

} // namespace zd
