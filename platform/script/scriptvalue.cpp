/*
 * Holds one script value as a type tag plus a number, a text or a shared object, and converts
 * between the types. Integer and Bool use m_int while Float and DateTime use m_float of the same
 * union, so m_type must be checked before a number is read. The conversions switch on that tag and
 * mostly throw ScriptError where no conversion exists. Dates pass through DaysFromDateTime and
 * DateTimeFromDays as day counts, and text becomes a number through TryTextToFloat.
 */
#include "platform/script/scriptvalue.h"

#include "platform/script/scriptobject.h"
#include "platform/script/scriptseparators.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace zd {

namespace {
const QDateTime& Epoch()
{
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    return epoch;
}
constexpr double kMsPerDay = 86400000.0;
} // namespace

ScriptError::ScriptError(const QString& message, int position)
    : std::runtime_error(message.toStdString()), m_message(message), m_position(position)
{
}

// 42 stays an Integer, while 3000000000 becomes a Float; beyond 2^53 the double may no longer hold
// the exact number.
ScriptValue::ScriptValue(qint64 v)
{
    if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()) {
        m_type = Integer;
        m_int = v;
    } else {
        m_type = Float;
        m_float = static_cast<double>(v);
    }
}

// An empty pointer leaves the default Null, so a value of type Object starts out with a real
// pointer.
ScriptValue::ScriptValue(std::shared_ptr<ScriptObject> object)
{
    if (object) {
        m_type = Object;
        m_object = std::move(object);
    }
}

// The array is kept in m_object as its base class; the tag Array is what lets ToArray cast it
// back.
ScriptValue::ScriptValue(std::shared_ptr<ScriptArray> array)
{
    if (array) {
        m_type = Array;
        m_object = std::move(array);
    }
}

ScriptValue ScriptValue::FromDays(double days)
{
    ScriptValue v;
    v.m_type = DateTime;
    v.m_float = days;
    return v;
}

ScriptValue ScriptValue::FromDateTime(const QDateTime& value)
{
    return value.isValid() ? FromDays(DaysFromDateTime(value)) : ScriptValue();
}

ScriptValue ScriptValue::FromDate(const QDate& value)
{
    return value.isValid() ? FromDateTime(QDateTime(value, QTime(0, 0))) : ScriptValue();
}

ScriptValue ScriptValue::FromVariant(const QVariant& value)
{
    // A typed variant can still be null, such as a NULL from an integer column. Without this test
    // the switch would turn it into 0.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return ScriptValue(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return ScriptValue(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return ScriptValue(value.toDouble());
    case QMetaType::QDate:
        return FromDate(value.toDate());
    case QMetaType::QDateTime:
        return FromDateTime(value.toDateTime());
    case QMetaType::QTime:
        // A time alone becomes a fraction of day 0: 18:00 is 64800000 ms, so 0.75.
        return FromDays(value.toTime().msecsSinceStartOfDay() / kMsPerDay);
    default:
        return ScriptValue(value.toString());
    }
}

double ScriptValue::DaysFromDateTime(const QDateTime& value)
{
    // Drops the value's own time zone and keeps its clock reading, so both ends of the difference
    // are in local time.
    const QDateTime local(value.date(), value.time());
    return static_cast<double>(Epoch().msecsTo(local)) / kMsPerDay;
}

qint64 ScriptValue::TruncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    // The limit lies just inside 2^63 (about 9.223e18), so the cast below never sees a double that
    // qint64 cannot hold.
    if (v >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (v <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(v);
}

qint64 ScriptValue::RoundToInt(double v)
{
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    return TruncToInt(std::round(v));
}

QDateTime ScriptValue::DateTimeFromDays(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > 2958466.0) // beyond 9999-12-31
        return {};
    // Negative day counts keep the time as a positive fraction of the day, as the stored
    // layouts and scripts always counted.
    const double whole = std::trunc(days);
    // -1.25 splits into day -1 and fraction 0.25, which is 29 December 1899 at 06:00.
    const double fraction = std::fabs(days - whole);
    QDateTime result(Epoch().date().addDays(static_cast<qint64>(whole)), QTime(0, 0));
    // Rounding to whole milliseconds keeps a product that falls just short of one from losing it.
    return result.addMSecs(RoundToInt(fraction * kMsPerDay));
}

QString ScriptValue::FloatToStr(double value)
{
    // Negative zero compares equal to 0 too, so it is shown without a sign.
    if (value == 0)
        return QStringLiteral("0");
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is stored as 0.30000000000000004 and
    // shown as 0.3.
    QString text = QLocale::c().toString(value, 'g', 15);
    if (text.contains(QLatin1Char('e'))) {
        const double magnitude = std::fabs(value);
        // Within this range an exponent is rewritten as plain decimals and the padding zeros are
        // cut. Outside it the exponent stays, in upper case, as in 1E+20.
        if (magnitude >= 1e-4 && magnitude < 1e15) {
            text = QLocale::c().toString(value, 'f', 15);
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        } else {
            text = text.toUpper();
        }
    }
    // The separator is swapped last because the trimming above looks for a point.
    text.replace(QLatin1Char('.'), ScriptSeparators::DecimalSeparator());
    return text;
}

bool ScriptValue::TryTextToFloat(const QString& text, double* value)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // A lone comma is read as the decimal sign, never as grouping: "1,234" gives 1.234, not 1234.
    if (t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (ok && value)
        *value = v;
    return ok;
}

