#include "handheld/core/printftext.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

using namespace zd;

namespace {

struct Case {
    const char* pattern;
    QList<CFormatArg> args;
    const char* expected;
};

// What the C library writes for these in its "C" locale.
const Case kCases[] = {
    {"%02d", {7}, "07"},
    {"%02d", {123}, "123"},
    {"%02d", {-5}, "-5"},
    {"%4d", {-12}, " -12"},
    {"%04d", {-12}, "-012"},
    {"%-4d|", {7}, "7   |"},
    {"%d", {qint64(-9223372036854775807LL - 1)}, "-9223372036854775808"},
    {"%.3d", {7}, "007"},
    {"%05.3d", {7}, "  007"},
    {"%10.02f", {1234.5}, "   1234.50"},
    {"%10.02f", {-0.004}, "     -0.00"},
    {"%10.02f", {12345678901.0}, "12345678901.00"},
    {"%8.03f", {3.14159}, "   3.142"},
    {"%08.03f", {-3.14159}, "-003.142"},
    {"%-8.03f|", {2.5}, "2.500   |"},
    {"%.02f", {2.675}, "2.67"}, // the double is 2.67499999...
    {"%.02f", {0.125}, "0.12"}, // an exact half goes to the even digit
    {"%.0f", {2.5}, "2"},
    {"%.4f", {38.123456}, "38.1235"},
    {"%f", {1.5}, "1.500000"},
    {"%.02f", {5}, "5.00"}, // a whole number for %f
    {"%.*f", {3, 1.23456}, "1.235"},
    {"%*d|", {-4, 9}, "9   |"},
    {"%s", {"O'Neil"}, "O'Neil"},
    {"%-7s|", {"ŞEKER"}, "ŞEKER  |"},
    {"%7s", {"İzmir"}, "  İzmir"},
    {"%.3s", {"Çağrı"}, "Çağ"},
    {"Tarih: %02d.%02d.%4d", {7, 3, 2014}, "Tarih: 07.03.2014"},
    {"%d%%", {50}, "50%"},
    {"no conversion", {}, "no conversion"},
};

class HandheldFormatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Whatever the process runs under, a comma-decimal locale must not reach the texts.
        savedLocale = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, "tr_TR.UTF-8");
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, savedLocale.c_str());
        QLocale::setDefault(QLocale::system());
    }
    std::string savedLocale;
};

TEST_F(HandheldFormatTest, WritesAsTheCLibraryInItsCLocale)
{
    for (const Case& c : kCases)
        EXPECT_EQ(HandheldFormatArgs(QString::fromUtf8(c.pattern), c.args), QString::fromUtf8(c.expected)) << c.pattern;
}

TEST_F(HandheldFormatTest, TakesItsArgumentsInOrder)
{
    EXPECT_EQ(HandheldFormat(QStringLiteral("%s: %10.02f %s"), QStringLiteral("Tutar"), 1.5, "TL"),
              QStringLiteral("Tutar:       1.50 TL"));
    EXPECT_EQ(HandheldFormat(QStringLiteral("%d"), qsizetype(12)), QStringLiteral("12"));
}

TEST_F(HandheldFormatTest, RaisesOnAPatternThatDoesNotFitItsArguments)
{
    const Case bad[] = {
        {"%d %d", {1}, ""},   // missing
        {"%d", {1, 2}, ""},   // surplus
        {"%d", {1.5}, ""},    // a fraction for %d
        {"%s", {3}, ""},      // a number for %s
        {"%f", {"1.5"}, ""},  // a text for %f
        {"%x", {1}, ""},      // unknown conversion
        {"%5", {1}, ""},      // no conversion
    };
    for (const Case& c : bad)
        EXPECT_THROW(HandheldFormatArgs(QString::fromUtf8(c.pattern), c.args), std::invalid_argument) << c.pattern;
}

} // namespace
