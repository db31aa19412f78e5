/*
 * Runs the text, number, wording, file and date helpers over tables of input and expected result;
 * most loops stream the input into the failure message, so a broken row names itself. The helpers
 * are called directly, without a fixture. What goes beyond a single call is a position passed by
 * reference through the line and token readers, a temporary directory for the file test, and the
 * fixed clock, which the date test sets and hands back within itself.
 */
#include "exchange/datafile/datetext.h"
#include "handheld/core/numberwords.h"
#include "handheld/core/utilities.h"
#include "platform/text/clock.h"
#include "platform/text/codepage.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using namespace zd;

namespace {

TEST(HandheldUtilities, TextAsDouble)
{
    // The number is read from the front and ends at the first character that doesn't fit. Comma
    // and dot both count as the decimal separator, so "1.234,5" stops at the comma and gives
    // 1.234, not 1234.5. Dotless ı and Arabic digits are not digits here, and an exponent without
    // digits is dropped: "2e" gives 2.
    const std::pair<const char*, double> cases[] = {
        {"12,5", 12.5},   {"-3,75", -3.75}, {"", 0.0},      {"abc", 0.0},       {"1.234,5", 1.234},
        {"  7.25x", 7.25}, {"+4", 4.0},     {"-", 0.0},     {".5", 0.5},        {"1e3", 1000.0},
        {"2e", 2.0},      {"ı5", 0.0},      {"5ı2", 5.0},   {"١٢", 0.0},        {"12,", 12.0}};
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(TextAsDouble(QString::fromUtf8(text)), expected) << text;
}

TEST(HandheldUtilities, TextAsIntAndLongKeepToTheirRange)
{
    struct Case {
        const char* text;
        int asInt;
        qint64 asLong;
    };
    // A fraction is cut, not rounded, and a number too large for its type stops at the type's
    // limit instead of wrapping: "2147483648" is the largest int but is still exact as a qint64.
    const Case cases[] = {
        {"42", 42, 42},
        {"12,5", 12, 12},
        {" -17abc", -17, -17},
        {"", 0, 0},
        {"ı", 0, 0},
        {"2147483647", 2147483647, 2147483647LL},
        {"2147483648", std::numeric_limits<int>::max(), 2147483648LL},
        {"-2147483649", std::numeric_limits<int>::min(), -2147483649LL},
        {"99999999999999999999", std::numeric_limits<int>::max(), std::numeric_limits<qint64>::max()},
        {"-99999999999999999999", std::numeric_limits<int>::min(), std::numeric_limits<qint64>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextAsInt(QString::fromUtf8(c.text)), c.asInt) << c.text;
        EXPECT_EQ(TextAsLong(QString::fromUtf8(c.text)), c.asLong) << c.text;
    }
}

TEST(HandheldUtilities, RoundToDigitsIsSymmetric)
{
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // Halves go away from zero on both sides. 1.005 is stored slightly below its written value, so
    // multiplying by 100 and rounding would give 1.00; the expected 1.01 needs a correction for
    // that. The 5e9 row fails if the scaled value passes through 32 bits.
    const Case cases[] = {{1.125, 2, 1.13},  {-1.125, 2, -1.13}, {2.5, 0, 3.0},     {-2.5, 0, -3.0},
                          {-2.7, 0, -3.0},   {-2.4, 0, -2.0},    {12.345, 2, 12.35}, {1.005, 2, 1.01},
                          {5e9 + 0.125, 2, 5000000000.13}, {0.0, 4, 0.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundToDigits(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

TEST(HandheldUtilities, SplitAmount)
{
    struct Case {
        double value;
        int decimals;
        qint64 integerPart;
        qint64 fraction;
    };
    // The fraction counts units of the last decimal, so 1234.5 with two decimals gives 50, not 5.
    // Rounding comes before the split: 0.999 becomes 1 and 0, not 0 and 100.
    const Case cases[] = {{1234.5, 2, 1234, 50}, {12.0, 2, 12, 0}, {7.25, 0, 7, 0}, {0.999, 2, 1, 0}};
    for (const Case& c : cases) {
        // Starting at -1 makes an output that was never written differ from the expected zeros.
        qint64 integerPart = -1;
        qint64 fraction = -1;
        SplitAmount(c.value, c.decimals, integerPart, fraction);
        EXPECT_EQ(integerPart, c.integerPart) << c.value;
        EXPECT_EQ(fraction, c.fraction) << c.value;
    }
}

TEST(HandheldUtilities, TruncateText)
{
    EXPECT_EQ(TruncateText(QStringLiteral("abc"), 0), QString());
    EXPECT_EQ(TruncateText(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(TruncateText(QStringLiteral("ab"), 3), QStringLiteral("ab"));
}

QStringList AllLines(const QString& text)
{
    QStringList lines;
    int position = 0;
    // Each call must move position forward or this loop never ends. It stops at the end of the
    // text, so a final line break adds no empty line.
    while (position < text.size())
        lines.append(GetNextLine(text, position));
    return lines;
}

TEST(HandheldUtilities, GetNextLineTakesOneBreakAtATime)
{
    // Two adjacent CR or LF characters, in whichever mix, make one break. In "A\n\n\nB" the first
    // two end A and the third ends an empty line; in "B\r\rC" nothing lies between B and C.
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("A\r\nB"), {QStringLiteral("A"), QStringLiteral("B")}},
        {QStringLiteral("A\n\n\nB"), {QStringLiteral("A"), QString(), QStringLiteral("B")}},
        {QStringLiteral("A\n\rB\r\rC\n"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {QStringLiteral("tek"), {QStringLiteral("tek")}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(AllLines(text), lines) << text.toStdString();
    // A position already past the end gives an empty string rather than reading outside the text.
    int position = 10;
    EXPECT_EQ(GetNextLine(QStringLiteral("A"), position), QString());
}

TEST(HandheldUtilities, ExtractTokenGivesEmptyTokens)
{
    const QString text = QStringLiteral("a;;b");
    int position = 0;
    QStringList tokens;
    // Three tokens are read with five calls. The last two give empty strings, just like the token
    // between the two semicolons, so an empty result alone doesn't mean the end was reached.
    for (int i = 0; i < 5; ++i)
        tokens.append(ExtractToken(text, QStringLiteral(";"), position));
    EXPECT_EQ(tokens, (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QString(), QString()}));

    position = 0;
    EXPECT_EQ(ExtractToken(text, QStringLiteral(";;"), position), text); // only one-character separators match
}

TEST(HandheldUtilities, NumberToWords)
{
    // One thousand is BIN without BIR, while one million keeps it: 1001000 is BIRMILYON followed
    // by BIN. MILYAR is the largest group name, so 1000000000000 is spelled as a thousand of them,
    // BINMILYAR.
    const std::pair<qint64, const char*> cases[] = {
        {0, ""},
        {1, "BIR"},
        {10, "ON"},
        {100, "YUZ"},
        {1000, "BIN"},
        {1234, "BINIKIYUZOTUZDORT"},
        {2000000, "IKIMILYON"},
        {1000001, "BIRMILYONBIR"},
        {1001000, "BIRMILYONBIN"},
        {999999, "DOKUZYUZDOKSANDOKUZBINDOKUZYUZDOKSANDOKUZ"},
        {2147483647, "IKIMILYARYUZKIRKYEDIMILYONDORTYUZSEKSENUCBINALTIYUZKIRKYEDI"},
        {5000000000LL, "BESMILYAR"},
        {1000000000000LL, "BINMILYAR"},
        {-1234, "EKSIBINIKIYUZOTUZDORT"},
        {-90, "EKSIDOKSAN"},
    };
    for (const auto& [number, words] : cases)
        EXPECT_EQ(NumberToWords(number), QLatin1String(words)) << number;
    // The lowest qint64 has no positive counterpart in its type, so plain negation would overflow.
    // Its count of milyar, 9223372036, is itself spelled as a number, which is why the words begin
    // with nine MILYAR and 223 MILYON.
    EXPECT_TRUE(NumberToWords(std::numeric_limits<qint64>::min()).startsWith(QStringLiteral("EKSIDOKUZMILYARIKIYUZYIRMIUCMILYON")));
}

TEST(HandheldUtilities, AmountToWords)
{
    // A zero half has no words but its unit stays, which leaves the leading or doubled blank. The
    // amount is rounded to two decimals first, so 12.345 ends in 35 and -0.001 loses its sign. For
    // -0.50 the integer part is 0, so EKSI has to come from the amount itself.
    const std::pair<double, const char*> cases[] = {
        {12.50, "ONIKI TL ELLI KR"},
        {12.00, "ONIKI TL  KR"},
        {0.50, " TL ELLI KR"},
        {0.0, " TL  KR"},
        {1234.05, "BINIKIYUZOTUZDORT TL BES KR"},
        {12.345, "ONIKI TL OTUZBES KR"},
        {-12.50, "EKSIONIKI TL ELLI KR"},
        {-0.50, "EKSI TL ELLI KR"},
        {-0.001, " TL  KR"},
        {3000000000.10, "UCMILYAR TL ON KR"},
    };
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(AmountToWords(amount), QLatin1String(words)) << amount;
}

TEST(HandheldUtilities, WriteTextFileInCp1254)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sec.sql"));
    ASSERT_TRUE(WriteTextFile(path, QStringLiteral("eski uzun metin")));
    // Writing to the same path again must replace the earlier text; if it were appended, the
    // comparison of the whole file would find the old words in front.
    ASSERT_TRUE(WriteTextFile(path, QStringLiteral("Select * From Stok Where Cinsi Like 'Şeker%'")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, EncodeText(QStringLiteral("Select * From Stok Where Cinsi Like 'Şeker%'"), CodePage::Cp1254));
    // The expected bytes above come from EncodeText, so this literal byte checks the encoding
    // independently of that function.
    EXPECT_EQ(bytes.at(bytes.indexOf('\'') + 1), '\xDE'); // Ş in cp1254, no byte-order mark
    // A missing folder is not created; the write reports failure.
    EXPECT_FALSE(WriteTextFile(dir.filePath(QStringLiteral("yok/Sec.sql")), QStringLiteral("x")));
}

TEST(HandheldUtilities, IsWindowTextEmpty)
{
    QLineEdit edit;
    EXPECT_TRUE(IsWindowTextEmpty(&edit));
    // A single blank counts as text: the content is not trimmed before the check.
    edit.setText(QStringLiteral(" "));
    EXPECT_FALSE(IsWindowTextEmpty(&edit));
}

TEST(HandheldDateText, WritesAndReadsOneForm)
{
    const QDateTime moment(QDate(2014, 3, 7), QTime(9, 5, 3));
    EXPECT_EQ(HandheldDateText(moment.date()), QStringLiteral("07.03.2014"));
    EXPECT_EQ(HandheldDateTimeText(moment), QStringLiteral("07.03.2014 09:05:03"));
    Clock::SetFixed(moment);
    EXPECT_EQ(GetDateTimeText(), QStringLiteral("07.03.2014 09:05:03"));
    // Handing back a null moment keeps 2014 from remaining the current time for tests that run
    // later in the same process.
    Clock::SetFixed(QDateTime());

    struct Case {
        const char* text;
        QDateTime expected;
    };
    // Reading is wider than writing: dots or dashes, a one-digit day or month, and a missing time
    // or missing seconds taken as zero. An impossible part spoils the whole text, so "07.03.2014
    // 25:00" gives no date either.
    const Case cases[] = {
        {"07.03.2014", QDateTime(QDate(2014, 3, 7), QTime(0, 0))},
        {"07-03-2014", QDateTime(QDate(2014, 3, 7), QTime(0, 0))},
        {"7.3.2014 09:05:03", moment},
        {"07-03-2014 09:05", QDateTime(QDate(2014, 3, 7), QTime(9, 5))},
        {"31.02.2014", QDateTime()},
        {"2014-03-07", QDateTime()},
        {"07.03.2014 25:00", QDateTime()},
        {"", QDateTime()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseHandheldDateTime(QString::fromLatin1(c.text)), c.expected) << c.text;
        // The date of a null QDateTime is a null QDate, so the failing rows expect failure from
        // both readers.
        EXPECT_EQ(ParseHandheldDate(QString::fromLatin1(c.text)), c.expected.date()) << c.text;
    }
}

} // namespace
