// The standard routines of the script language, shared by layout expressions and scripts.
#include "platform/script/scriptexpression.h"
#include "platform/script/scriptobject.h"
#include "platform/script/scriptruntime.h"
#include "platform/script/scriptseparators.h"
#include "platform/script/scriptuser.h"
#include "platform/script/scriptwindowthread.h"
#include "platform/text/clock.h"
#include "platform/text/displayformat.h"
#include "platform/text/paths.h"
#include "platform/text/sqltext.h"
#include "platform/text/turkish.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <cmath>

namespace zd {

namespace {

using Routine = StandardFunction;

// Raises at the call's position unless exactly `count` arguments were written. Routines call this
// before they touch Value(), and since arguments are evaluated on demand, a wrong count raises
// before an argument's side effects can run.
void NeedArgs(const ScriptArgs& args, int count)
{
    if (args.Count() != count)
        throw ScriptError(QStringLiteral("%1 %2 parametre bekler").arg(args.Call().name).arg(count),
                          args.Call().position);
}

// Same check for routines with optional arguments; both ends of the range are allowed. The routine
// must still look at Count() before it reads an optional argument, because Value() raises for a
// missing one.
void NeedArgs(const ScriptArgs& args, int least, int most)
{
    if (args.Count() < least || args.Count() > most)
        throw ScriptError(QStringLiteral("%1 %2 ile %3 arası parametre bekler").arg(args.Call().name).arg(least).arg(most),
                          args.Call().position);
}

// Brings a 64-bit intermediate result back to the script's 32-bit integer. Abs and Step compute in
// 64 bits and pass through here, so the C++ arithmetic itself does not overflow.
ScriptValue Int(qint64 v)
{
    return ScriptValue(static_cast<int>(ScriptValue::Wrap(v)));
}

// ---- dates ----

ScriptValue Now(const ScriptArgs& a)
{
    NeedArgs(a, 0);
    return ScriptValue::FromDateTime(Clock::Now());
}

ScriptValue Today(const ScriptArgs& a)
{
    NeedArgs(a, 0);
    return ScriptValue::FromDate(Clock::Today());
}

// A time alone is the fraction of a day: 06:00 is 21600000 ms, and 21600000 / 86400000 gives 0.25.
ScriptValue TimeOfDay(const ScriptArgs& a)
{
    NeedArgs(a, 0);
    return ScriptValue::FromDays(Clock::Now().time().msecsSinceStartOfDay() / 86400000.0);
}

// Reads an argument that must be a real date. The error carries the position of the argument, not
// of the call, so it points at the faulty operand.
QDateTime DateArg(const ScriptArgs& a, int index)
{
    const QDateTime dt = a.Value(index).ToDateTime();
    if (!dt.isValid())
        throw ScriptError(QStringLiteral("Geçersiz tarih"), a.Node(index).position);
    return dt;
}

ScriptValue IncMonth(const ScriptArgs& a)
{
    NeedArgs(a, 1, 2);
    const QDateTime dt = DateArg(a, 0);
    const qint64 months = a.Count() > 1 ? a.Value(1).ToInt32() : 1;
    // addMonths keeps the day where it can and otherwise falls back to the month's last day: 31
    // January plus 1 month is 28 or 29 February. The time of day is carried over unchanged.
    return ScriptValue::FromDateTime(QDateTime(dt.date().addMonths(static_cast<int>(months)), dt.time()));
}

ScriptValue IncDay(const ScriptArgs& a)
{
    NeedArgs(a, 1, 2);
    // Adds to the day number instead of going through QDate, so the fraction that holds the time
    // of day survives. The step is a whole number of days, 1 when left out, and may be negative.
    return ScriptValue::FromDays(a.Value(0).ToDays() + (a.Count() > 1 ? a.Value(1).ToInt32() : 1));
}

// 1 for Sunday to 7 for Saturday
ScriptValue DayOfWeek(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    // Qt counts Monday as 1 to Sunday as 7. The remainder turns Sunday into 0 and leaves the rest,
    // so Sunday gives 7 % 7 + 1 = 1, Monday 2 and Saturday 7.
    return ScriptValue(DateArg(a, 0).date().dayOfWeek() % 7 + 1);
}

ScriptValue YearOf(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(DateArg(a, 0).date().year());
}

ScriptValue MonthOf(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(DateArg(a, 0).date().month());
}

ScriptValue DayOf(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(DateArg(a, 0).date().day());
}

ScriptValue DecodeDate(const ScriptArgs& a)
{
    NeedArgs(a, 4);
    // The date is read once before the first write, so the source variable may also be one of the
    // targets without disturbing the parts still to be written.
    const QDate d = DateArg(a, 0).date();
    a.Assign(1, ScriptValue(d.year()));
    a.Assign(2, ScriptValue(d.month()));
    a.Assign(3, ScriptValue(d.day()));
    return {};
}

// Works like DecodeDate: the time is taken as a whole first, then hour, minute, second and
// millisecond go to arguments 1 to 4.
ScriptValue DecodeTime(const ScriptArgs& a)
{
    NeedArgs(a, 5);
    const QTime t = DateArg(a, 0).time();
    a.Assign(1, ScriptValue(t.hour()));
    a.Assign(2, ScriptValue(t.minute()));
    a.Assign(3, ScriptValue(t.second()));
    a.Assign(4, ScriptValue(t.msec()));
    return {};
}

ScriptValue EncodeDate(const ScriptArgs& a)
{
    NeedArgs(a, 3);
    const QDate d(a.Value(0).ToInt32(), a.Value(1).ToInt32(), a.Value(2).ToInt32());
    // QDate accepts parts that name no real day and marks itself invalid, so 30 February is caught
    // here and not rolled over into March.
    if (!d.isValid())
        throw ScriptError(QStringLiteral("Geçersiz tarih"), a.Call().position);
    return ScriptValue::FromDate(d);
}

ScriptValue EncodeTime(const ScriptArgs& a)
{
    NeedArgs(a, 4);
    const QTime t(a.Value(0).ToInt32(), a.Value(1).ToInt32(), a.Value(2).ToInt32(), a.Value(3).ToInt32());
    if (!t.isValid())
        throw ScriptError(QStringLiteral("Geçersiz saat"), a.Call().position);
    // Gives the same day fraction as TimeOfDay: 18:00 is 64800000 ms, which gives 0.75. Adding it
    // to an EncodeDate day number yields date and time together.
    return ScriptValue::FromDays(t.msecsSinceStartOfDay() / 86400000.0);
}

ScriptValue FormatDateTimeRoutine(const ScriptArgs& a)
{
    NeedArgs(a, 2);
    return ScriptValue(FormatDateTime(a.Value(0).ToString(), a.Value(1).ToDateTime()));
}

ScriptValue DateToStr(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    // The pattern is fixed, so the result does not depend on the system's locale. DateArg is not
    // used here: a date that comes out invalid gives an empty text, not an error.
    return ScriptValue(a.Value(0).ToDateTime().date().toString(QStringLiteral("dd.MM.yyyy")));
}

ScriptValue TimeToStr(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(a.Value(0).ToDateTime().time().toString(QStringLiteral("HH:mm:ss")));
}

ScriptValue DateTimeToStr(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    // The round trip through a day number makes the value a date before it becomes text, so a
    // plain number is also written as a date and not as a number.
    return ScriptValue(ScriptValue::FromDays(a.Value(0).ToDays()).ToString());
}

// Registered for both StrToDate and StrToDateTime. The argument is turned to text first and then
// read as a date, and the day number is returned without cutting off its fraction.
ScriptValue StrToDate(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue::FromDays(ScriptValue(a.Value(0).ToString()).ToDays());
}

// ---- numbers ----

ScriptValue FormatFloatRoutine(const ScriptArgs& a)
{
    NeedArgs(a, 2);
    // The pattern is the first argument and the number the second. FormatFloat produces text with
    // the display separators, which FromDisplay then adapts to the separators in force.
    return ScriptValue(ScriptSeparators::FromDisplay(FormatFloat(a.Value(0).ToString(), a.Value(1).ToFloat())));
}

ScriptValue IntToStr(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(QString::number(a.Value(0).ToInt()));
}

ScriptValue IntToHex(const ScriptArgs& a)
{
    NeedArgs(a, 2);
    // The cast to unsigned gives negative numbers their two's complement form: -1 becomes
    // FFFFFFFF. The second argument is a minimum width, so 255 with 4 gives 00FF, while a longer
    // number is not cut.
    return ScriptValue(QString::number(static_cast<quint32>(a.Value(0).ToInt32()), 16).toUpper().rightJustified(a.Value(1).ToInt32(), QLatin1Char('0')));
}

ScriptValue FloatToStr(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(ScriptValue::FloatToStr(a.Value(0).ToFloat()));
}

// Shared by StrToInt and StrToIntDef, which differ just in what they do on false. `out` is written
// on success alone.
bool ReadInt(const QString& text, qint32* out)
{
    bool ok = false;
    const QString t = text.trimmed();
    // A leading $ marks hexadecimal, so $1F is 31. Reading into 64 bits lets the next check tell a
    // number outside the 32-bit range from a valid one; $FFFFFFFF is 4294967295 and is refused.
    const qint64 v = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok);
    if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return false;
    *out = static_cast<qint32>(v);
    return true;
}

// "." while the separators are switched for SQL; otherwise "," (or "." when the text has no ",").
bool ReadFloat(const QString& text, double* out)
{
    QString t = text.trimmed();
    if (ScriptSeparators::Switched()) {
        // In this mode a comma is refused outright, so "1,5" does not pass as a number.
        if (t.contains(QLatin1Char(',')))
            return false;
    } else if (t.contains(QLatin1Char(','))) {
        // With both signs present one would have to be a thousands separator, so "1.234,5" is
        // refused and not guessed at.
        if (t.contains(QLatin1Char('.')))
            return false;
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    // By now no comma is left in the text, so the C locale sees at most a decimal point: "1,5"
    // arrives here as "1.5".
    const double v = QLocale::c().toDouble(t, &ok);
    if (ok)
        *out = v;
    return ok && !t.isEmpty();
}

ScriptValue StrToInt(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    const QString text = a.Value(0).ToString();
    qint32 v = 0;
    if (!ReadInt(text, &v))
        throw ScriptError(QStringLiteral("'%1' geçerli bir tamsayı değil").arg(text), a.Call().position);
    return ScriptValue(v);
}

ScriptValue StrToIntDef(const ScriptArgs& a)
{
    NeedArgs(a, 2);
    qint32 v = 0;
    // The default is evaluated only when the text cannot be read, so an expression there costs
    // nothing and has no effect in the normal case.
    return ReadInt(a.Value(0).ToString(), &v) ? ScriptValue(v) : ScriptValue(a.Value(1).ToInt32());
}

ScriptValue StrToFloat(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    const QString text = a.Value(0).ToString();
    double v = 0;
    if (!ReadFloat(text, &v))
        throw ScriptError(QStringLiteral("'%1' geçerli bir sayı değil").arg(text), a.Call().position);
    return ScriptValue(v);
}

ScriptValue StrToFloatDef(const ScriptArgs& a)
{
    NeedArgs(a, 2);
    double v = 0;
    // As in StrToIntDef, the default is evaluated just on failure; it is read as a float, so the
    // result has the same type either way.
    return ReadFloat(a.Value(0).ToString(), &v) ? ScriptValue(v) : ScriptValue(a.Value(1).ToFloat());
}

ScriptValue Round(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(ScriptValue::RoundToInt(a.Value(0).ToFloat()));
}

ScriptValue Trunc(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(ScriptValue::TruncToInt(a.Value(0).ToFloat()));
}

ScriptValue Abs(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    const ScriptValue v = a.Value(0);
    // An integer stays an integer and anything else is treated as a float. llabs works in 64 bits,
    // so the magnitude of -2147483648 can be held until Int brings it back to 32 bits.
    if (v.type() == ScriptValue::Integer)
        return Int(std::llabs(v.IntValue()));
    return ScriptValue(std::fabs(v.ToFloat()));
}

ScriptValue Frac(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    const double v = a.Value(0).ToFloat();
    // trunc cuts towards zero, so the fraction keeps the sign: -2.75 gives -0.75. Together with
    // IntPart it adds up to the original value.
    return ScriptValue(v - std::trunc(v));
}

// Registered as INT. The result stays a float, unlike that of Trunc, which converts to an integer:
// 2.75 gives 2.0 here.
ScriptValue IntPart(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(std::trunc(a.Value(0).ToFloat()));
}

ScriptValue Sqrt(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    const double v = a.Value(0).ToFloat();
    // std::sqrt would quietly return NaN for a negative number and the script would carry it on,
    // so the error is raised at the call.
    if (v < 0)
        throw ScriptError(QStringLiteral("Negatif sayının karekökü alınamaz"), a.Call().position);
    return ScriptValue(std::sqrt(v));
}

ScriptValue Power(const ScriptArgs& a)
{
    NeedArgs(a, 2);
    return ScriptValue(std::pow(a.Value(0).ToFloat(), a.Value(1).ToFloat()));
}

// Shared body of Max and Min. The result is an integer only when both arguments are: Max(2, 3) is
// the integer 3, while Max(2, 2.5) compares as floats. Both are evaluated once, before the
// comparison.
ScriptValue MinMax(const ScriptArgs& a, bool max)
{
    NeedArgs(a, 2);
    const ScriptValue x = a.Value(0), y = a.Value(1);
    if (x.type() == ScriptValue::Integer && y.type() == ScriptValue::Integer)
        return ScriptValue(max ? std::max(x.IntValue(), y.IntValue()) : std::min(x.IntValue(), y.IntValue()));
    return ScriptValue(max ? std::max(x.ToFloat(), y.ToFloat()) : std::min(x.ToFloat(), y.ToFloat()));
}

ScriptValue Max(const ScriptArgs& a) { return MinMax(a, true); }
ScriptValue Min(const ScriptArgs& a) { return MinMax(a, false); }

ScriptValue Random(const ScriptArgs& a)
{
    NeedArgs(a, 0, 1);
    // Without an argument the result is a float from 0 up to but not including 1.
    if (a.Count() == 0)
        return ScriptValue(QRandomGenerator::global()->generateDouble());
    const qint32 range = a.Value(0).ToInt32();
    // Gives 0 to range - 1, so Random(6) yields 0 to 5. bounded() needs a positive limit, hence
    // the plain 0 for zero or a negative range.
    return ScriptValue(range > 0 ? static_cast<int>(QRandomGenerator::global()->bounded(range)) : 0);
}

// Inc(x) / Inc(x, n) and Dec: 32-bit, wrapping
ScriptValue Step(const ScriptArgs& a, int sign)
{
    NeedArgs(a, 1, 2);
    const qint64 by = a.Count() > 1 ? a.Value(1).ToInt32() : 1;
    // `by` is 64 bits wide, so the sum is too and cannot overflow before Int wraps it: Inc on
    // 2147483647 makes 2147483648, stored as -2147483648. Dec arrives with sign -1, so Dec(x, 3)
    // adds -3.
    a.Assign(0, Int(a.Value(0).ToInt32() + sign * by));
    return {};
}

ScriptValue Inc(const ScriptArgs& a) { return Step(a, 1); }
ScriptValue Dec(const ScriptArgs& a) { return Step(a, -1); }

// ---- texts ----

// Copy(S, Index, Count) counts from 1 as Pascal does.
ScriptValue Copy(const ScriptArgs& a)
{
    NeedArgs(a, 3);
    const QString s = a.Value(0).ToString();
    // An index below 1 is moved to 1 without shortening the count: Copy('abcd', -2, 2) gives 'ab'.
    const qint64 index = std::max<qint64>(1, a.Value(1).ToInt());
    const qint64 count = a.Value(2).ToInt();
    if (count <= 0 || index > s.size())
        return ScriptValue(QString());
    // Capping the count at the text's size keeps the cast within qsizetype, and mid() stops at the
    // end by itself. So Copy('abcd', 3, MaxInt) asks for 4 characters from offset 2 and gets 'cd'.
    return ScriptValue(s.mid(static_cast<qsizetype>(index - 1), static_cast<qsizetype>(std::min<qint64>(count, s.size()))));
}

ScriptValue Length(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    const ScriptValue v = a.Value(0);
    // An array answers with its number of elements; any other value is measured by its text form,
    // in UTF-16 units.
    if (v.type() == ScriptValue::Array)
        return ScriptValue(v.ToArray().Count());
    return ScriptValue(static_cast<qint64>(v.ToString().size()));
}

ScriptValue Pos(const ScriptArgs& a)
{
    NeedArgs(a, 2);
    // The text sought is the first argument. indexOf counts from 0 and returns -1 for no match, so
    // adding 1 gives both the Pascal position and 0 for not found: Pos('c', 'abc') is 3, Pos('x',
    // 'abc') is 0.
    return ScriptValue(static_cast<qint64>(a.Value(1).ToString().indexOf(a.Value(0).ToString()) + 1));
}

ScriptValue Trim(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(a.Value(0).ToString().trimmed());
}

ScriptValue TrimLeft(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    const QString s = a.Value(0).ToString();
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return ScriptValue(s.mid(i));
}

ScriptValue TrimRight(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    QString s = a.Value(0).ToString();
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return ScriptValue(s);
}

// UpperCase and LowerCase change ASCII letters only; the Ansi forms follow Turkish rules.
QString AsciiCase(const QString& s, bool upper)
{
    QString r = s;
    // QChar's case mapping ignores the locale, so 'i' becomes 'I' even on a Turkish system, and
    // 'ş' is left alone. SameText and the lookup of routine names depend on this fixed folding.
    for (QChar& c : r)
        if (c.unicode() < 128)
            c = upper ? c.toUpper() : c.toLower();
    return r;
}

ScriptValue UpperCase(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(AsciiCase(a.Value(0).ToString(), true));
}

ScriptValue LowerCase(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(AsciiCase(a.Value(0).ToString(), false));
}

ScriptValue AnsiUpperCase(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(TurkishUpper(a.Value(0).ToString()));
}

ScriptValue AnsiLowerCase(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(TurkishLower(a.Value(0).ToString()));
}

ScriptValue SameText(const ScriptArgs& a)
{
    NeedArgs(a, 2);
    // Folding covers ASCII alone: 'File' equals 'FILE', but 'ş' and 'Ş' count as different.
    return ScriptValue(AsciiCase(a.Value(0).ToString(), true) == AsciiCase(a.Value(1).ToString(), true));
}

ScriptValue Chr(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    const qint32 code = a.Value(0).ToInt32();
    // A QChar holds one UTF-16 unit, so larger codes would be cut by the cast below; they raise an
    // error instead.
    if (code < 0 || code > 0xFFFF)
        throw ScriptError(QStringLiteral("Geçersiz karakter kodu: %1").arg(code), a.Call().position);
    return ScriptValue(QString(QChar(static_cast<char16_t>(code))));
}

ScriptValue Ord(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    const ScriptValue v = a.Value(0);
    // A value that is not text gives its integer value. For text the result is the first UTF-16
    // unit, so Ord undoes Chr: Ord('A') is 65.
    if (v.type() != ScriptValue::String)
        return ScriptValue(v.ToInt32());
    if (v.TextValue().isEmpty())
        throw ScriptError(QStringLiteral("Ord için karakter bekleniyor"), a.Call().position);
    return ScriptValue(static_cast<int>(v.TextValue().at(0).unicode()));
}

// Delete(var S, Index, Count) and Insert(Sub, var S, Index), counting from 1
ScriptValue Delete(const ScriptArgs& a)
{
    NeedArgs(a, 3);
    QString s = a.Value(0).ToString();
    const qint64 index = a.Value(1).ToInt(), count = a.Value(2).ToInt();
    // A start outside the text or a count below 1 leaves the text as it was, though it is still
    // written back. Delete on 'abcd' with 2, 2 removes offsets 1 and 2 and leaves 'ad'.
    if (index >= 1 && index <= s.size() && count > 0)
        s.remove(static_cast<qsizetype>(index - 1), static_cast<qsizetype>(std::min<qint64>(count, s.size())));
    a.Assign(0, ScriptValue(s));
    return {};
}

ScriptValue Insert(const ScriptArgs& a)
{
    NeedArgs(a, 3);
    QString s = a.Value(1).ToString();
    // The position is held between 1 and one past the end, so inserting 'X' into 'ab' at 9 gives
    // 'abX'. Without the upper limit QString::insert would fill the gap with spaces.
    const qint64 index = std::clamp<qint64>(a.Value(2).ToInt(), 1, s.size() + 1);
    s.insert(static_cast<qsizetype>(index - 1), a.Value(0).ToString());
    a.Assign(1, ScriptValue(s));
    return {};
}

// Bit flags for StringReplace, so they can be combined with or. FindStandardConstant hands the
// same values to scripts as rfReplaceAll and rfIgnoreCase, which keeps both sides in step.
constexpr int kReplaceAll = 1;
constexpr int kIgnoreCase = 2;

ScriptValue StringReplace(const ScriptArgs& a)
{
    NeedArgs(a, 3, 4);
    const QString s = a.Value(0).ToString(), from = a.Value(1).ToString(), to = a.Value(2).ToString();
    int flags = 0;
    if (a.Count() > 3) {
        const ScriptValue f = a.Value(3);
        // Flags may come as a list or as one number. A list is merged bit by bit, so
        // [rfReplaceAll, rfIgnoreCase] becomes 1 | 2 = 3, the same as passing 3.
        if (f.type() == ScriptValue::Array)
            for (const ScriptValue& v : f.ToArray().Items())
                flags |= v.ToInt32();
        else
            flags = f.ToInt32();
    }
    // An empty search text matches at every position, and QString::replace would then put the new
    // text between all characters. The source is returned unchanged instead.
    if (from.isEmpty())
        return ScriptValue(s);
    const Qt::CaseSensitivity cs = flags & kIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (flags & kReplaceAll)
        return ScriptValue(QString(s).replace(from, to, cs));
    // Without the replace-all flag just the first match changes: 'aXbX' with 'X' to 'y' gives
    // 'aybX'. No match returns the source.
    const qsizetype at = s.indexOf(from, 0, cs);
    return ScriptValue(at < 0 ? s : QString(s).replace(at, from.size(), to));
}

ScriptValue QuotedStrRoutine(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(QuotedStr(a.Value(0).ToString()));
}

// Format('%s: %d %.2f %5.1n %x %%', [..]) with the decimal separator in force.
constexpr int kMaxFormatCount = 4096;

// Walks the pattern once. Plain characters are copied; each specification is read as
// %[-][width][.precision]letter, takes the next value from the list and is appended padded. Values
// left over at the end are ignored, while too few raise an error.
ScriptValue Format(const ScriptArgs& a)
{
    NeedArgs(a, 2);
    const QString pattern = a.Value(0).ToString();
    const ScriptValue list = a.Value(1);
    const std::vector<ScriptValue> empty;
    // A second argument that is not an array counts as an empty list, so a pattern without
    // specifications still works. `list` and `empty` must outlive the loop, because `items` merely
    // refers to them.
    const std::vector<ScriptValue>& items = list.type() == ScriptValue::Array ? list.ToArray().Items() : empty;
    QString out;
    size_t next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        // %% writes one percent sign and uses up no value.
        if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        const bool left = j < pattern.size() && pattern.at(j) == QLatin1Char('-');
        if (left)
            ++j;
        // A width or precision past any line's length is a bad pattern, not a request for gigabytes.
        const auto readCount = [&](int& count) {
            count = 0;
            while (j < pattern.size() && pattern.at(j).isDigit()) {
                count = count * 10 + pattern.at(j++).digitValue();
                // Checked after every digit and not at the end: the count is at most 4096 before a
                // digit is added, so it can reach no more than 40969 and the int cannot overflow
                // however many digits follow.
                if (count > kMaxFormatCount)
                    throw ScriptError(QStringLiteral("Biçim metni hatalı"), a.Call().position);
            }
        };
        // A precision of -1 means none was written, which differs from 0: %f shows two decimals,
        // %.0f none. A dot without digits sets it to 0.
        int width = 0, precision = -1;
        readCount(width);
        if (j < pattern.size() && pattern.at(j) == QLatin1Char('.')) {
            ++j;
            readCount(precision);
        }
        // The pattern ended before the conversion letter, as in 'Rate 5%'. This must come before
        // at(j) is read below.
        if (j >= pattern.size())
            throw ScriptError(QStringLiteral("Biçim metni hatalı"), a.Call().position);
        if (next >= items.size())
            throw ScriptError(QStringLiteral("Biçim için yeterli değer yok"), a.Call().position);
        const ScriptValue& v = items[next++];
        QString piece;
        // Letters work in either case. toLatin1 gives 0 for a character outside Latin-1, which
        // falls to the default branch and raises.
        switch (pattern.at(j).toLower().toLatin1()) {
        case 's':
            piece = v.ToString();
            // For text the precision is a maximum length: %.3s of 'abcdef' gives 'abc'.
            if (precision >= 0)
                piece = piece.left(precision);
            break;
        case 'd':
        case 'u':
            piece = QString::number(v.ToInt());
            if (precision > 0)
                piece = piece.rightJustified(precision, QLatin1Char('0'));
            break;
        case 'x':
            // Shown as unsigned 32 bits, like IntToHex, so -1 prints as FFFFFFFF.
            piece = QString::number(static_cast<quint32>(v.ToInt32()), 16).toUpper();
            break;
        case 'f':
        case 'e':
        case 'g':
        case 'n':
        case 'm': {
            const char kind = pattern.at(j).toLower().toLatin1();
            const int decimals = precision >= 0 ? precision : 2;
            if (kind == 'n' || kind == 'm') {
                // Builds a display pattern with thousands grouping: two decimals give "#,##0.00",
                // and none gives "#,##0" without a trailing point.
                piece = FormatFloat(QStringLiteral("#,##0") + (decimals > 0 ? QStringLiteral(".") + QString(decimals, QLatin1Char('0')) : QString()),
                                    v.ToFloat());
                piece = ScriptSeparators::FromDisplay(piece);
            } else {
                // The C locale writes no grouping signs, so the point replaced on the next line
                // can be nothing but the decimal separator. %g without a precision uses 15
                // significant digits; the others fall back to two decimals.
                piece = QLocale::c().toString(v.ToFloat(), kind == 'f' ? 'f' : kind, kind == 'g' && precision < 0 ? 15 : decimals);
                piece.replace(QLatin1Char('.'), ScriptSeparators::DecimalSeparator());
            }
            break;
        }
        default:
            throw ScriptError(QStringLiteral("Biçim metni hatalı"), a.Call().position);
        }
        // The width is a minimum: shorter pieces are padded with spaces, on the right when a minus
        // was given, and longer ones are not cut.
        out += left ? piece.leftJustified(width) : piece.rightJustified(width);
        // Leaves i on the conversion letter; the loop's ++i then steps past it.
        i = j;
    }
    return ScriptValue(out);
}

ScriptValue Iif(const ScriptArgs& a)
{
    NeedArgs(a, 3);
    // Just the chosen branch is evaluated, so Iif(x <> 0, 1 / x, 0) does not divide when x is 0.
    return a.Value(0).ToBool() ? a.Value(1) : a.Value(2);
}

ScriptValue BoolToStr(const ScriptArgs& a)
{
    NeedArgs(a, 1, 2);
    const bool b = a.Value(0).ToBool();
    // The words appear only when a second argument is given and true; otherwise the result is the
    // numeric form, '-1' for true and '0' for false.
    if (a.Count() > 1 && a.Value(1).ToBool())
        return ScriptValue(b ? QStringLiteral("True") : QStringLiteral("False"));
    return ScriptValue(b ? QStringLiteral("-1") : QStringLiteral("0"));
}

ScriptValue VarToStr(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(a.Value(0).ToString());
}

ScriptValue VarIsNull(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(a.Value(0).IsNull());
}

// ---- objects and arrays ----

ScriptValue Assigned(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    const ScriptValue v = a.Value(0);
    // Freeing an object through one variable does not clear others that refer to it. Asking
    // Freed() as well makes Assigned answer false for those leftover references too.
    return ScriptValue(!v.IsNull() && !(v.ObjectOrNull() && v.ObjectOrNull()->Freed()));
}

ScriptValue FreeAndNil(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    const ScriptValue v = a.Value(0);
    // A variable that is already nil is accepted and simply set to nil again, so the routine can
    // be called twice on the same variable.
    if (!v.IsNull())
        v.ToObject().Free();
    a.Assign(0, ScriptValue());
    return {};
}

ScriptValue SetLength(const ScriptArgs& a)
{
    NeedArgs(a, 2);
    const ScriptValue v = a.Value(0);
    const qint32 count = a.Value(1).ToInt32();
    // Checked before anything is allocated, for texts and arrays alike, so a bad length raises a
    // script error and does not exhaust memory.
    if (count < 0 || count > 10000000)
        throw ScriptError(QStringLiteral("Geçersiz uzunluk: %1").arg(count), a.Call().position);
    if (v.type() == ScriptValue::String) {
        QString s = v.TextValue();
        // Growing fills with spaces and shrinking cuts the end: 'ab' set to 4 becomes 'ab' plus
        // two spaces. The change is made on a copy, so it has to be assigned back.
        s.resize(count, QLatin1Char(' '));
        a.Assign(0, ScriptValue(s));
        return {};
    }
    if (v.type() == ScriptValue::Array) {
        // The value refers to the same array as the variable does, so resizing it in place needs
        // no assignment.
        v.ToArray().Resize(count);
        return {};
    }
    // an "array of T" variable that has never been given a length
    const ScriptNode& target = a.Node(0);
    // The new array takes its element type from the variable's declaration. For a target that is
    // neither a local nor a global it stays null.
    std::shared_ptr<const ScriptType> element;
    if (target.kind == ScriptNode::Local) {
        // Local nodes are made by the compiler, so the host here has to be the ScriptExecution
        // that runs the script. The cast is unchecked and relies on that, as it does on `slot`
        // having been set.
        const ScriptType& t = static_cast<ScriptExecution&>(a.Host()).routine.slotTypes[static_cast<size_t>(target.slot)];
        element = t.element;
    } else if (target.kind == ScriptNode::Global) {
        element = static_cast<const GlobalVar*>(target.target)->type.element;
    }
    a.Assign(0, ScriptValue(std::make_shared<ScriptArray>(0, count, element)));
    return {};
}

ScriptValue Bound(const ScriptArgs& a, bool high)
{
    NeedArgs(a, 1);
    const ScriptValue v = a.Value(0);
    // An array without a length yet gives Low 0 and High -1, so a loop from Low to High runs zero
    // times and raises no error.
    if (v.IsNull())
        return ScriptValue(high ? -1 : 0);
    // Texts count from 1, as in Copy; an empty one gives 1 and 0, again an empty range.
    if (v.type() == ScriptValue::String)
        return ScriptValue(high ? static_cast<int>(v.TextValue().size()) : 1);
    const ScriptArray& array = v.ToArray();
    // High is the last valid index, not the count: a lower bound of 5 with 3 elements gives 7.
    return ScriptValue(high ? array.Low() + array.Count() - 1 : array.Low());
}

ScriptValue Low(const ScriptArgs& a) { return Bound(a, false); }
ScriptValue High(const ScriptArgs& a) { return Bound(a, true); }

ScriptValue ExceptionMessage(const ScriptArgs& a)
{
    NeedArgs(a, 0);
    return ScriptValue(CurrentExceptionMessage());
}

// ---- files; "\" is a folder separator as in the suite's stored paths ----

QString PathArg(const ScriptArgs& a, int index)
{
    // Used by the routines that ask the file system. The Extract routines and ChangeFileExt work
    // on the text as written, so their results keep the script's own separators.
    return FromStoredPath(a.Value(index).ToString());
}

// Position of the last '/', '\' or ':', or -1 when there is none. The colon counts so that
// 'C:a.txt' splits after the drive.
qsizetype LastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char(':'))));
}

