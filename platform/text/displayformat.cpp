/*
 * Formats numbers and dates by pattern with Turkish separators and names, and rounds doubles half
 * away from zero. A number pattern is split into sections for positive, negative and zero values,
 * parsed into tokens and cached. FormatFloat picks the section, DigitsFor rounds the value to its
 * placeholders, and ApplyNumberSection walks the tokens to write the result. Date patterns are not
 * cached: AppendDateTime reads them letter by letter and calls itself for the shorthand formats.
 * Both kinds of pattern take quoted text through QuotedLiteral.
 */
#include "platform/text/displayformat.h"

#include "platform/text/decimaldigits.h"
#include "platform/text/sqltext.h"

#include <QHash>
#include <QVarLengthArray>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace zd {

namespace {

// These are the characters written out. Patterns use '.' for the decimal point and ',' for
// grouping, so "#,##0.00" shows 1234.5 as "1.234,50".
const QChar kDecimalSeparator = QLatin1Char(',');
const QChar kThousandSeparator = QLatin1Char('.');

bool IsQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// The text from an opening quote at `i` to its closing quote (or the end); `i` ends on the closing quote.
QString QuotedLiteral(const QString& pattern, qsizetype& i)
{
    // The closing quote must be of the same kind, so an apostrophe inside double quotes is plain
    // text.
    const QChar quote = pattern[i];
    const qsizetype close = pattern.indexOf(quote, i + 1);
    const qsizetype end = close < 0 ? pattern.size() : close;
    const QString text = pattern.mid(i + 1, end - i - 1);
    // Without a closing quote `i` becomes the pattern's size, and the caller's loop ends after its
    // own increment.
    i = end;
    return text;
}

// ---- numbers ----

struct NumberToken {
    enum Kind { IntegerDigit, Point, FractionDigit, Literal, Exponent } kind;
    QString text;            // Literal: the text; Exponent: "E" or "e"
    bool alwaysSign = false; // Exponent: "E+" writes "+" too
    int exponentDigits = 1;
};

// One section in parsed form. "#,##0.0#" has four integer places, one of them required, two
// fraction places, one of them required, and grouping on.
struct NumberSection {
    std::vector<NumberToken> tokens;
    int integerPlaces = 0;
    int fractionPlaces = 0;
    int requiredInteger = 0; // from the first '0' before the point on
    int requiredFraction = 0; // up to the last '0' after the point
    bool grouping = false;
    bool scientific = false;
};

// Returns one to three sections; the list is never empty, even for an empty pattern. A ';' inside
// quotes does not split, and the quotes are kept because ParseNumberSection reads them again. Text
// after a third ';' is dropped.
QStringList SplitSections(const QString& pattern)
{
    QStringList sections{QString()};
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (IsQuote(c)) {
            const qsizetype start = i;
            QuotedLiteral(pattern, i);
            sections.last().append(pattern.mid(start, i - start + 1));
        } else if (c == QLatin1Char(';')) {
            if (sections.size() == 3)
                break;
            sections.append(QString());
        } else {
            sections.last().append(c);
        }
    }
    return sections;
}

