#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>

namespace zd {

// A timer on the program's clock (zd::Clock): while enabled it fires every Interval ms of
// that clock. A real timer calls Check when the time should be due; a test moves the
// clock and calls Check itself.
class ClockTimer : public QObject {
    Q_OBJECT
public:
    explicit ClockTimer(int intervalMs, QObject* parent = nullptr);

    int Interval() const { return FInterval; }
    bool Enabled() const { return FEnabled; }
    // Switching on counts the interval from the clock's now.
    void SetEnabled(bool enabled);
    QDateTime Due() const { return FDue; }

    // Fires OnTimer when the clock has reached the due time; else waits on.
    void Check();

    std::function<void()> OnTimer;

private:
    void Arm();

    int FInterval;
    bool FEnabled = false;
    QDateTime FDue;
    QTimer FTimer;
};

}  // namespace zd