ScriptValue FileExists(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(QFileInfo(PathArg(a, 0)).isFile());
}

ScriptValue DirectoryExists(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(QFileInfo(PathArg(a, 0)).isDir());
}

ScriptValue ExtractFileName(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    const QString path = a.Value(0).ToString();
    // Without a separator -1 + 1 is 0, so the whole text is the file name.
    return ScriptValue(path.mid(LastSeparator(path) + 1));
}

ScriptValue ExtractFilePath(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    const QString path = a.Value(0).ToString();
    // The separator stays with the folder part: 'a\b.txt' gives 'a\' here and 'b.txt' from
    // ExtractFileName, and joining the two restores the path.
    return ScriptValue(path.left(LastSeparator(path) + 1));
}

qsizetype ExtensionStart(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot counts only after the last separator, so 'a.b\c' has no extension. With neither dot
    // nor separator both positions are -1, and the strict comparison gives -1 as well.
    return dot > LastSeparator(path) ? dot : -1;
}

ScriptValue ExtractFileExt(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    const QString path = a.Value(0).ToString();
    const qsizetype dot = ExtensionStart(path);
    // The dot is part of the result: 'a.txt' gives '.txt'.
    return ScriptValue(dot < 0 ? QString() : path.mid(dot));
}

ScriptValue ChangeFileExt(const ScriptArgs& a)
{
    NeedArgs(a, 2);
    const QString path = a.Value(0).ToString();
    const qsizetype dot = ExtensionStart(path);
    // The new extension is appended as given, so it must bring its own dot: 'a.txt' with '.pdf'
    // gives 'a.pdf'. A path without an extension simply gains one, and an empty text removes it.
    return ScriptValue((dot < 0 ? path : path.left(dot)) + a.Value(1).ToString());
}

