/*
 * Reads numbers out of text, cuts text into lines and tokens, and tells whether a control shows
 * text. The number readers share one path: LeadingNumber copies the part that counts into a plain
 * string and std::from_chars converts it, so the system locale has no influence. GetNextLine and
 * ExtractToken keep no state; the caller holds the position and passes it back for the next piece.
 */
#include "handheld/core/utilities.h"

#include "exchange/datafile/datetext.h"
#include "platform/text/clock.h"
#include "platform/text/codepage.h"
#include "platform/text/sqltext.h"
#include "platform/text/displayformat.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <charconv>
#include <limits>
#include <string>

namespace zd {

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

qsizetype SkipBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || (text[i].unicode() >= 9 && text[i].unicode() <= 13)))
        ++i;
    return i;
}

// The leading number of the text in ASCII, as the C library would take it, without a '+' sign;
// only ASCII digits count, so no letter of another alphabet reads as one.
std::string LeadingNumber(const QString& text, bool withFraction)
{
    qsizetype i = SkipBlanks(text);
    std::string number;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        if (text[i] == QLatin1Char('-'))
            number += '-';
        ++i;
    }
    // Tells a lone "-" from a number: with no digit after the sign the result is empty, which
    // LeadingInteger turns into 0.
    const std::size_t signLength = number.size();
    while (i < text.size() && IsAsciiDigit(text[i]))
        number += char(text[i++].unicode());
    if (!withFraction)
        return number.size() > signLength ? number : std::string();
    // One separator is taken, so "1,234.5" becomes "1.234": the comma is read as the point and the
    // second mark ends the number.
    if (i < text.size() && (text[i] == QLatin1Char('.') || text[i] == QLatin1Char(','))) {
        number += '.';
        ++i;
        while (i < text.size() && IsAsciiDigit(text[i]))
            number += char(text[i++].unicode());
    }
    const bool hasDigits = number.find_first_of("0123456789") != std::string::npos;
    if (!hasDigits)
        return std::string();
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        std::string exponent = "e";
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            exponent += char(text[j++].unicode());
        const std::size_t before = exponent.size();
        while (j < text.size() && IsAsciiDigit(text[j]))
            exponent += char(text[j++].unicode());
        if (exponent.size() > before)
            number += exponent;
    }
    return number;
}

qint64 LeadingInteger(const QString& text)
{
    const std::string number = LeadingNumber(text, false);
    qint64 value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars leaves the value untouched on overflow, so the sign picks the limit. An empty
    // string gives invalid_argument instead, so front() has a character to read here.
    if (result.ec == std::errc::result_out_of_range)
        return number.front() == '-' ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return result.ec == std::errc() ? value : 0;
}

} // namespace

QString GetDateTimeText()
{
    return HandheldDateTimeText(Clock::Now());
}

double TextAsDouble(const QString& text)
{
    const std::string number = LeadingNumber(text, true);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

int TextAsInt(const QString& text)
{
    // Read in 64 bits first, so that the cast cannot wrap: "3000000000" gives 2147483647.
    const qint64 value = LeadingInteger(text);
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

qint64 TextAsLong(const QString& text)
{
    return LeadingInteger(text);
}

double RoundToDigits(double value, int decimals)
{
    return RoundHalfAwayFromZero(value, decimals);
}

void SplitAmount(double value, int decimals, qint64& integerPart, qint64& fraction)
{
    const QString text = FloatToSQLText(value, decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    integerPart = TextAsLong(point < 0 ? text : text.left(point));
    // The fraction is a whole number in units of the last decimal and loses its leading zeros:
    // "1234.05" gives 1234 and 5, so printing it needs padding.
    fraction = point < 0 ? 0 : TextAsLong(text.mid(point + 1));
}

QString TruncateText(const QString& text, int count)
{
    if (count <= 0)
        return QString();
    return text.size() > count ? text.left(count) : text;
}

// At the end of the text the result is empty and the position stays. A blank line can be empty
// too, so callers must test the position, not the line.
QString GetNextLine(const QString& text, int& position)
{
    if (position < 0 || position >= text.size())
        return QString();
    auto isBreak = [&text](qsizetype i) {
        return i < text.size() && (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n'));
    };
    qsizetype end = position;
    while (end < text.size() && !isBreak(end))
        ++end;
    const QString line = text.mid(position, end - position);
    // isBreak checks the bounds itself, so end + 1 may lie past the text. "A\r\nB" read from 0
    // gives "A" and position 3, then "B" and position 4, the size.
    if (isBreak(end))
        end += isBreak(end + 1) ? 2 : 1;
    position = int(end);
    return line;
}

QString ExtractToken(const QString& text, const QString& separator, int& position)
{
    if (position < 0 || position >= text.size())
        return QString();
    // A separator of any other length is not searched for, and the whole rest becomes the token.
    // "a;;b" with ";" gives "a", an empty token and "b".
    const qsizetype found = separator.size() == 1 ? text.indexOf(separator[0], position) : -1;
    const qsizetype end = found < 0 ? text.size() : found;
    const QString token = text.mid(position, end - position);
    position = int(found < 0 ? end : end + 1);
    return token;
}

bool WriteTextFile(const QString& path, const QString& text)
{
    // QSaveFile writes a temporary file and puts it in place at commit, so a failed save leaves
    // the former contents. A failed write makes commit return false.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(EncodeText(text, CodePage::Cp1254));
    return file.commit();
}

bool IsWindowTextEmpty(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text().isEmpty();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText().isEmpty();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text().isEmpty();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text().isEmpty();
    // A null control falls through the casts above and counts as empty; the null test must stay
    // before windowTitle().
    return control == nullptr || control->windowTitle().isEmpty();
}

} // namespace zd
