#pragma once

namespace zd {

// Lets the main window keep the data module's shared report in the preview of the report
// viewer in front (its attach and detach hooks).
void InstallSharedReportHooks();

}  // namespace zd
