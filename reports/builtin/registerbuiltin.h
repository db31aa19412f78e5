#pragma once

namespace zd {

// The built-in reports windows in the form-class registry ("Raporlar").
void RegisterBuiltinReports();

}  // namespace zd
