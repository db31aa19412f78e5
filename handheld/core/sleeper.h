#pragma once

#include <functional>

namespace zd {

// Every pause of the handheld (after each printed text, between online statements) goes
// through here, so that tests replace it and run without waiting.
using CSleepFunction = std::function<void(int milliseconds)>;

void HandheldSleep(int milliseconds);

// An empty function returns to the real pause.
void SetHandheldSleeper(CSleepFunction sleeper);

} // namespace zd