NumberSection ParseNumberSection(const QString& pattern)
{
    NumberSection section;
    bool afterPoint = false;
    int firstIntegerZero = -1;
    auto appendLiteral = [&section](const QString& text) {
        // Neighbouring literal characters are joined into one token, so a long text is written in
        // one step.
        if (!section.tokens.empty() && section.tokens.back().kind == NumberToken::Literal)
            section.tokens.back().text.append(text);
        else
            section.tokens.push_back({NumberToken::Literal, text});
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        const bool placeholder = c == QLatin1Char('0') || c == QLatin1Char('#');
        if (IsQuote(c)) {
            appendLiteral(QuotedLiteral(pattern, i));
        } else if (placeholder && !section.scientific) {
            if (afterPoint) {
                section.tokens.push_back({NumberToken::FractionDigit, QString()});
                ++section.fractionPlaces;
                if (c == QLatin1Char('0'))
                    section.requiredFraction = section.fractionPlaces;
            } else {
                section.tokens.push_back({NumberToken::IntegerDigit, QString()});
                // Just the first '0' matters: every integer place after it is required too, even
                // when written as '#'.
                if (c == QLatin1Char('0') && firstIntegerZero < 0)
                    firstIntegerZero = section.integerPlaces;
                ++section.integerPlaces;
            }
        } else if (c == QLatin1Char('.') && !section.scientific) {
            if (!afterPoint)
                section.tokens.push_back({NumberToken::Point, QString()});
            // The first point counts; later ones before an exponent leave no trace in the output.
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            // Grouping is a switch for the whole section, so the position of the comma does not
            // matter.
            section.grouping = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && !section.scientific && i + 1 < pattern.size()
                   && (pattern[i + 1] == QLatin1Char('+') || pattern[i + 1] == QLatin1Char('-'))) {
            // An 'E' counts as an exponent when a sign follows it; otherwise it is ordinary text.
            // After the exponent, further '0', '#' and '.' characters are literals too.
            NumberToken token{NumberToken::Exponent, QString(c)};
            token.alwaysSign = pattern[i + 1] == QLatin1Char('+');
            i += 1;
            int zeros = 0;
            // At most four zeros set the exponent's minimum width; a fifth one becomes literal
            // text.
            while (i + 1 < pattern.size() && pattern[i + 1] == QLatin1Char('0') && zeros < 4) {
                ++zeros;
                ++i;
            }
            token.exponentDigits = qMax(1, zeros);
            section.tokens.push_back(token);
            section.scientific = true;
        } else {
            appendLiteral(QString(c));
        }
    }
    if (firstIntegerZero >= 0)
        section.requiredInteger = section.integerPlaces - firstIntegerZero;
    return section;
}

// The digits a section shows for a value that is not negative.
// A pattern's three sections parsed: a grid formats every cell with one pattern.
struct NumberPattern {
    NumberSection positive;
    NumberSection negative;
    NumberSection zero;
    // When false, `negative` stays empty and must not be used; the positive section then serves
    // with a minus sign.
    bool ownNegative = false;
};

// Each thread has its own cache, so no lock is needed. The returned reference holds until the next
// call on the same thread, which may clear or grow the table; use it before formatting anything
// else.
const NumberPattern& ParsedNumberPattern(const QString& pattern)
{
    thread_local QHash<QString, NumberPattern> cache;
    if (const auto it = cache.constFind(pattern); it != cache.cend())
        return *it;
    // Caps the memory when patterns are generated at run time: a new pattern arriving at 256
    // entries empties the whole cache first.
    if (cache.size() >= 256)
        cache.clear();
    const QStringList sections = SplitSections(pattern);
    // A section that is absent or empty falls back to the first one, so "0.00;;" shows zero with
    // "0.00".
    const auto sectionText = [&sections](int index) {
        return index < sections.size() && !sections[index].isEmpty() ? sections[index] : sections[0];
    };
    NumberPattern parsed;
    parsed.positive = ParseNumberSection(sections[0]);
    parsed.ownNegative = sections.size() > 1 && !sections[1].isEmpty();
    if (parsed.ownNegative)
        parsed.negative = ParseNumberSection(sections[1]);
    parsed.zero = ParseNumberSection(sectionText(2));
    return *cache.insert(pattern, std::move(parsed));
}

struct NumberDigits {
    QString integerPart;
    QString fraction;
    int exponent = 0;
    bool isZero = true;
};

// Rounds the magnitude to the section's places, then pads the integer part and trims the fraction
// to what the placeholders require. The caller passes the value without its sign.
NumberDigits DigitsFor(const NumberSection& section, double magnitude)
{
    NumberDigits result;
    if (section.scientific) {
        // The integer and fraction places together give the number of significant digits. For
        // 1234.5 and "0.00E+00" these are "123" with exponent 4; one integer place takes 1 off it,
        // which gives "1,23E+03".
        const DecimalDigits d = ToSignificantDigits(magnitude, qMax(1, section.integerPlaces + section.fractionPlaces));
        result.isZero = magnitude == 0.0 || d.digits.count(QLatin1Char('0')) == d.digits.size();
        result.exponent = result.isZero ? 0 : d.exponent - section.integerPlaces;
        result.integerPart = d.digits.left(section.integerPlaces);
        result.fraction = d.digits.mid(section.integerPlaces);
        // Leading zeros occur here for a zero value alone; they are removed so that the padding
        // below decides how many are shown.
        while (result.integerPart.startsWith(QLatin1Char('0')))
            result.integerPart.remove(0, 1);
    } else {
        const FixedDigits fixed = ToFixedDigits(magnitude, section.fractionPlaces);
        result.isZero = !fixed.negative && fixed.integerPart.isEmpty()
                        && fixed.fraction.count(QLatin1Char('0')) == fixed.fraction.size();
        result.integerPart = fixed.integerPart;
        result.fraction = fixed.fraction;
    }
    if (result.integerPart.size() < section.requiredInteger)
        result.integerPart.prepend(QString(section.requiredInteger - result.integerPart.size(), QLatin1Char('0')));
    // Zeros past the last required place go: with "0.##" the value 1.5 rounds to "50" and shows as
    // "1,5".
    while (result.fraction.size() > section.requiredFraction && result.fraction.endsWith(QLatin1Char('0')))
        result.fraction.chop(1);
    return result;
}