// ---- the user ----

ScriptValue ShowMessage(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    // Evaluated before the switch of threads, so the script's expression runs, and may raise, on
    // the calling thread. The lambda holds `text` by reference and therefore has to finish before
    // this routine returns.
    const QString text = a.Value(0).ToString();
    RunOnWindowThread([&] { ScriptShowMessage(text); });
    return {};
}

const QHash<QString, Routine>& Routines()
{
    // Built once, on first use, and not changed afterwards. Keys must be in ASCII upper case
    // because FindStandardFunction folds the name that way; a key with a small letter would not be
    // found. A new routine becomes known to scripts by its entry here.
    static const QHash<QString, Routine> routines = {
        {QStringLiteral("NOW"), &Now},
        {QStringLiteral("DATE"), &Today},
        {QStringLiteral("TIME"), &TimeOfDay},
        {QStringLiteral("INCMONTH"), &IncMonth},
        {QStringLiteral("INCDAY"), &IncDay},
        {QStringLiteral("DAYOFWEEK"), &DayOfWeek},
        {QStringLiteral("YEAROF"), &YearOf},
        {QStringLiteral("MONTHOF"), &MonthOf},
        {QStringLiteral("DAYOF"), &DayOf},
        {QStringLiteral("DECODEDATE"), &DecodeDate},
        {QStringLiteral("DECODETIME"), &DecodeTime},
        {QStringLiteral("ENCODEDATE"), &EncodeDate},
        {QStringLiteral("ENCODETIME"), &EncodeTime},
        {QStringLiteral("FORMATDATETIME"), &FormatDateTimeRoutine},
        {QStringLiteral("DATETOSTR"), &DateToStr},
        {QStringLiteral("TIMETOSTR"), &TimeToStr},
        {QStringLiteral("DATETIMETOSTR"), &DateTimeToStr},
        {QStringLiteral("STRTODATE"), &StrToDate},
        {QStringLiteral("STRTODATETIME"), &StrToDate},
        {QStringLiteral("FORMATFLOAT"), &FormatFloatRoutine},
        {QStringLiteral("INTTOSTR"), &IntToStr},
        {QStringLiteral("INTTOHEX"), &IntToHex},
        {QStringLiteral("FLOATTOSTR"), &FloatToStr},
        {QStringLiteral("STRTOINT"), &StrToInt},
        {QStringLiteral("STRTOINTDEF"), &StrToIntDef},
        {QStringLiteral("STRTOFLOAT"), &StrToFloat},
        {QStringLiteral("STRTOFLOATDEF"), &StrToFloatDef},
        {QStringLiteral("ROUND"), &Round},
        {QStringLiteral("TRUNC"), &Trunc},
        {QStringLiteral("ABS"), &Abs},
        {QStringLiteral("FRAC"), &Frac},
        {QStringLiteral("INT"), &IntPart},
        {QStringLiteral("SQRT"), &Sqrt},
        {QStringLiteral("POWER"), &Power},
        {QStringLiteral("MAX"), &Max},
        {QStringLiteral("MIN"), &Min},
        {QStringLiteral("RANDOM"), &Random},
        {QStringLiteral("INC"), &Inc},
        {QStringLiteral("DEC"), &Dec},
        {QStringLiteral("COPY"), &Copy},
        {QStringLiteral("LENGTH"), &Length},
        {QStringLiteral("POS"), &Pos},
        {QStringLiteral("TRIM"), &Trim},
        {QStringLiteral("TRIMLEFT"), &TrimLeft},
        {QStringLiteral("TRIMRIGHT"), &TrimRight},
        {QStringLiteral("UPPERCASE"), &UpperCase},
        {QStringLiteral("LOWERCASE"), &LowerCase},
        {QStringLiteral("ANSIUPPERCASE"), &AnsiUpperCase},
        {QStringLiteral("ANSILOWERCASE"), &AnsiLowerCase},
        {QStringLiteral("SAMETEXT"), &SameText},
        {QStringLiteral("CHR"), &Chr},
        {QStringLiteral("ORD"), &Ord},
        {QStringLiteral("DELETE"), &Delete},
        {QStringLiteral("INSERT"), &Insert},
        {QStringLiteral("STRINGREPLACE"), &StringReplace},
        {QStringLiteral("QUOTEDSTR"), &QuotedStrRoutine},
        {QStringLiteral("FORMAT"), &Format},
        {QStringLiteral("IIF"), &Iif},
        {QStringLiteral("BOOLTOSTR"), &BoolToStr},
        {QStringLiteral("VARTOSTR"), &VarToStr},
        {QStringLiteral("VARISNULL"), &VarIsNull},
        {QStringLiteral("ASSIGNED"), &Assigned},
        {QStringLiteral("FREEANDNIL"), &FreeAndNil},
        {QStringLiteral("SETLENGTH"), &SetLength},
        {QStringLiteral("LOW"), &Low},
        {QStringLiteral("HIGH"), &High},
        {QStringLiteral("EXCEPTIONMESSAGE"), &ExceptionMessage},
        {QStringLiteral("FILEEXISTS"), &FileExists},
        {QStringLiteral("DIRECTORYEXISTS"), &DirectoryExists},
        {QStringLiteral("EXTRACTFILENAME"), &ExtractFileName},
        {QStringLiteral("EXTRACTFILEPATH"), &ExtractFilePath},
        {QStringLiteral("EXTRACTFILEEXT"), &ExtractFileExt},
        {QStringLiteral("CHANGEFILEEXT"), &ChangeFileExt},
        {QStringLiteral("SHOWMESSAGE"), &ShowMessage},
    };
    return routines;
}

} // namespace

