/*
 * Checks the check digit of route barcodes and the search for the next free 13-digit code.
 */
#include "exchange/terminal/routebarcode.h"

#include <gtest/gtest.h>

using namespace zd;

// For "12" the sum is 1·1 + 2·3 = 7, so 3 completes the ten; "13" sums to 10 and gets 0.
TEST(RouteBarcode, CheckDigitWeighsOneAndThreeFromTheLeft)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1", "19"}, {"2", "28"}, {"12", "123"}, {"13", "130"}, {"4006381333931", "40063813339310"}};
    for (const auto& [digits, expected] : cases)
        EXPECT_EQ(AddRouteCheckDigit(QLatin1String(digits)), QLatin1String(expected)) << digits;
}

TEST(RouteBarcode, TheLowestFreeCodesComeInTurnAndTakenOnesAreSkipped)
{
    // Code 28 belongs to counter 2, so the second call moves on to 3.
    QSet<QString> used{QStringLiteral("0000000000028")};
    qint64 counter = 1;
    EXPECT_EQ(NextRouteBarcode(used, counter), QStringLiteral("0000000000019"));
    EXPECT_EQ(NextRouteBarcode(used, counter), QStringLiteral("0000000000037"));
    EXPECT_TRUE(used.contains(QStringLiteral("0000000000037")));
    counter = 13;
    EXPECT_EQ(NextRouteBarcode(used, counter), QStringLiteral("0000000000130"));
    for (const QString& code : used)
        EXPECT_EQ(code.size(), 13);
}