// Writes the tokens in pattern order, so literals keep their place among the digits.
QString ApplyNumberSection(const NumberSection& section, double magnitude, bool minus)
{
    const NumberDigits digits = DigitsFor(section, magnitude);
    // A value that rounds to zero loses its minus: -0.004 with "0.00" shows "0,00".
    minus = minus && !digits.isZero;
    const QString& whole = digits.integerPart;
    const qsizetype length = whole.size();
    const bool grouping = section.grouping && !section.scientific;
    // Built in place and made a text once: a report writes a number for every row.
    QVarLengthArray<QChar, 64> out;
    const auto appendText = [&out](const QString& text) { out.append(text.constData(), text.size()); };
    // Digit `position` counts from the decimal point leftwards, starting at 0.
    auto appendIntegerDigit = [&](qsizetype position) {
        out.append(whole[length - 1 - position]);
        if (grouping && position > 0 && position % 3 == 0)
            out.append(kThousandSeparator);
    };
    bool numberStarted = false;
    // Runs at the first numeric token and not at the start of the text, so the minus stands next
    // to the digits: "TL 0" shows -5 as "TL -5".
    auto startNumber = [&] {
        if (numberStarted)
            return;
        numberStarted = true;
        if (minus)
            out.append(QChar(u'-'));
        // Digits beyond the placeholders go before the first of them.
        for (qsizetype position = length - 1; position >= section.integerPlaces; --position)
            appendIntegerDigit(position);
    };
    int integerIndex = 0;
    int fractionIndex = 0;
    for (const NumberToken& token : section.tokens) {
        switch (token.kind) {
        case NumberToken::IntegerDigit: {
            startNumber();
            // Places are numbered from the point leftwards to match the digits, whatever literals
            // lie between: "000-00-00" shows 1234567 as "123-45-67". A place beyond the available
            // digits writes nothing.
            const qsizetype position = section.integerPlaces - 1 - integerIndex++;
            if (position < length)
                appendIntegerDigit(position);
            break;
        }
        case NumberToken::Point:
            // Also needed for patterns such as ".00", which have no integer place: the whole part
            // of 12.5 is written here, giving "12,50".
            startNumber();
            // No separator is left hanging when the fraction was trimmed away: "0.##" shows 5 as
            // "5".
            if (!digits.fraction.isEmpty())
                out.append(kDecimalSeparator);
            break;
        case NumberToken::FractionDigit:
            if (fractionIndex < digits.fraction.size())
                out.append(digits.fraction[fractionIndex]);
            ++fractionIndex;
            break;
        case NumberToken::Literal:
            appendText(token.text);
            break;
        case NumberToken::Exponent: {
            startNumber();
            appendText(token.text);
            if (digits.exponent < 0)
                out.append(QChar(u'-'));
            else if (token.alwaysSign)
                out.append(QChar(u'+'));
            // The sign is written above, so the exponent is padded without it: 3 with two zeros in
            // the pattern becomes "03".
            appendText(QString::number(std::abs(digits.exponent)).rightJustified(token.exponentDigits, QLatin1Char('0')));
            break;
        }
        }
    }
    return out.isEmpty() ? QString() : QString(out.constData(), out.size());
}

// ---- dates ----

const char16_t* const kMonthNames[12] = {u"Ocak", u"Şubat", u"Mart", u"Nisan", u"Mayıs", u"Haziran",
                                         u"Temmuz", u"Ağustos", u"Eylül", u"Ekim", u"Kasım", u"Aralık"};
