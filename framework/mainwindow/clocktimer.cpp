#include "framework/mainwindow/clocktimer.h"

#include "platform/text/clock.h"

namespace zd {

ClockTimer::ClockTimer(int intervalMs, QObject* parent)
    : QObject(parent), FInterval(intervalMs)
{
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, &ClockTimer::Check);
}

void ClockTimer::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    if (!enabled) {
        FTimer.stop();
        return;
    }
    FDue = Clock::Now().addMSecs(FInterval);
    Arm();
}

void ClockTimer::Check()
{
    if (!FEnabled)
        return;
    if (Clock::Now() < FDue) {
        Arm();
        return;
    }
    FDue = FDue.addMSecs(FInterval);
    Arm();
    if (OnTimer)
        OnTimer();  // may switch the timer off or free its owner
}

void ClockTimer::Arm()
{
    // A clock held still by a test would make a zero wait spin.
    const qint64 wait = Clock::Now().msecsTo(FDue);
    FTimer.start(int(qBound<qint64>(1, wait, qint64(FInterval))));
}

}  // namespace zd
