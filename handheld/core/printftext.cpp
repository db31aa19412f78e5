/*
 * Formats a printf pattern into a QString with checked arguments. One pass over the pattern copies
 * plain characters, reads the flags, width and precision of each conversion into a Conversion and
 * hands the value to the formatter of its kind. The ArgReader gives out the arguments strictly in
 * order, so a '*' takes its number before the value it applies to. Every mismatch ends in Fail,
 * which throws, so no partly formatted text is returned.
 */
#include "handheld/core/printftext.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace zd {

namespace {

// One conversion between '%' and its letter; the defaults are those of a bare "%d". Precision -1
// must stay distinct from 0, since "%f" gives six decimals and "%.0f" none.
struct Conversion {
    bool left = false;
    bool zero = false;
    int width = 0;
    int precision = -1; // none
};

[[noreturn]] void Fail(const QString& pattern, const char* why)
{
    throw std::invalid_argument(std::string(why) + " in \"" + pattern.toStdString() + '"');
}

// Keeps references only, so the pattern and the argument list must outlive it; m_next is the
// position of the next unused argument.
class ArgReader {
public:
    ArgReader(const QString& pattern, const QList<CFormatArg>& args) : m_pattern(pattern), m_args(args) {}

    const CFormatArg& Next()
    {
        if (m_next >= m_args.size())
            Fail(m_pattern, "missing argument");
        return m_args[m_next++];
    }
    qint64 NextInt()
    {
        const auto* value = std::get_if<qint64>(&Next().Value());
        if (!value)
            Fail(m_pattern, "whole number expected");
        return *value;
    }
    double NextFloat()
    {
        const auto& value = Next().Value();
        // A whole number is accepted for %f, so callers need not cast; the reverse, a double for
        // %d, fails in NextInt.
        if (const auto* whole = std::get_if<qint64>(&value))
            return double(*whole);
        if (const auto* real = std::get_if<double>(&value))
            return *real;
        Fail(m_pattern, "number expected");
    }
    QString NextText()
    {
        const auto* value = std::get_if<QString>(&Next().Value());
        if (!value)
            Fail(m_pattern, "text expected");
        return *value;
    }
    void CheckAllUsed() const
    {
        if (m_next != m_args.size())
            Fail(m_pattern, "surplus argument");
    }

private:
    const QString& m_pattern;
    const QList<CFormatArg>& m_args;
    qsizetype m_next = 0;
};

// Digits of the pattern from `i`, or '*' taking the number from the arguments.
int ReadCount(const QString& pattern, qsizetype& i, ArgReader& args)
{
    if (i < pattern.size() && pattern[i] == QLatin1Char('*')) {
        ++i;
        return int(args.NextInt());
    }
    int count = 0;
    // isDigit is also true for digits of other scripts, whose codes would spoil the subtraction of
    // '0'; hence the limit to ASCII. Without digits the count is 0, so "%.f" means precision 0.
    while (i < pattern.size() && pattern[i].isDigit() && pattern[i].unicode() < 128) {
        count = count * 10 + (pattern[i].unicode() - '0');
        // Checked after every digit, so count cannot overflow however long the digit run is.
        if (count > 10000)
            Fail(pattern, "width or precision too large");
        ++i;
    }
    return count;
}

// Pads a number to the width: blanks before it, zeros after its sign, or blanks after it.
QString PadNumber(const std::string& digits, const Conversion& conversion, bool zeroAllowed)
{
    QString text = QString::fromLatin1(digits);
    const qsizetype missing = conversion.width - text.size();
    if (missing <= 0)
        return text;
    // Left-justifying wins over the zero flag, as in C.
    if (conversion.left)
        return text + QString(missing, QLatin1Char(' '));
    if (conversion.zero && zeroAllowed) {
        // The zeros go behind the sign: -42 with "%05d" lacks two characters and becomes -0042.
        const qsizetype sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
        return text.insert(sign, QString(missing, QLatin1Char('0')));
    }
    return QString(missing, QLatin1Char(' ')) + text;
}

QString FormatInt(qint64 value, const Conversion& conversion)
{
    // Adding 1 before negating keeps the lowest qint64 in range: -5 becomes 4, then 5 as an
    // unsigned number.
    std::string digits = std::to_string(value < 0 ? -(value + 1) + 1ULL : quint64(value));
    if (conversion.precision >= 0 && int(digits.size()) < conversion.precision)
        digits.insert(0, conversion.precision - digits.size(), '0');
    // As in C, zero with precision 0 prints no digits, only the padding.
    if (conversion.precision == 0 && value == 0)
        digits.clear();
    if (value < 0)
        digits.insert(0, 1, '-');
    // A given precision switches the zero flag off: "%05.3d" of 7 gives 007 behind two blanks.
    return PadNumber(digits, conversion, conversion.precision < 0);
}

QString FormatFloat(double value, const Conversion& conversion)
{
    const int precision = conversion.precision < 0 ? 6 : conversion.precision;
    // The largest double has 309 digits before the point, so 400 leaves room for them, the sign
    // and the point; the decimals are added on top.
    std::string digits(400 + precision, '\0');
    const auto result =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, precision);
    digits.resize(result.ptr - digits.data());
    // inf and nan are padded with blanks, never zeros.
    return PadNumber(digits, conversion, std::isfinite(value));
}

QString FormatText(const QString& text, const Conversion& conversion)
{
    // The precision cuts the text before the width pads it: "%5.2s" of ABC gives AB behind three
    // blanks.
    QString shown = conversion.precision >= 0 ? text.left(conversion.precision) : text;
    const qsizetype missing = conversion.width - shown.size();
    if (missing <= 0)
        return shown;
    return conversion.left ? shown + QString(missing, QLatin1Char(' ')) : QString(missing, QLatin1Char(' ')) + shown;
}

} // namespace

QString HandheldFormatArgs(const QString& pattern, const QList<CFormatArg>& args)
{
    ArgReader reader(pattern, args);
    QString out;
    out.reserve(pattern.size() + 16);
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i++];
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (i < pattern.size() && pattern[i] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        Conversion conversion;
        // Flags may come in any order and repeat; a '0' here is always a flag, so the width starts
        // at the first other digit.
        for (; i < pattern.size(); ++i) {
            if (pattern[i] == QLatin1Char('-'))
                conversion.left = true;
            else if (pattern[i] == QLatin1Char('0'))
                conversion.zero = true;
            else
                break;
        }
        conversion.width = ReadCount(pattern, i, reader);
        if (conversion.width < 0) { // a negative '*' width means left-justified, as in C
            conversion.left = true;
            conversion.width = -conversion.width;
        }
        if (i < pattern.size() && pattern[i] == QLatin1Char('.')) {
            ++i;
            conversion.precision = ReadCount(pattern, i, reader);
            if (conversion.precision < 0)
                conversion.precision = -1;
        }
        if (i >= pattern.size())
            Fail(pattern, "conversion missing");
        switch (pattern[i++].unicode()) {
        case 'd':
            out += FormatInt(reader.NextInt(), conversion);
            break;
        case 'f':
            out += FormatFloat(reader.NextFloat(), conversion);
            break;
        case 's':
            out += FormatText(reader.NextText(), conversion);
            break;
        default:
            Fail(pattern, "unknown conversion");
        }
    }
    // Only after the whole pattern is it known whether arguments are left over.
    reader.CheckAllUsed();
    return out;
}

} // namespace zd
