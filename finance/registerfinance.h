#pragma once

namespace zd {

// The finance windows and routines into the form-class registry and the hook tables.
void RegisterFinance();

}  // namespace zd
