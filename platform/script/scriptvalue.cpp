#include "platform/script/scriptvalue.h"

#include <QLocale>
#include <cmath>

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
        return FromDays(value.toTime().msecsSinceStartOfDay() / kMsPerDay);
    default:
        return ScriptValue(value.toString());
    }
}

double ScriptValue::DaysFromDateTime(const QDateTime& value)
{
    const QDateTime local(value.date(), value.time());
    return static_cast<double>(Epoch().msecsTo(local)) / kMsPerDay;
}

QDateTime ScriptValue::DateTimeFromDays(double days)
{
    // Negative day counts keep the time as a positive fraction of the day, as the stored
    // layouts and scripts always counted.
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    QDateTime result(Epoch().date().addDays(static_cast<qint64>(whole)), QTime(0, 0));
    return result.addMSecs(static_cast<qint64>(std::llround(fraction * kMsPerDay)));
}

QString ScriptValue::FloatToStr(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString text = QLocale::c().toString(value, 'g', 15);
    if (text.contains(QLatin1Char('e'))) {
        const double magnitude = std::fabs(value);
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
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

bool ScriptValue::TryTextToFloat(const QString& text, double* value)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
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
        return static_cast<qint64>(std::llround(m_float));
    case String: {
        bool ok = false;
        const qint64 v = m_text.trimmed().toLongLong(&ok);
        if (ok)
            return v;
        double d = 0;
        if (TryTextToFloat(m_text, &d))
            return static_cast<qint64>(std::llround(d));
        throw ScriptError(QStringLiteral("'%1' geçerli bir tamsayı değil").arg(m_text));
    }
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
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t.isEmpty())
            return false;
        double d = 0;
        if (TryTextToFloat(t, &d))
            return d != 0;
        throw ScriptError(QStringLiteral("'%1' geçerli bir mantıksal değer değil").arg(m_text));
    }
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
        const bool hasTime = dt.time() != QTime(0, 0);
        if (std::trunc(m_float) == 0 && hasTime)
            return dt.time().toString(QStringLiteral("HH:mm:ss"));
        if (!hasTime)
            return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    }
    return {};
}

double ScriptValue::ToDays() const
{
    if (m_type == String) {
        const QString t = m_text.trimmed();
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
    }
    return {};
}

bool ScriptValue::operator==(const ScriptValue& other) const
{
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
    }
    return false;
}

} // namespace zd
