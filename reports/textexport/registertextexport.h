#pragma once

namespace zd {

// The template export dialog in the form-class registry, the stock list export among the
// operations.
void RegisterTextExport();

}  // namespace zd
