#pragma once

namespace zd {

// The cash library's windows by class name and its routines in the operation hooks.
void RegisterCash();

}  // namespace zd
