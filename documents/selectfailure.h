#pragma once

#include <functional>

namespace zd {

// Runs selects made through the data module. After a failing one the data module has shown
// and logged it with its SQL, so nothing more is shown; a failure it did not report gets
// one box here. False after any failure: the caller leaves its lists as they are.
bool RunWindowSelects(const std::function<void()>& selects);

}  // namespace zd
