#pragma once

#include <QDateTime>

namespace zd {

// "Now" for the whole suite; tests fix it.
class Clock {
public:
    static QDateTime Now();
    static QDate Today() { return Now().date(); }
    static void SetFixed(const QDateTime& now); // an invalid value returns to the real clock
};

} // namespace zd
