#include "platform/text/sqltext.h"

#include "platform/text/decimaldigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace zd {

QString FloatToSQLText(double value, int decimals)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const FixedDigits fixed = ToFixedDigits(value, decimals);
    QString text;
    if (fixed.negative)
        text.append(QLatin1Char('-'));
    text.append(fixed.integerPart.isEmpty() ? QStringLiteral("0") : fixed.integerPart);
    if (!fixed.fraction.isEmpty())
        text.append(QLatin1Char('.')).append(fixed.fraction);
    return text;
}

double FloatToSQLValue(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0)
        return 0;
    if (value == std::trunc(value))
        return value;
    // A whole number of the last decimal place reads back as itself. Below 1e15 such steps the
    // double's own error stays far from the half step, so no text is needed to round it.
    static constexpr double steps[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    if (decimals >= 0 && decimals < int(std::size(steps))) {
        const double scaled = value * steps[decimals];
        if (std::abs(scaled) < 1e15 && std::nearbyint(scaled) / steps[decimals] == value)
            return value;
    }
    // The shortest text of a double reads back as the same double, so when it has no more
    // decimals than asked the value stands as it is.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error == std::errc()) {
        const char* point = std::find(buffer, end, '.');
        if (end - point <= decimals + 1)
            return value;
    }
    return FloatToSQLText(value, decimals).toDouble();
}

namespace {

bool HasNul(const QString& text) { return text.contains(QChar(u'\0')); }

}  // namespace

QString SqlTextRefusal(const QString& text, const QString& field)
{
    if (!HasNul(text))
        return QString();
    if (field.isEmpty())
        return QStringLiteral("Geçersiz karakter: metinde NUL (#0) karakteri var");
    return QStringLiteral("Geçersiz karakter: \"%1\" alanının değerinde NUL (#0) karakteri var").arg(field);
}

bool IsRefusedValue(const QVariant& value)
{
    return value.typeId() == QMetaType::QString && HasNul(*static_cast<const QString*>(value.constData()));
}

QString SqlValueRefusal(const QVariant& value, const QString& field)
{
    return IsRefusedValue(value) ? SqlTextRefusal(*static_cast<const QString*>(value.constData()), field) : QString();
}

QString QuotedStr(const QString& text, const QString& field)
{
    const QString refusal = SqlTextRefusal(text, field);
    if (!refusal.isEmpty())
        throw SqlTextError(refusal);
    QString inner = text;
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

QString QuotedLikePattern(const QString& text, LikeMatch match, const QString& field)
{
    const QChar escape = u'!';
    QString pattern;
    if (match != LikeMatch::StartsWith)
        pattern += u'%';
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'[' || c == escape)
            pattern += escape;
        pattern += c;
    }
    if (match != LikeMatch::EndsWith)
        pattern += u'%';
    return QuotedStr(pattern, field) + QStringLiteral(" ESCAPE ") + QuotedStr(QString(escape));
}

} // namespace zd
