#pragma once

namespace zd {

// The commands and hooks of handheld/output, one registration per feature.
void RegisterOutputMenuCommands();

} // namespace zd
