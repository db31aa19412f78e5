/*
 * Pins which texts the number readers accept and what they give for the others. Blanks around a
 * number are allowed, but trailing text, grouping and values out of range are refused as a whole,
 * never read in part. Refusals are recognised by a default that differs from the value a lenient
 * reader would give.
 */
#include "platform/text/numbertext.h"

#include <gtest/gtest.h>

namespace {

TEST(StrToIntDef, ReadsIntegersAndGivesTheDefaultOtherwise)
{
    // -2147483647 - 1 spells the smallest int, because 2147483648 alone does not fit an int
    // literal. One above the largest int gives the default, without wrapping or clamping.
    const std::pair<const char*, int> cases[] = {
        {"42", 42}, {"  -17 ", -17}, {"+8", 8}, {"0", 0},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", -1}, {"", -1}, {"   ", -1}, {"abc", -1}, {"12abc", -1},
        {"1.5", -1}, {"1,5", -1}, {"-", -1}, {"1 2", -1}, {"0x10", -1},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(zd::StrToIntDef(QString::fromLatin1(text), -1), expected) << '"' << text << '"';
}

TEST(StrToInt64Def, ReadsTheWholeRange)
{
    EXPECT_EQ(zd::StrToInt64Def("9223372036854775807", 0), Q_INT64_C(9223372036854775807));
    EXPECT_EQ(zd::StrToInt64Def("-9223372036854775808", 0), std::numeric_limits<qint64>::min());
    // One step past either end of the range gives the default 7.
    EXPECT_EQ(zd::StrToInt64Def("9223372036854775808", 7), 7);
    EXPECT_EQ(zd::StrToInt64Def("-9223372036854775809", 7), 7);
    EXPECT_EQ(zd::StrToInt64Def("x", 7), 7);
}

// With ok false, value is a filler that is not compared.
struct FloatCase {
    const char* text;
    char separator;
    bool ok;
    double value;
};

TEST(StrToFloatDef, ReadsWithTheGivenSeparatorOnly)
{
    const FloatCase cases[] = {
        {"1.5", '.', true, 1.5},
        {" -1234.25 ", '.', true, -1234.25},
        {"+3", '.', true, 3},
        {".5", '.', true, 0.5},
        {"5.", '.', true, 5},
        {"1e3", '.', true, 1000},
        {"2.5E-2", '.', true, 0.025},
        {"1,5", ',', true, 1.5},
        {"1,5", '.', false, 0},   // a comma where a point is expected
        {"1.5", ',', false, 0},
        {"1.234,5", ',', false, 0},
        {"", '.', false, 0},
        {"abc", '.', false, 0},
        {"1.2.3", '.', false, 0},
        {".", '.', false, 0},
        {"1e", '.', false, 0},
        {"nan", '.', false, 0},
        {"inf", '.', false, 0},
        {"1e999", '.', false, 0},
        {"12 TL", '.', false, 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const QChar separator = QLatin1Char(c.separator);
        // No row expects -99, so a write to the output on failure shows up.
        double value = -99;
        EXPECT_EQ(zd::TryStrToFloat(text, &value, separator), c.ok) << '"' << c.text << '"';
        if (c.ok)
            EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
        else
            EXPECT_EQ(value, -99) << "untouched on failure: \"" << c.text << '"';
        EXPECT_DOUBLE_EQ(zd::StrToFloatDef(text, -7.5, separator), c.ok ? c.value : -7.5) << '"' << c.text << '"';
    }
}

} // namespace
