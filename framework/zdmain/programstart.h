#pragma once

#include "framework/zdmain/main.h"

#include <memory>

class QApplication;

namespace zd {

// The start of the office program: the main window (which reads the options, the log and
// the language file and creates the data module), the start-up window and its steps, and
// the program login. The main window, not yet shown; none when the login was cancelled.
std::unique_ptr<TMainForm> StartProgram();

// StartProgram, then the main window shown and the message loop; the exit code. A
// cancelled login ends the program at once.
int RunProgram(QApplication& application);

}  // namespace zd
