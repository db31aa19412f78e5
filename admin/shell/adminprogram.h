#pragma once

#include "admin/shell/adminmain.h"

#include <memory>

class QApplication;

namespace zd {

// The administration program's start: the framework's load steps, the main window (which
// loads the options) and the login. The main window, not yet shown; none when the login
// was refused or cancelled.
std::unique_ptr<TmainForm> StartAdminProgram();

// StartAdminProgram, then the main window shown and the message loop; the exit code.
int RunAdminProgram(QApplication& application);

}  // namespace zd
