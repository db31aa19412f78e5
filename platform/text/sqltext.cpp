#include "platform/text/sqltext.h"

#include "platform/text/decimaldigits.h"

#include <cmath>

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

QString QuotedStr(const QString& text)
{
    QString inner = text;
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

} // namespace zd