const char16_t* const kShortMonthNames[12] = {u"Oca", u"Şub", u"Mar", u"Nis", u"May", u"Haz",
                                              u"Tem", u"Ağu", u"Eyl", u"Eki", u"Kas", u"Ara"};
// Monday comes first because QDate numbers the days from 1 for Monday to 7 for Sunday.
const char16_t* const kDayNames[7] = {u"Pazartesi", u"Salı", u"Çarşamba", u"Perşembe",
                                      u"Cuma", u"Cumartesi", u"Pazar"};
const char16_t* const kShortDayNames[7] = {u"Pzt", u"Sal", u"Çar", u"Per", u"Cum", u"Cmt", u"Paz"};

// The shorthand letters expand to these through AppendDateTime, so they follow the same rules; the
// '/' comes out as '.'.
const QString kShortDate = QStringLiteral("dd/mm/yyyy");
const QString kLongDate = QStringLiteral("dd mmmm yyyy dddd");
const QString kShortTime = QStringLiteral("hh:nn");
const QString kLongTime = QStringLiteral("hh:nn:ss");

// Maps a-z alone and leaves the other characters as they are, so Turkish letters such as 'ı' are
// never taken for a format letter.
char16_t AsciiUpper(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? char16_t(u - (u'a' - u'A')) : u;
}

bool StartsWithAscii(const QString& pattern, qsizetype i, QLatin1String word)
{
    return pattern.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// Looks through the whole pattern in advance, because the marker usually stands after the hour it
// changes. Quoted text is skipped.
bool HasAmPm(const QString& pattern)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (IsQuote(pattern[i]))
            QuotedLiteral(pattern, i);
        else if (StartsWithAscii(pattern, i, QLatin1String("am/pm")) || StartsWithAscii(pattern, i, QLatin1String("a/p"))
                 || StartsWithAscii(pattern, i, QLatin1String("ampm")))
            return true;
    }
    return false;
}

