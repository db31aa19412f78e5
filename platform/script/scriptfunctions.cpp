// The standard routines of the script language that expressions of layouts use.
#include "platform/script/scriptexpression.h"
#include "platform/text/clock.h"
#include "platform/text/displayformat.h"
#include "platform/text/turkish.h"

#include <QHash>
#include <cmath>

namespace zd {

namespace {

using Routine = ScriptValue (*)(const ScriptArgs&);

void NeedArgs(const ScriptArgs& args, int count)
{
    if (args.Count() != count)
        throw ScriptError(QStringLiteral("%1 %2 parametre bekler").arg(args.Call().name).arg(count),
                          args.Call().position);
}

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

ScriptValue TimeOfDay(const ScriptArgs& a)
{
    NeedArgs(a, 0);
    return ScriptValue::FromDays(Clock::Now().time().msecsSinceStartOfDay() / 86400000.0);
}

ScriptValue FormatFloatRoutine(const ScriptArgs& a)
{
    NeedArgs(a, 2);
    return ScriptValue(FormatFloat(a.Value(0).ToString(), a.Value(1).ToFloat()));
}

ScriptValue FormatDateTimeRoutine(const ScriptArgs& a)
{
    NeedArgs(a, 2);
    return ScriptValue(FormatDateTime(a.Value(0).ToString(), a.Value(1).ToDateTime()));
}

ScriptValue IntToStr(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(QString::number(a.Value(0).ToInt()));
}

ScriptValue FloatToStr(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(ScriptValue::FloatToStr(a.Value(0).ToFloat()));
}

ScriptValue StrToInt(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(ScriptValue(a.Value(0).ToString()).ToInt());
}

ScriptValue StrToFloat(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(ScriptValue(a.Value(0).ToString()).ToFloat());
}

ScriptValue DateToStr(const ScriptArgs& a)
{
    NeedArgs(a, 1);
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
    return ScriptValue(ScriptValue::FromDays(a.Value(0).ToDays()).ToString());
}

ScriptValue StrToDate(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue::FromDays(ScriptValue(a.Value(0).ToString()).ToDays());
}

// Copy(S, Index, Count) counts from 1 as Pascal does.
ScriptValue Copy(const ScriptArgs& a)
{
    NeedArgs(a, 3);
    const QString s = a.Value(0).ToString();
    const qint64 index = std::max<qint64>(1, a.Value(1).ToInt());
    const qint64 count = a.Value(2).ToInt();
    if (count <= 0 || index > s.size())
        return ScriptValue(QString());
    return ScriptValue(s.mid(static_cast<int>(index - 1), static_cast<int>(std::min<qint64>(count, s.size()))));
}

ScriptValue Length(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(static_cast<qint64>(a.Value(0).ToString().size()));
}

ScriptValue Pos(const ScriptArgs& a)
{
    NeedArgs(a, 2);
    return ScriptValue(static_cast<qint64>(a.Value(1).ToString().indexOf(a.Value(0).ToString()) + 1));
}

ScriptValue Trim(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(a.Value(0).ToString().trimmed());
}

// UpperCase and LowerCase change ASCII letters only; the Ansi forms follow Turkish rules.
QString AsciiCase(const QString& s, bool upper)
{
    QString r = s;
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

ScriptValue Iif(const ScriptArgs& a)
{
    NeedArgs(a, 3);
    return a.Value(0).ToBool() ? a.Value(1) : a.Value(2);
}

ScriptValue Round(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(static_cast<qint64>(std::llround(a.Value(0).ToFloat())));
}

ScriptValue Trunc(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(static_cast<qint64>(std::trunc(a.Value(0).ToFloat())));
}

ScriptValue Abs(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    const ScriptValue v = a.Value(0);
    if (v.type() == ScriptValue::Integer)
        return ScriptValue(v.ToInt() < 0 ? -v.ToInt() : v.ToInt());
    return ScriptValue(std::fabs(v.ToFloat()));
}

ScriptValue Frac(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    const double v = a.Value(0).ToFloat();
    return ScriptValue(v - std::trunc(v));
}

ScriptValue Int(const ScriptArgs& a)
{
    NeedArgs(a, 1);
    return ScriptValue(std::trunc(a.Value(0).ToFloat()));
}

const QHash<QString, Routine>& Routines()
{
    static const QHash<QString, Routine> routines = {
        {QStringLiteral("NOW"), &Now},
        {QStringLiteral("DATE"), &Today},
        {QStringLiteral("TIME"), &TimeOfDay},
        {QStringLiteral("FORMATFLOAT"), &FormatFloatRoutine},
        {QStringLiteral("FORMATDATETIME"), &FormatDateTimeRoutine},
        {QStringLiteral("INTTOSTR"), &IntToStr},
        {QStringLiteral("FLOATTOSTR"), &FloatToStr},
        {QStringLiteral("STRTOINT"), &StrToInt},
        {QStringLiteral("STRTOFLOAT"), &StrToFloat},
        {QStringLiteral("DATETOSTR"), &DateToStr},
        {QStringLiteral("TIMETOSTR"), &TimeToStr},
        {QStringLiteral("DATETIMETOSTR"), &DateTimeToStr},
        {QStringLiteral("STRTODATE"), &StrToDate},
        {QStringLiteral("COPY"), &Copy},
        {QStringLiteral("LENGTH"), &Length},
        {QStringLiteral("POS"), &Pos},
        {QStringLiteral("TRIM"), &Trim},
        {QStringLiteral("UPPERCASE"), &UpperCase},
        {QStringLiteral("LOWERCASE"), &LowerCase},
        {QStringLiteral("ANSIUPPERCASE"), &AnsiUpperCase},
        {QStringLiteral("ANSILOWERCASE"), &AnsiLowerCase},
        {QStringLiteral("IIF"), &Iif},
        {QStringLiteral("ROUND"), &Round},
        {QStringLiteral("TRUNC"), &Trunc},
        {QStringLiteral("ABS"), &Abs},
        {QStringLiteral("FRAC"), &Frac},
        {QStringLiteral("INT"), &Int},
    };
    return routines;
}

} // namespace

bool CallStandardFunction(const QString& name, const ScriptArgs& args, ScriptValue& out)
{
    const auto it = Routines().constFind(AsciiCase(name, true));
    if (it == Routines().constEnd())
        return false;
    out = (*it)(args);
    return true;
}

} // namespace zd
