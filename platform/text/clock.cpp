/*
 * Returns the time set by SetFixed while that is valid, otherwise the system time; one mutex
 * guards the shared value.
 */
#include "platform/text/clock.h"

#include <mutex>

namespace zd {

namespace {
std::mutex g_clockMutex;
QDateTime g_fixedNow;
} // namespace

QDateTime Clock::Now()
{
    {
        std::lock_guard lock(g_clockMutex);
        if (g_fixedNow.isValid())
            return g_fixedNow;
    }
    return QDateTime::currentDateTime();
}

void Clock::SetFixed(const QDateTime& now)
{
    std::lock_guard lock(g_clockMutex);
    g_fixedNow = now;
}

} // namespace zd
