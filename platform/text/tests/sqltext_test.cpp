/*
 * Pins the SQL text built from values: numbers as literals, numbers as bound values, quoted
 * strings and LIKE patterns. The number tests tie the two forms together, since FloatToSQLValue
 * must equal the text of FloatToSQLText read back as a double. The string tests fix how quotes and
 * wildcards are escaped and that a NUL is refused with SqlTextError.
 */
#include "platform/text/sqltext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

struct SqlNumberCase {
    double value;
    int decimals;
    const char* expected;
};

TEST(FloatToSQLText, WritesPointDecimalsWithoutGroupingOrExponent)
{
    // Rounding follows the decimal digits one would write for the double, not its exact binary
    // value, which is also why -1.5e25 ends in zeros although no double holds it exactly. A
    // negative count of decimals works as 0.
    const SqlNumberCase cases[] = {
        {1234.5, 8, "1234.50000000"},
        {1234.5, 4, "1234.5000"},
        {-1234.5, 4, "-1234.5000"},
        {0, 4, "0.0000"},
        {0, 0, "0"},
        {12.345, 2, "12.35"},       // binary 12.3449999... still rounds up
        {-12.345, 2, "-12.35"},     // half away from zero
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.125, 2, "0.13"},
        {9.99995, 4, "10.0000"},    // carry through every digit
        {0.00004, 4, "0.0000"},
        {-0.00004, 4, "0.0000"},    // no "-0"
        {1.23456789012, 8, "1.23456789"},
        {1e20, 2, "100000000000000000000.00"},
        {-1.5e25, 0, "-15000000000000000000000000"},
        {1e-10, 8, "0.00000000"},
        {123456789.123, 3, "123456789.123"},
        {5, -1, "5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zd::FloatToSQLText(c.value, c.decimals), QString::fromLatin1(c.expected))
            << c.value << " with " << c.decimals << " decimals";
}

// A bound value must equal the literal the statement text would have held.
TEST(FloatToSQLValue, EqualsTheTextReadBack)
{
    const std::pair<double, int> cases[] = {
        {1234.5, 8},   {12.345, 2},   {-12.345, 2},  {0.1 + 0.2, 8},   {1.0 / 3, 8}, {2.675, 2},
        {-0.0, 8},     {1e-9, 8},     {1e-10, 8},    {9.99995, 4},     {1e20, 2},    {-1.5e25, 0},
        {123456789.123456789, 8},     {5, -1},       {0.00004, 4},     {1e300, 8},   {4.35, 8},
    };
    for (const auto& [value, decimals] : cases) {
        // The text is the reference, so the comparison is exact and not merely near. Zero compares
        // equal to -0.0, so the sign of a zero is not checked here.
        const double expected = zd::FloatToSQLText(value, decimals).toDouble();
        EXPECT_EQ(zd::FloatToSQLValue(value, decimals), expected) << value << " with " << decimals << " decimals";
    }
    // Gives the number for the "0" that the text function writes for such values.
    EXPECT_EQ(zd::FloatToSQLValue(std::numeric_limits<double>::quiet_NaN(), 2), 0);
    EXPECT_EQ(zd::FloatToSQLValue(-std::numeric_limits<double>::infinity(), 2), 0);
}

// Amounts as the program computes them: sums, products and quotients of a few decimals,
// whole steps of a decimal place and their neighbours a rounding error away.
TEST(FloatToSQLValue, EqualsTheTextReadBackOverComputedAmounts)
{
    // The fixed seed repeats the same amounts on each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937_64 random(20261219);
    std::uniform_int_distribution<qint64> cents(-99999999, 99999999);
    std::uniform_int_distribution<int> places(0, 10);
    for (int i = 0; i < 20000; ++i) {
        const int decimals = places(random);
        // Gives a step from 1 down to 1e-10, chosen apart from the decimals asked for, so values
        // often have more places than the text keeps.
        const double step = std::pow(10.0, -std::uniform_int_distribution<int>(0, 10)(random));
        double value = double(cents(random)) * step;
        if (i % 3 == 1) value = value * 1.18 / 3;
        // Moves to the very next double, upwards for odd i and downwards for even: i = 2 goes
        // down, i = 5 goes up. This lands just beside a rounding border.
        if (i % 3 == 2) value = std::nextafter(value, i % 2 ? 1e300 : -1e300);
        const double expected = zd::FloatToSQLText(value, decimals).toDouble();
        // ASSERT stops at the first mismatch, which keeps a broken rounding from printing
        // thousands of failures.
        ASSERT_EQ(zd::FloatToSQLValue(value, decimals), expected) << value << " with " << decimals << " decimals";
    }
}

TEST(FloatToSQLText, NonFiniteValuesGiveZero)
{
    // The answer is a bare "0", without the decimals asked for.
    EXPECT_EQ(zd::FloatToSQLText(std::numeric_limits<double>::quiet_NaN(), 2), "0");
    EXPECT_EQ(zd::FloatToSQLText(std::numeric_limits<double>::infinity(), 2), "0");
    EXPECT_EQ(zd::FloatToSQLText(-std::numeric_limits<double>::infinity(), 8), "0");
}

TEST(QuotedStr, DoublesInnerQuotes)
{
    // Each inner quote is doubled and one is put at either end, so a lone quote becomes four. A
    // pair already doubled is doubled again, because the input is plain text and not SQL.
    const std::pair<QString, QString> cases[] = {
        {"O'Neil", "'O''Neil'"},
        {"", "''"},
        {"'", "''''"},
        {"a''b", "'a''''b'"},
        {"x'; DROP TABLE T; --", "'x''; DROP TABLE T; --'"},
        {QString::fromUtf8("Çağrı"), QString::fromUtf8("'Çağrı'")},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(zd::QuotedStr(text), expected) << text.toStdString();
}

TEST(QuotedStr, RefusesATextHoldingNulNamingTheField)
{
    const QChar nul(u'\0');
    // An empty field name selects the wording that speaks of the text alone.
    const struct {
        QString text;
        QString field;
        const char* message;
    } cases[] = {
        {QStringLiteral("ab") + nul + QStringLiteral("cd"), QStringLiteral("AD"),
         "Geçersiz karakter: \"AD\" alanının değerinde NUL (#0) karakteri var"},
        {QString(nul), QString(), "Geçersiz karakter: metinde NUL (#0) karakteri var"},
        {QStringLiteral("x'") + nul, QStringLiteral("FIRMAKODU"),
         "Geçersiz karakter: \"FIRMAKODU\" alanının değerinde NUL (#0) karakteri var"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zd::SqlTextRefusal(c.text, c.field), QString::fromUtf8(c.message));
        try {
            zd::QuotedStr(c.text, c.field);
            // Reached only if QuotedStr returns, which would mean that the NUL was let through.
            ADD_FAILURE() << c.message;
        } catch (const zd::SqlTextError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
    }
    // Other control characters are text like any other.
    EXPECT_EQ(zd::QuotedStr(QStringLiteral("a\tb\r\nc"), QStringLiteral("AD")), QStringLiteral("'a\tb\r\nc'"));
    // An empty refusal means that the text is accepted.
    EXPECT_TRUE(zd::SqlTextRefusal(QStringLiteral("a\x01")).isEmpty());
}

TEST(QuotedLikePattern, EveryWildcardOfEveryServerIsTakenLiterally)
{
    using zd::LikeMatch;
    // "!" goes before %, _, [ and itself; "]" needs none once its opening bracket is literal. The
    // % signs added for the match kind stay bare, so "%" with Contains gives %!%%. Quotes are
    // still doubled, and an empty text gives %%, which matches any string.
    const struct {
        const char* text;
        LikeMatch match;
        const char* expected;
    } cases[] = {
        {"abc", LikeMatch::StartsWith, "'abc%' ESCAPE '!'"},
        {"abc", LikeMatch::EndsWith, "'%abc' ESCAPE '!'"},
        {"abc", LikeMatch::Contains, "'%abc%' ESCAPE '!'"},
        {"%", LikeMatch::Contains, "'%!%%' ESCAPE '!'"},
        {"_", LikeMatch::Contains, "'%!_%' ESCAPE '!'"},
        {"100%", LikeMatch::StartsWith, "'100!%%' ESCAPE '!'"},
        {"A_B", LikeMatch::EndsWith, "'%A!_B' ESCAPE '!'"},
        {"[a-z]", LikeMatch::Contains, "'%![a-z]%' ESCAPE '!'"},
        {"ab!c", LikeMatch::Contains, "'%ab!!c%' ESCAPE '!'"},
        {"O'Neil", LikeMatch::StartsWith, "'O''Neil%' ESCAPE '!'"},
        {"", LikeMatch::Contains, "'%%' ESCAPE '!'"},
        {"Şişli", LikeMatch::Contains, "'%Şişli%' ESCAPE '!'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zd::QuotedLikePattern(QString::fromUtf8(c.text), c.match), QString::fromUtf8(c.expected)) << c.text;
    EXPECT_THROW(zd::QuotedLikePattern(QStringLiteral("a") + QChar(u'\0'), LikeMatch::Contains), zd::SqlTextError);
}

} // namespace
