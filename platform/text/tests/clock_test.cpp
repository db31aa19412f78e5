/*
 * Checks that a fixed time governs both Now and Today, and that setting an invalid QDateTime
 * returns the clock to system time.
 */
#include "platform/text/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, AFixedTimeHoldsUntilCleared)
{
    const QDateTime fixed(QDate(2024, 3, 15), QTime(10, 20, 30));
    zd::Clock::SetFixed(fixed);
    EXPECT_EQ(zd::Clock::Now(), fixed);
    EXPECT_EQ(zd::Clock::Today(), QDate(2024, 3, 15));

    zd::Clock::SetFixed(QDateTime());
    // Readings on both sides bracket Now without assuming an exact time.
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = zd::Clock::Now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentDateTime());
}

} // namespace
