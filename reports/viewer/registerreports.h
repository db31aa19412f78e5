#pragma once

namespace zd {

// The report system's register function: fills the hooks its windows answer (the report
// viewer of in-window previews). The program's main() calls it before the start.
void RegisterReports();

}  // namespace zd
