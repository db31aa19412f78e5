#pragma once

namespace zd {

// The main menu commands of handheld/output, one registration per feature.
void RegisterOutputMenuCommands();

} // namespace zd
