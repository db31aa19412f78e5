#pragma once

#include <functional>

class QWidget;

namespace zd {

class CYaziciPort;

// Asks for the printer port and prints on it, then says whether the print went through.
// Nothing happens when the port dialog is not confirmed or its port is left empty; a port that
// does not open is reported by the port and the print still runs (and fails).
void PrintOnChosenPort(QWidget* parent, CYaziciPort& yazici, const std::function<void()>& yazdir);

} // namespace zd
