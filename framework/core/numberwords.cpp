/*
 * Spells numbers in Turkish by cutting them into groups of three digits, wording each group and
 * adding its scale name. Amounts are first rounded to two decimals, then their two parts go
 * through the same routine.
 */
#include "framework/core/numberwords.h"

#include "platform/text/displayformat.h"

#include <QStringList>
#include <cmath>

namespace zd {

namespace {

const char16_t* const kUnits[] = {u"", u"Bir", u"İki", u"Üç", u"Dört", u"Beş", u"Altı", u"Yedi", u"Sekiz", u"Dokuz"};
const char16_t* const kTens[] = {u"", u"On", u"Yirmi", u"Otuz", u"Kırk", u"Elli", u"Altmış", u"Yetmiş", u"Seksen", u"Doksan"};
// Enough for the 19 digits of the largest amount.
const char16_t* const kScales[] = {u"", u"Bin", u"Milyon", u"Milyar", u"Trilyon", u"Katrilyon", u"Kentilyon"};

// Expects 0 to 999; 345 gives Üç, Yüz, Kırk, Beş. One hundred is plain Yüz, so the digit is spoken
// only from two upwards.
QString GroupWords(int group)
{
    const int hundreds = group / 100;
    QString words;
    if (hundreds > 1)
        words += QString::fromUtf16(kUnits[hundreds]);
    if (hundreds > 0)
        words += QStringLiteral("Yüz");
    words += QString::fromUtf16(kTens[group / 10 % 10]);
    words += QString::fromUtf16(kUnits[group % 10]);
    return words;
}

}  // namespace

QString SayiYaziyla(qint64 value)
{
    // Negated as unsigned, because the smallest qint64 has no positive counterpart and would
    // overflow.
    quint64 rest = value < 0 ? 0 - quint64(value) : quint64(value);
    QString words;
    // Works from the right: 2345 yields the words of 345 first, then İkiBin is put in front.
    for (int scale = 0; rest > 0; ++scale, rest /= 1000) {
        const int group = int(rest % 1000);
        // An empty group must not leave its scale name behind: 1000000 is BirMilyon, without Bin.
        if (group == 0)
            continue;
        // "Bin" stands alone for one thousand, whatever comes before it.
        const QString groupWords = scale == 1 && group == 1 ? QString() : GroupWords(group);
        words.prepend(groupWords + QString::fromUtf16(kScales[scale]));
    }
    return words;
}

QString TutarYaziyla(double amount)
{
    const double rounded = std::fabs(RoundHalfAwayFromZero(amount, 2));
    if (!std::isfinite(rounded))
        return QString();
    // The fixed two decimals keep the kuruş in full: 0.5 becomes "0.50" and reads as 50, not 5.
    const QStringList parts = QString::number(rounded, 'f', 2).split(QLatin1Char('.'));
    bool ok = false;
    const qint64 lira = parts.value(0).toLongLong(&ok);
    // A lira part too large for qint64 gives an empty text.
    if (!ok)
        return QString();
    const QString liraWords = SayiYaziyla(lira);
    const QString kurusWords = SayiYaziyla(parts.value(1).toInt());
    QString words;
    // A part that is zero is left out, so 0.05 reads "Beş KR" and a zero amount is empty.
    if (!liraWords.isEmpty())
        words = liraWords + QStringLiteral(" TL ");
    if (!kurusWords.isEmpty())
        words += kurusWords + QStringLiteral(" KR");
    return words;
}

}  // namespace zd
