#pragma once

namespace zd {

// The commands of handheld/output: its online dialogs register themselves here.
void RegisterOutputMenuCommands();

} // namespace zd
