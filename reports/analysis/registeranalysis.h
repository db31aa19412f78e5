#pragma once

namespace zd {

// The script dialog of the routine library and the built-in analyses the lists, the
// invoice editor and the main window call. Called by RegisterReports.
void RegisterAnalysis();

}  // namespace zd
