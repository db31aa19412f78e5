#pragma once

namespace zd {

// The report system's register function: fills the hooks its windows answer (the report
// viewer of in-window previews, the shared report of the viewer in front, the layout
// designer, the script routine library and the template runner). The program's
// main() calls it before the start.
void RegisterReports();

}  // namespace zd