StandardFunction FindStandardFunction(const QString& name)
{
    // value() returns a null pointer for an unknown name, which callers must test before calling.
    return Routines().value(AsciiCase(name, true));
}

// False means that no such routine exists, and `out` is left alone. An error inside a routine is
// not reported this way; it passes through as an exception.
bool CallStandardFunction(const QString& name, const ScriptArgs& args, ScriptValue& out)
{
    const StandardFunction f = FindStandardFunction(name);
    if (!f)
        return false;
    out = f(args);
    return true;
}

// Expects the name already folded to upper case and does no folding itself, unlike
// FindStandardFunction: "mrOk" as written would not be found. `out` is set only when the result is
// true.
bool FindStandardConstant(const QString& folded, ScriptValue& out)
{
    static const QHash<QString, int> constants = {
        {QStringLiteral("MRNONE"), 0}, {QStringLiteral("MROK"), 1}, {QStringLiteral("MRCANCEL"), 2},
        {QStringLiteral("MRABORT"), 3}, {QStringLiteral("MRRETRY"), 4}, {QStringLiteral("MRIGNORE"), 5},
        {QStringLiteral("MRYES"), 6}, {QStringLiteral("MRNO"), 7}, {QStringLiteral("MRALL"), 8},
        {QStringLiteral("RFREPLACEALL"), kReplaceAll}, {QStringLiteral("RFIGNORECASE"), kIgnoreCase},
        {QStringLiteral("MAXINT"), std::numeric_limits<qint32>::max()},
    };
    const auto it = constants.constFind(folded);
    if (it == constants.constEnd())
        return false;
    out = ScriptValue(*it);
    return true;
}

} // namespace zd
