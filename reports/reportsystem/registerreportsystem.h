#pragma once

namespace zd {

// The report-system window for the main window's "ZEPO" command.
void RegisterReportSystem();

}  // namespace zd
