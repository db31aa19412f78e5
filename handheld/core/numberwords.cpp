/*
 * Spells whole numbers and amounts as Turkish words for printing. The absolute value is cut into
 * groups of three digits, each group is turned into words with its group word, and the parts are
 * joined from the highest down; the sign goes in front only at the end. Zero yields no words at
 * all, which is why 12.00 has nothing between TL and KR.
 */
#include "handheld/core/numberwords.h"

#include "handheld/core/utilities.h"

#include <cmath>

namespace zd {

namespace {

const char* const kUnits[] = {"", "BIR", "IKI", "UC", "DORT", "BES", "ALTI", "YEDI", "SEKIZ", "DOKUZ"};
const char* const kTens[] = {"", "ON", "YIRMI", "OTUZ", "KIRK", "ELLI", "ALTMIS", "YETMIS", "SEKSEN", "DOKSAN"};

QString ThreeDigitsToWords(unsigned value, const char* group)
{
    if (value == 0)
        return QString();
    const QString groupWord = QString::fromLatin1(group);
    // One thousand is BIN, not BIRBIN: 1234 starts with BIN, while 1000000 keeps its BIR as
    // BIRMILYON.
    if (value == 1 && groupWord == QLatin1String("BIN"))
        return groupWord;
    QString words;
    const unsigned hundreds = value / 100;
    // A single hundred is YUZ alone: 134 gives YUZOTUZDORT, 234 IKIYUZOTUZDORT.
    if (hundreds > 1)
        words += QLatin1String(kUnits[hundreds]);
    if (hundreds > 0)
        words += QLatin1String("YUZ");
    words += QLatin1String(kTens[value / 10 % 10]);
    words += QLatin1String(kUnits[value % 10]);
    return words + groupWord;
}

QString MagnitudeToWords(quint64 n)
{
    constexpr quint64 milyar = 1000000000ULL;
    // Past 999 milyar the count of milyars is itself spelled out (BINMILYAR).
    const quint64 milyars = n / milyar;
    QString words = milyars > 999 ? MagnitudeToWords(milyars) + QStringLiteral("MILYAR")
                                  : ThreeDigitsToWords(unsigned(milyars), "MILYAR");
    words += ThreeDigitsToWords(unsigned(n / 1000000 % 1000), "MILYON");
    words += ThreeDigitsToWords(unsigned(n / 1000 % 1000), "BIN");
    words += ThreeDigitsToWords(unsigned(n % 1000), "");
    return words;
}

quint64 Magnitude(qint64 n)
{
    // Unsigned subtraction wraps, so the lowest qint64, whose positive value does not fit a
    // qint64, still gives 2^63.
    return n < 0 ? quint64(0) - quint64(n) : quint64(n);
}

} // namespace

QString NumberToWords(qint64 number)
{
    const QString words = MagnitudeToWords(Magnitude(number));
    return number < 0 ? QStringLiteral("EKSI") + words : words;
}

QString AmountToWords(double amount)
{
    qint64 lira = 0;
    qint64 kurus = 0;
    SplitAmount(std::abs(amount), 2, lira, kurus);
    const QString words = MagnitudeToWords(quint64(lira)) + QStringLiteral(" TL ") + MagnitudeToWords(quint64(kurus))
        + QStringLiteral(" KR");
    // The sign of what is printed: -0.001 is written as zero, without EKSI.
    return amount < 0 && (lira != 0 || kurus != 0) ? QStringLiteral("EKSI") + words : words;
}

} // namespace zd
