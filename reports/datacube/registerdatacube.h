#pragma once

namespace zd {

// The data cube for the main window's "Veri Küpü" command.
void RegisterDataCube();

}  // namespace zd
