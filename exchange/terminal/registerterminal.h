#pragma once

namespace zd {

// The office side of the route exchange: the salesman and route windows by class name and
// the preparation of the shared handheld file behind the main window's "Veri Hazırla".
void RegisterTerminal();

}  // namespace zd
