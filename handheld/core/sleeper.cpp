/*
 * Keeps one replaceable pause function for the whole program: HandheldSleep calls it if one is
 * set, otherwise it blocks the thread for positive times.
 */
#include "handheld/core/sleeper.h"

#include <chrono>
#include <thread>

namespace zd {

namespace {

CSleepFunction& Sleeper()
{
    static CSleepFunction sleeper;
    return sleeper;
}

} // namespace

void HandheldSleep(int milliseconds)
{
    if (Sleeper())
        Sleeper()(milliseconds);
    else if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SetHandheldSleeper(CSleepFunction sleeper)
{
    Sleeper() = std::move(sleeper);
}

} // namespace zd