QString Padded(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// Reads the pattern in runs of one letter, upper and lower case alike, where the length of the run
// selects the form. The date and time must be valid, since month and weekday index the name
// tables.
void AppendDateTime(QString& out, const QString& pattern, const QDate& date, const QTime& time)
{
    const bool twelveHour = HasAmPm(pattern);
    char16_t lastToken = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        char16_t token = AsciiUpper(c);
        if (token >= u'A' && token <= u'Z') {
            // `lastToken` changes on letters alone, so the colon in "hh:mm" does not hide the 'H'.
            // In "dd.mm hh:mm" the first "mm" follows a 'D' and is the month, the second is the
            // minutes.
            if (token == u'M' && lastToken == u'H')
                token = u'N'; // "hh:mm" has always meant minutes
            lastToken = token;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && AsciiUpper(pattern[i + run]) == AsciiUpper(c))
            ++run;
        switch (token) {
        case u'Y':
            out.append(run <= 2 ? Padded(date.year() % 100, 2) : Padded(date.year(), 4));
            break;
        case u'M':
            if (run == 1)
                out.append(QString::number(date.month()));
            else if (run == 2)
                out.append(Padded(date.month(), 2));
            else
                out.append(QString::fromUtf16((run == 3 ? kShortMonthNames : kMonthNames)[date.month() - 1]));
            break;
        case u'D':
            if (run <= 2)
                out.append(Padded(date.day(), int(run)));
            else if (run <= 4)
                out.append(QString::fromUtf16((run == 3 ? kShortDayNames : kDayNames)[date.dayOfWeek() - 1]));
            else
                AppendDateTime(out, run == 5 ? kShortDate : kLongDate, date, time);
            break;
        case u'H': {
            int hour = time.hour();
            if (twelveHour) {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out.append(Padded(hour, run >= 2 ? 2 : 1));
            break;
        }
        case u'N':
            out.append(Padded(time.minute(), run >= 2 ? 2 : 1));
            break;
        case u'S':
            out.append(Padded(time.second(), run >= 2 ? 2 : 1));
            break;
        case u'Z':
            out.append(Padded(time.msec(), run >= 3 ? 3 : 1));
            break;
        case u'T':
            AppendDateTime(out, run >= 2 ? kLongTime : kShortTime, date, time);
            break;
        case u'C':
            // Each 'c' is a token of its own, so a run of them is not merged.
            run = 1;
            AppendDateTime(out, kShortDate, date, time);
            // At exactly midnight the time is left out and the date stands alone.
            if (time != QTime(0, 0)) {
                out.append(QLatin1Char(' '));
                AppendDateTime(out, kLongTime, date, time);
            }
            break;
        case u'A': {
            const bool pm = time.hour() >= 12;
            if (StartsWithAscii(pattern, i, QLatin1String("am/pm"))) {
                // The marker is copied from the pattern, which keeps its case: "AM/PM" at 15:00
                // gives "PM". The run is set to the marker's length so that all of it is consumed.
                out.append(pattern.mid(i + (pm ? 3 : 0), 2));
                run = 5;
            } else if (StartsWithAscii(pattern, i, QLatin1String("a/p"))) {
                out.append(pattern[i + (pm ? 2 : 0)]);
                run = 3;
            } else if (StartsWithAscii(pattern, i, QLatin1String("ampm"))) {
                out.append(pm ? QStringLiteral("ÖS") : QStringLiteral("ÖÖ"));
                run = 4;
            } else {
                out.append(c);
                run = 1;
            }
            break;
        }
        case u'/':
            out.append(QLatin1Char('.'));
            run = 1;
            break;
        case u'"':
        case u'\'':
            // The call has already moved `i` to the closing quote. The run is reset to 1 because
            // the count taken above may cover several quotes in a row.
            out.append(QuotedLiteral(pattern, i));
            run = 1;
            break;
        default:
            out.append(c);
            // Characters without a meaning are copied one at a time, so the rest of a run is
            // handled by the next passes.
            run = 1;
            break;
        }
        // The loop's own increment accounts for the last character of the run.
        i += run - 1;
    }
}

// A value that is already the double nearest to a number of at most that many decimals
// (amounts, prices and quantities mostly are) is its own rounding; -0 rounds to 0.
bool HasAtMostDecimals(double value, int decimals)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
    if (decimals < 0 || decimals >= int(std::size(kPowers)))
        return false;
    const double scaled = value * kPowers[decimals];
    // The scaled value has to be whole, below 2^53 and give back the same double when divided.
    // 12.5 at one decimal passes as 125; 0.125 at two gives 12.5 and fails. Failing just means the
    // slower way through text.
    return std::abs(scaled) < kExactIntegers && scaled == std::trunc(scaled) && scaled / kPowers[decimals] == value;
}

} // namespace

double RoundHalfAwayFromZero(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    // Returns early without building a text; a negative zero comes back as plain 0.0.
    if (HasAtMostDecimals(value, decimals))
        return value == 0.0 ? 0.0 : value;
    const std::string text = FloatToSQLText(value, decimals).toStdString();
    // from_chars leaves its target alone when it cannot parse, so the unrounded value is the
    // fallback.
    double result = value;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

// Picks the section by the value before rounding: 0.001 with a separate zero section still uses
// the positive one and may print as zero. NaN and infinities give fixed words whatever the
// pattern.
QString FormatFloat(const QString& pattern, double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (pattern.isEmpty()) {
        // With no pattern, up to 15 significant digits are shown and a large or tiny value gets an
        // upper-case exponent: 1e20 becomes "1E+20".
        QString general = QString::number(value, 'g', 15).toUpper();
        return general.replace(QLatin1Char('.'), kDecimalSeparator);
    }
    const NumberPattern& parsed = ParsedNumberPattern(pattern);
    if (value == 0.0)
        return ApplyNumberSection(parsed.zero, 0.0, false);
    // A section of its own brings its own sign or brackets, so no minus is added: "0;(0)" shows -5
    // as "(5)".
    if (value < 0 && parsed.ownNegative)
        return ApplyNumberSection(parsed.negative, -value, false);
    return ApplyNumberSection(parsed.positive, std::abs(value), value < 0);
}

QString FormatDateTime(const QString& pattern, const QDateTime& value)
{
    // An invalid value gives an empty text; it must not reach the name tables, whose indexes come
    // from the date.
    if (!value.isValid())
        return QString();
    QString out;
    AppendDateTime(out, pattern.isEmpty() ? QStringLiteral("c") : pattern, value.date(), value.time());
    return out;
}

} // namespace zd
