/*
 * Reads integers and doubles from text by fixed rules, without asking any locale. The integer
 * functions share one 64-bit digit loop and differ in the range they pass to it, while the float
 * functions rewrite the text into plain ASCII and leave the conversion to std::from_chars. A
 * result is stored through the caller's pointer only after the last check has passed, so a refused
 * text leaves that variable as it was.
 */
#include "platform/text/numbertext.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zd {

namespace {

// QChar::isDigit also accepts digits of other scripts, for which subtracting '0' would give a
// wrong value.
bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Optional sign and ASCII digits only; false on anything else or overflow.
bool ParseInteger(const QString& text, qint64 minimum, qint64 maximum, qint64* value)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    if (i == t.size())
        return false;
    // Accumulate toward the negative side, which holds the larger magnitude.
    qint64 result = 0;
    for (; i < t.size(); ++i) {
        if (!IsAsciiDigit(t[i]))
            return false;
        const int digit = t[i].unicode() - '0';
        // The quotient is the lowest result that can still take this digit. At -922337203685477580
        // a digit 8 gives exactly the 64-bit minimum and passes; a digit 9 raises the limit to
        // -922337203685477579 and is refused before the multiplication can overflow.
        if (result < (std::numeric_limits<qint64>::min() + digit) / 10)
            return false;
        result = result * 10 - digit;
    }
    if (!negative) {
        // The minimum has no positive counterpart: "-9223372036854775808" is valid, the same
        // digits without the minus are not.
        if (result == std::numeric_limits<qint64>::min())
            return false;
        result = -result;
    }
    if (result < minimum || result > maximum)
        return false;
    *value = result;
    return true;
}

} // namespace

int StrToIntDef(const QString& text, int defaultValue)
{
    qint64 value = 0;
    if (!ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &value))
        return defaultValue;
    // The range check makes this cast lossless; "3000000000" fits the 64-bit loop but has already
    // given the default.
    return static_cast<int>(value);
}

qint64 StrToInt64Def(const QString& text, qint64 defaultValue)
{
    qint64 value = 0;
    if (!ParseInteger(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), &value))
        return defaultValue;
    return value;
}

bool TryStrToFloat(const QString& text, double* value, QChar decimalSeparator)
{
    // Accepted: [sign] digits [sep digits] [e [sign] digits], at least one mantissa digit.
    const QString t = text.trimmed();
    std::string ascii;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        if (t[i] == QLatin1Char('-'))
            ascii.push_back('-');
        // A plus is skipped without being copied, because std::from_chars accepts only a leading
        // minus.
        ++i;
    }
    // Digits on both sides of the separator count together, so "5." and ".5" pass while a lone
    // separator does not.
    int mantissaDigits = 0;
    for (; i < t.size() && IsAsciiDigit(t[i]); ++i, ++mantissaDigits)
        ascii.push_back(char(t[i].unicode()));
    if (i < t.size() && t[i] == decimalSeparator) {
        ascii.push_back('.');
        for (++i; i < t.size() && IsAsciiDigit(t[i]); ++i, ++mantissaDigits)
            ascii.push_back(char(t[i].unicode()));
    }
    if (mantissaDigits == 0)
        return false;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ascii.push_back('e');
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ascii.push_back(char(t[i++].unicode()));
        int exponentDigits = 0;
        for (; i < t.size() && IsAsciiDigit(t[i]); ++i, ++exponentDigits)
            ascii.push_back(char(t[i].unicode()));
        if (exponentDigits == 0)
            return false;
    }
    if (i != t.size())
        return false;
    double result = 0;
    // Only digits, signs, a point and an "e" can get here, so words such as "inf" are already
    // refused. A well-formed number too large for a double, such as "1e999", fails through ec.
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), result);
    if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(result))
        return false;
    *value = result;
    return true;
}

double StrToFloatDef(const QString& text, double defaultValue, QChar decimalSeparator)
{
    double value = 0;
    return TryStrToFloat(text, &value, decimalSeparator) ? value : defaultValue;
}

} // namespace zd
