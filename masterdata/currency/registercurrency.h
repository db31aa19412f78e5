#pragma once

namespace zd {

// The currency and daily-rate windows by class name, and the hook that opens a day's rates.
void RegisterCurrency();

}  // namespace zd
