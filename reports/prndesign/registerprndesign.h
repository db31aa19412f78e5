#pragma once

namespace zd {

// The print designs dialog in the form-class registry and among the operations.
void RegisterPrnDesign();

}  // namespace zd
