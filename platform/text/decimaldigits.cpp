#include "platform/text/decimaldigits.h"

#include <charconv>
#include <cmath>

namespace zd {

namespace {

// Increments a string of ASCII digits; true when it overflowed (all nines became zeros).
bool IncrementDigits(QString& digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return false;
        }
        digits[i] = QLatin1Char('0');
    }
    return true;
}

} // namespace

DecimalDigits ToDecimalDigits(double value)
{
    DecimalDigits result;
    if (!std::isfinite(value) || value == 0.0)
        return result;
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc())
        return result;
    const char* p = buffer;
    if (*p == '-') {
        result.negative = true;
        ++p;
    }
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.')
            result.digits.append(QLatin1Char(*p));
    }
    int exponent10 = 0;
    if (p < end)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent10);
    while (result.digits.endsWith(QLatin1Char('0')))
        result.digits.chop(1);
    result.exponent = exponent10 + 1;
    return result;
}

FixedDigits ToFixedDigits(double value, int decimals)
{
    decimals = qMax(0, decimals);
    const DecimalDigits d = ToDecimalDigits(value);
    FixedDigits result;
    QString all = d.digits; // digits with the decimal point after `point` characters
    int point = d.exponent;
    if (point < 0) {
        all.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    if (all.size() < point)
        all.append(QString(point - all.size(), QLatin1Char('0')));
    const qsizetype keep = point + decimals;
    if (all.size() > keep) {
        const bool roundUp = all[keep] >= QLatin1Char('5');
        all.truncate(keep);
        if (roundUp && IncrementDigits(all)) {
            all.prepend(QLatin1Char('1'));
            ++point;
        }
    } else {
        all.append(QString(keep - all.size(), QLatin1Char('0')));
    }
    result.integerPart = all.left(point);
    result.fraction = all.mid(point);
    qsizetype firstNonZero = 0;
    while (firstNonZero < result.integerPart.size() && result.integerPart[firstNonZero] == QLatin1Char('0'))
        ++firstNonZero;
    result.integerPart.remove(0, firstNonZero);
    const bool isZero = result.integerPart.isEmpty() && result.fraction.count(QLatin1Char('0')) == result.fraction.size();
    result.negative = d.negative && !isZero;
    return result;
}

DecimalDigits ToSignificantDigits(double value, int count)
{
    count = qMax(1, count);
    DecimalDigits d = ToDecimalDigits(value);
    if (d.digits.isEmpty()) {
        d.digits = QString(count, QLatin1Char('0'));
        d.negative = false;
        return d;
    }
    if (d.digits.size() > count) {
        const bool roundUp = d.digits[count] >= QLatin1Char('5');
        d.digits.truncate(count);
        if (roundUp && IncrementDigits(d.digits)) {
            d.digits.prepend(QLatin1Char('1'));
            d.digits.chop(1);
            ++d.exponent;
        }
    } else {
        d.digits.append(QString(count - d.digits.size(), QLatin1Char('0')));
    }
    return d;
}

} // namespace zd