qint64 ScriptValue::ToInt() const
{
    switch (m_type) {
    case Null:
        return 0;
    case Integer:
    case Bool:
        return m_int;
    case Float:
    case DateTime:
        return RoundToInt(m_float);
    case String: {
        bool ok = false;
        // Whole numbers are tried first, so that large ones keep all their digits instead of
        // passing through a double. "12,5" fails here and is then rounded to 13.
        const qint64 v = m_text.trimmed().toLongLong(&ok);
        if (ok)
            return v;
        double d = 0;
        if (TryTextToFloat(m_text, &d))
            return RoundToInt(d);
        throw ScriptError(QStringLiteral("'%1' geçerli bir tamsayı değil").arg(m_text));
    }
    case Object:
    case Array:
        throw ScriptError(QStringLiteral("Nesne sayıya çevrilemez"));
    }
    return 0;
}

double ScriptValue::ToFloat() const
{
    switch (m_type) {
    case Null:
        return 0;
    case Integer:
    case Bool:
        return static_cast<double>(m_int);
    case Float:
    case DateTime:
        return m_float;
    case String: {
        double d = 0;
        if (TryTextToFloat(m_text, &d))
            return d;
        throw ScriptError(QStringLiteral("'%1' geçerli bir sayı değil").arg(m_text));
    }
    case Object:
    case Array:
        throw ScriptError(QStringLiteral("Nesne sayıya çevrilemez"));
    }
    return 0;
}

bool ScriptValue::ToBool() const
{
    switch (m_type) {
    case Null:
        return false;
    case Integer:
    case Bool:
        return m_int != 0;
    case Float:
    case DateTime:
        return m_float != 0;
    case String: {
        const QString t = m_text.trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        // Empty text counts as false here, whereas ToInt and ToFloat raise for it.
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t.isEmpty())
            return false;
        double d = 0;
        if (TryTextToFloat(t, &d))
            return d != 0;
        throw ScriptError(QStringLiteral("'%1' geçerli bir mantıksal değer değil").arg(m_text));
    }
    case Object:
    case Array:
        throw ScriptError(QStringLiteral("Nesne mantıksal değere çevrilemez"));
    }
    return false;
}

QString ScriptValue::ToString() const
{
    switch (m_type) {
    case Null:
        return {};
    case Integer:
        return QString::number(m_int);
    case Bool:
        return m_int ? QStringLiteral("True") : QStringLiteral("False");
    case Float:
        return FloatToStr(m_float);
    case String:
        return m_text;
    case DateTime: {
        const QDateTime dt = DateTimeFromDays(m_float);
        // A day count outside the supported dates is shown as a plain number rather than as empty
        // text.
        if (!dt.isValid())
            return FloatToStr(m_float);
        const bool hasTime = dt.time() != QTime(0, 0);
        // Day 0 with a time is taken as a time alone: 0.75 gives "18:00:00", while exactly 0 gives
        // "30.12.1899".
        if (std::trunc(m_float) == 0 && hasTime)
            return dt.time().toString(QStringLiteral("HH:mm:ss"));
        if (!hasTime)
            return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case Object:
    case Array:
        throw ScriptError(QStringLiteral("Nesne metne çevrilemez"));
    }
    return {};
}

double ScriptValue::ToDays() const
{
    if (m_type == String) {
        const QString t = m_text.trimmed();
        // A layout has to match the whole text. A number written as text, such as "45296",
        // therefore raises, although the number 45296 itself is accepted as a day count.
        for (const char* pattern : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
            const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(pattern));
            if (dt.isValid())
                return DaysFromDateTime(dt);
        }
        throw ScriptError(QStringLiteral("'%1' geçerli bir tarih değil").arg(m_text));
    }
    return ToFloat();
}

QDateTime ScriptValue::ToDateTime() const
{
    // Null must stay an invalid date; ToDays would turn it into 0 and so into 30 December 1899.
    return m_type == Null ? QDateTime() : DateTimeFromDays(ToDays());
}

QVariant ScriptValue::ToVariant() const
{
    switch (m_type) {
    case Null:
        return {};
    case Integer:
        return QVariant(m_int);
    case Bool:
        return QVariant(m_int != 0);
    case Float:
        return QVariant(m_float);
    case String:
        return QVariant(m_text);
    case DateTime:
        return QVariant(DateTimeFromDays(m_float));
    // Objects and arrays give an invalid variant here instead of raising as the other conversions
    // do.
    case Object:
    case Array:
        return {};
    }
    return {};
}

ScriptObject* ScriptValue::ObjectOrNull() const
{
    // Arrays live in the same pointer, so the result can also be a ScriptArray.
    return m_object.get();
}

ScriptObject& ScriptValue::ToObject() const
{
    if (m_type != Object || !m_object)
        throw ScriptError(m_type == Null ? QStringLiteral("Nesne atanmamış (nil)") : QStringLiteral("Nesne bekleniyor"));
    // The shared pointer keeps the C++ object in memory after a script has freed it, which is why
    // it can still be asked.
    if (m_object->Freed())
        throw ScriptError(QStringLiteral("Nesne serbest bırakılmış"));
    return *m_object;
}

ScriptArray& ScriptValue::ToArray() const
{
    if (m_type != Array || !m_object)
        throw ScriptError(QStringLiteral("Dizi bekleniyor"));
    return static_cast<ScriptArray&>(*m_object);
}

bool ScriptValue::operator==(const ScriptValue& other) const
{
    // No conversion takes place: Integer 1 and Float 1.0 are unequal here. Objects and arrays are
    // equal when they are the same instance, whatever they contain.
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Null:
        return true;
    case Integer:
    case Bool:
        return m_int == other.m_int;
    case Float:
    case DateTime:
        return m_float == other.m_float;
    case String:
        return m_text == other.m_text;
    case Object:
    case Array:
        return m_object == other.m_object;
    }
    return false;
}

} // namespace zd
