#pragma once

namespace zd {

// Registers the options dialog, the backup dialog and the connected-users list under the
// class names the main window opens them by.
void RegisterSettingsForms();

}  // namespace zd
