/*
 * Fixes the text that number and date patterns produce in Turkish form, and the decimal rounding
 * behind them. Most tests are tables of a pattern, a value and the expected text, run through one
 * loop that names the failing pattern. Rounding is also compared over many generated values with
 * the number read back from FloatToSQLText, so the two must agree if either is changed.
 */
#include "platform/text/displayformat.h"
#include "platform/text/sqltext.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The pattern and the expected text are UTF-8 and go through QString::fromUtf8, since some hold
// Turkish letters.
struct FloatFormatCase {
    const char* pattern;
    double value;
    const char* expected;
};

TEST(FormatFloat, NumberPatterns)
{
    // In the patterns "." marks the decimals and "," asks for grouping, while the output uses them
    // the other way round. A "0" forces a digit and a "#" does not: 5 gives "05" with "0,0", and
    // 0.5 gives ",5" with "#.##". Literals between placeholders keep their place counted from the
    // right, so 1234 with "00-00" gives "12-34". A value that rounds to zero loses its sign, as
    // -0.004 does.
    const FloatFormatCase cases[] = {
        {"#,#0.#0", 1234.5, "1.234,50"},
        {"#,#0.#0", 12.345, "12,35"},
        {"#,#0.#0", -12.345, "-12,35"},
        {"#,#0.#0", 0, "0,00"},
        {"#,#0.#0", 0.004, "0,00"},
        {"#,#0.#0", -0.004, "0,00"},
        {"#,#0.#0", 1234567.891, "1.234.567,89"},
        {"#,#0.#0", -1234567.891, "-1.234.567,89"},
        {"#,#0", 0, "0"},
        {"#,#0", 1234.5, "1.235"},
        {"#,#0", -999.5, "-1.000"},
        {"#,#0", 123, "123"},
        {"#,#0", 1000000, "1.000.000"},
        {"#,##0.###0", 1234.5, "1.234,5000"},
        {"#,##0.###0", 0.12345, "0,1235"},
        {",0.00 B", 1234.5, "1.234,50 B"},
        {",0.00 B", 0.5, "0,50 B"},
        {"0,0", 1234567, "1.234.567"},
        {"0,0", 5, "05"},
        {".0000", 0.5, ",5000"},
        {".0000", 12.5, "12,5000"},
        {".0000", 0, ",0000"},
        {"# Adet", 12, "12 Adet"},
        {"# Adet", 0, " Adet"},
        {"# Adet", -3, "-3 Adet"},
        {"Tutarı: #,#0.#0", 1500, "Tutarı: 1.500,00"},
        {"Tutarı: #,#0.#0", -1500, "Tutarı: -1.500,00"},
        {"0.0#", 2.5, "2,5"},
        {"0.0#", 2.567, "2,57"},
        {"0.##", 2, "2"},
        {"#.##", 0.5, ",5"},
        {"000", 7, "007"},
        {"#", 1234567, "1234567"},
        {"00-00", 1234, "12-34"},
        {"\"No: \"0", 5, "No: 5"},
        {"'#'0", 5, "#5"},
        {"0 \"kg;g\"", 2, "2 kg;g"},
        {"0.00%", 12.5, "12,50%"},
        {"0.00E+00", 1234.5, "1,23E+03"},
        {"0.00E+00", 0.0012345, "1,23E-03"},
        {"0.00E-00", 1234.5, "1,23E03"},
        {"0.00e+0", 0, "0,00e+0"},
        {"0.00E+00", 9.999, "1,00E+01"},
        {"#,#0.#0", 1e20, "100.000.000.000.000.000.000,00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zd::FormatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected))
            << '"' << c.pattern << "\" with " << c.value;
}

TEST(FormatFloat, SectionsForPositiveNegativeAndZero)
{
    // The sections are for positive, negative and zero values, in that order, and anything after
    // the third is ignored. With only two sections, zero takes the first. A semicolon inside
    // quotes does not separate sections, which the quoted "kg;g" case in the previous test covers.
    const FloatFormatCase cases[] = {
        {"#,#0.00;(#,#0.00);Sıfır", 1234.5, "1.234,50"},
        {"#,#0.00;(#,#0.00);Sıfır", -1234.5, "(1.234,50)"},
        {"#,#0.00;(#,#0.00);Sıfır", 0, "Sıfır"},
        {"#,#0.00;(#,#0.00)", 0, "0,00"},
        {"0.00;;\"yok\"", -2, "-2,00"},     // empty negative section: the positive one with a sign
        {"0.00;;\"yok\"", 0, "yok"},
        {"0;0", -4, "4"},                   // a negative section writes no sign of its own
        {"0;-0;", 0, "0"},                  // empty zero section
        {"0;(0);z;ignored", -1, "(1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zd::FormatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected))
            << '"' << c.pattern << "\" with " << c.value;
}

// The balance patterns a statement writes for every row, and the digits behind every pattern:
// halves away from zero on the decimal value, carries into a new digit, large and tiny values.
TEST(FormatFloat, RoundsHalvesAndCarriesInBalancesAndScientificDigits)
{
    // The doubles nearest to 1.005 and 2.675 lie slightly below those numbers, so rounding the
    // binary value would give 1,00 and 2,67; the expected 1,01 and 2,68 need the decimal digits.
    // In scientific form a carry also moves the exponent: 9.995e-5 rounds to 10.00 and is written
    // 1,00E-04.
    const FloatFormatCase cases[] = {
        {",0.00 B", 0.125, "0,13 B"},
        {",0.00 B", 1.005, "1,01 B"},
        {",0.00 B", 2.675, "2,68 B"},
        {",0.00 A", 0.005, "0,01 A"},
        {",0.00 A", 0.004999, "0,00 A"},
        {",0.00 -", 0, "0,00 -"},
        {",0.00 B", 9.995, "10,00 B"},
        {",0.00 B", 999999.995, "1.000.000,00 B"},
        {",0.00 B", 123456789012.34, "123.456.789.012,34 B"},
        {",0.00 B", 1e15, "1.000.000.000.000.000,00 B"},
        {",0.00 B", 0.1 + 0.2, "0,30 B"},
        {",0.00 B", 1e-9, "0,00 B"},
        {",0.00 B", -1234.565, "-1.234,57 B"},
        {",0.00 B", -0.001, "0,00 B"},
        {"#,#0.#0", 0.995, "1,00"},
        {"#,#0", 99999.5, "100.000"},
        {"0.00E+00", 9.995e-5, "1,00E-04"},
        {"0.000E+00", 123456, "1,235E+05"},
        {"0.00E+00", -0.000125, "-1,25E-04"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zd::FormatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected))
            << '"' << c.pattern << "\" with " << c.value;
}

TEST(FormatFloat, EmptyPatternAndNonFiniteValues)
{
    // EXPECT_EQ would not tell a null QString from an empty one, hence the isNull check.
    EXPECT_TRUE(zd::FormatFloat("#", 0).isNull()) << "nothing to show is no text at all";
    // Without a pattern the digits appear ungrouped and with no fixed number of decimals, but
    // still with a decimal comma.
    EXPECT_EQ(zd::FormatFloat(QString(), 1234.5), "1234,5");
    EXPECT_EQ(zd::FormatFloat(QString(), -0.25), "-0,25");
    // NaN and infinities have no digits to lay out, so the pattern plays no part in their text.
    EXPECT_EQ(zd::FormatFloat("#,#0", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(zd::FormatFloat("#,#0", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(RoundHalfAwayFromZero, RoundsTheDecimalValue)
{
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {12.345, 2, 12.35}, {-12.345, 2, -12.35}, {1.005, 2, 1.01}, {2.5, 0, 3}, {-2.5, 0, -3},
        {0.1 + 0.2, 1, 0.3}, {1234.5678, 3, 1234.568}, {7, 4, 7}, {1e20, 2, 1e20}, {0.0049, 2, 0},
    };
    // The comparison is exact on purpose: the result must be the very double the literal denotes,
    // so 0.1 + 0.2, which is slightly above 0.3, has to come back as 0.3 itself.
    for (const auto& c : cases)
        EXPECT_EQ(zd::RoundHalfAwayFromZero(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

// Values that need no rounding are answered without the decimal text; the answer is the
// text's all the same, to the last bit and sign.
TEST(RoundHalfAwayFromZero, AgreesWithTheDecimalTextOfTheRoundedValue)
{
    // The reference result: format to the wanted decimals, then read the text back with
    // std::from_chars, which no locale affects.
    const auto byText = [](double value, int decimals) {
        const std::string text = zd::FloatToSQLText(value, decimals).toStdString();
        double result = 0;
        std::from_chars(text.data(), text.data() + text.size(), result);
        return result;
    };
    // A constant seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(20140515);
    // Chosen for the edges: both zeros, halves, numbers just off a half in binary, and values near
    // 2^52 and 2^53, where a double runs out of fraction bits.
    std::vector<double> values = {0.0, -0.0, 0.1 + 0.2, 2.675, 1.25, -1.25, 1e15 + 0.5, 4503599627370497.0,
                                  9007199254740993.0, 1e-7, 123456789.123456789, -0.0000001, 0.5, 1e22};
    for (int i = 0; i < 20000; ++i) {
        // The subtraction is unsigned and wraps for small remainders; the cast to a signed type
        // turns that back into a negative number. The range is -1000000000 to 1000000000.
        const double cents = double(std::int64_t(random() % 2000000001) - 1000000000);
        // Dividing by 10^0 to 10^8 gives numbers with at most eight decimals, such as 12345 / 10^2
        // = 123.45, many of which already fit the decimals asked for and need no rounding.
        values.push_back(cents / std::pow(10.0, double(random() % 9)));
        // The shift leaves 53 bits, which a double holds exactly. Scaling by 2^-60 to 2^19 then
        // spreads the values from tiny fractions to large whole numbers, mostly with long binary
        // tails that do need rounding.
        values.push_back(std::ldexp(double(random() >> 11), int(random() % 80) - 60));
    }
    for (double value : values)
        for (int decimals = 0; decimals <= 8; ++decimals) {
            const double rounded = zd::RoundHalfAwayFromZero(value, decimals);
            const double expected = byText(value, decimals);
            // Bits are compared because == treats 0.0 and -0.0 as equal. ASSERT stops at the first
            // difference instead of reporting thousands.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(rounded), std::bit_cast<std::uint64_t>(expected))
                << std::setprecision(17) << value << " to " << decimals;
        }
}

// Has no value of its own, as each pattern in the table is applied to the same moment.
struct DateFormatCase {
    const char* pattern;
    const char* expected;
};

TEST(FormatDateTime, DatePatternsInTurkish)
{
    // Thursday 5 February 2004, 09:07:03.045
    const QDateTime value(QDate(2004, 2, 5), QTime(9, 7, 3, 45));
    // Day, month, hour, minute and second are single digits, so padded and unpadded forms differ,
    // and month 2 and minute 7 show which meaning "mm" took. Letter case does not matter in the
    // date and time codes, but "am/pm" and "AM/PM" keep theirs in the output.
    const DateFormatCase cases[] = {
        {"dd.mm.yyyy", "05.02.2004"},
        {"d.m.yy", "5.2.04"},
        {"yyyy-mm-dd", "2004-02-05"},
        {"hh:nn:ss", "09:07:03"},
        {"hh:mm:ss", "09:07:03"},       // "mm" after "hh" means minutes
        {"hh:mm", "09:07"},
        {"h:m", "9:7"},
        {"dd.mm.yyyy hh:mm", "05.02.2004 09:07"},
        {"mm/dd/yyyy", "02.05.2004"},   // "/" is the date separator "."
        {"dd mmm yyyy", "05 Şub 2004"},
        {"d mmmm yyyy dddd", "5 Şubat 2004 Perşembe"},
        {"ddd", "Per"},
        {"DD.MM.YYYY HH:NN", "05.02.2004 09:07"},
        {"hh:nn:ss.zzz", "09:07:03.045"},
        {"s.z", "3.45"},
        {"h:nn am/pm", "9:07 am"},
        {"h:nn AM/PM", "9:07 AM"},
        {"h a/p", "9 a"},
        {"hh ampm", "09 ÖÖ"},
        {"\"Tarih: \"dd.mm.yyyy", "Tarih: 05.02.2004"},
        {"'saat' hh", "saat 09"},
        {"ddddd", "05.02.2004"},
        {"dddddd", "05 Şubat 2004 Perşembe"},
        {"t", "09:07"},
        {"tt", "09:07:03"},
        {"c", "05.02.2004 09:07:03"},
        {"yyyymmdd_hhnnss", "20040205_090703"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zd::FormatDateTime(QString::fromUtf8(c.pattern), value), QString::fromUtf8(c.expected))
            << '"' << c.pattern << '"';
}

TEST(FormatDateTime, NamesOfEveryMonthAndDayAndTheAfternoon)
{
    const char* const months[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                  "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    // The first day exists in each month, so only the month name varies. A valid date with an
    // invalid QTime is taken by QDateTime as midnight.
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(zd::FormatDateTime("mmmm", QDateTime(QDate(2024, month, 1), QTime())), QString::fromUtf8(months[month - 1]));
    const char* const days[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    for (int day = 0; day < 7; ++day) // 1 January 2024 was a Monday
        EXPECT_EQ(zd::FormatDateTime("dddd", QDateTime(QDate(2024, 1, 1 + day), QTime())), QString::fromUtf8(days[day]));

    // With a half-day marker the hour is counted from 1 to 12: 15:30 becomes 03:30, and hour 0
    // becomes 12 rather than 0.
    const QDateTime afternoon(QDate(2024, 1, 1), QTime(15, 30));
    EXPECT_EQ(zd::FormatDateTime("hh:nn am/pm", afternoon), "03:30 pm");
    EXPECT_EQ(zd::FormatDateTime("hh:nn ampm", afternoon), QString::fromUtf8("03:30 ÖS"));
    EXPECT_EQ(zd::FormatDateTime("h am/pm", QDateTime(QDate(2024, 1, 1), QTime(0, 0))), "12 am");
    // At midnight "c" leaves the time out, unlike in the table above, where it writes both parts.
    EXPECT_EQ(zd::FormatDateTime("c", QDateTime(QDate(2024, 1, 1), QTime(0, 0))), "01.01.2024");
    // An invalid date gives no text at all, not even the separators of the pattern.
    EXPECT_EQ(zd::FormatDateTime("dd.mm.yyyy", QDateTime()), QString());
}

} // namespace
