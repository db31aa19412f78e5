/*
 * Splits a double into decimal digits and rounds those digits as text. Shortest supplies the
 * digits and exponent for the three public functions; the two rounding ones cut the string, look
 * at the first dropped digit and carry with IncrementDigits. Zero, infinities and NaN come out of
 * Shortest with no digits, and are treated alike from there on.
 */
#include "platform/text/decimaldigits.h"

#include <charconv>
#include <cmath>
#include <string>

namespace zd {

namespace {

// Increments a string of ASCII digits; true when it overflowed (all nines became zeros).
bool IncrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// The shortest round-trip digits of a finite value, no trailing zeros, value = 0.digits * 10^exponent.
// Worked on in plain characters: a report formats a number for every row.
struct ShortestDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// For -1250 to_chars writes "-1.25e+03", which gives negative, digits "125" and exponent 4, since
// 0.125 * 10^4 is 1250.
ShortestDigits Shortest(double value)
{
    ShortestDigits result;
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
            result.digits.push_back(*p);
    }
    int exponent10 = 0;
    // from_chars does not accept a leading '+', so it is skipped; a '-' is left for it to read.
    if (p < end)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent10);
    while (!result.digits.empty() && result.digits.back() == '0')
        result.digits.pop_back();
    result.exponent = exponent10 + 1;
    return result;
}

QString Latin1(const std::string& text, size_t from, size_t length)
{
    return QString::fromLatin1(text.data() + from, qsizetype(length));
}

} // namespace

DecimalDigits ToDecimalDigits(double value)
{
    const ShortestDigits d = Shortest(value);
    DecimalDigits result;
    result.negative = d.negative;
    result.digits = Latin1(d.digits, 0, d.digits.size());
    result.exponent = d.exponent;
    return result;
}

FixedDigits ToFixedDigits(double value, int decimals)
{
    decimals = qMax(0, decimals);
    const ShortestDigits d = Shortest(value);
    FixedDigits result;
    std::string all = d.digits; // digits with the decimal point after `point` characters
    int point = d.exponent;
    // Zeros after the decimal point become real digits: 0.00125 has digits "125" and exponent -2,
    // so `all` becomes "00125" with the point at 0.
    if (point < 0) {
        all.insert(0, size_t(-point), '0');
        point = 0;
    }
    if (all.size() < size_t(point))
        all.append(size_t(point) - all.size(), '0');
    const size_t keep = size_t(point) + size_t(decimals);
    if (all.size() > keep) {
        const bool roundUp = all[keep] >= '5';
        all.resize(keep);
        // 9.99 to one decimal keeps "99", which overflows to "00"; the added '1' and the moved
        // point give 10 and "0". With nothing kept, as for 0.7 to no decimals, the empty string
        // counts as overflowed and becomes "1".
        if (roundUp && IncrementDigits(all)) {
            all.insert(all.begin(), '1');
            ++point;
        }
    } else {
        all.append(keep - all.size(), '0');
    }
    size_t firstNonZero = 0;
    while (firstNonZero < size_t(point) && all[firstNonZero] == '0')
        ++firstNonZero;
    result.integerPart = Latin1(all, firstNonZero, size_t(point) - firstNonZero);
    result.fraction = Latin1(all, size_t(point), all.size() - size_t(point));
    // Judged after rounding, so -0.004 to two decimals loses its sign.
    const bool isZero = firstNonZero == size_t(point) && all.find_first_not_of('0', size_t(point)) == std::string::npos;
    result.negative = d.negative && !isZero;
    return result;
}

DecimalDigits ToSignificantDigits(double value, int count)
{
    count = qMax(1, count);
    ShortestDigits d = Shortest(value);
    DecimalDigits result;
    result.exponent = d.exponent;
    if (d.digits.empty()) {
        result.digits = QString(count, QLatin1Char('0'));
        return result;
    }
    result.negative = d.negative;
    if (d.digits.size() > size_t(count)) {
        const bool roundUp = d.digits[size_t(count)] >= '5';
        d.digits.resize(size_t(count));
        // 9.996 to three digits overflows to "000"; putting '1' in front and dropping the last
        // zero keeps the length, and the higher exponent makes it 10.0.
        if (roundUp && IncrementDigits(d.digits)) {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++result.exponent;
        }
    } else {
        d.digits.append(size_t(count) - d.digits.size(), '0');
    }
    result.digits = Latin1(d.digits, 0, d.digits.size());
    return result;
}

} // namespace zd
