#pragma once

namespace zd {

// The routine library made at program load, the script-form and template runners, the
// template runner of the form root's "Şablon Çalıştır" and its window class. Called by
// RegisterReports.
void RegisterScripting();

}  // namespace zd
