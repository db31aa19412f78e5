/*
 * Supplies SQL fragments in the spelling of either SQLite or SQL Server. The constructor settles
 * the dialect once from the type of the builder; after that the methods either branch on that flag
 * or pass the work to the builder. They only return text and insert the given expressions as they
 * stand, so fragments can be nested and the caller must pass complete SQL expressions.
 */
#include "schema/views/viewdialect.h"

#include "platform/text/sqltext.h"

namespace zd {

// TSQLiteTable and classes derived from it select SQLite; any other builder gets the SQL Server
// texts. The builder is held by reference and must outlive this object.
TViewDialect::TViewDialect(const TBaseTable& builder)
    : FBuilder(builder)
    , FSQLite(dynamic_cast<const TSQLiteTable*>(&builder) != nullptr)
{
}

QString TViewDialect::IsNull(const QString& expr, const QString& defaultExpr) const
{
    return FBuilder.WithIsNull(expr, defaultExpr);
}

QString TViewDialect::Table(const QString& table, const QString& alias, const QString& indexName) const
{
    QString text = table + QLatin1Char(' ') + alias;
    if (!indexName.isEmpty()) {
        const QString hint = FBuilder.WithIndex(indexName);
        // An empty hint adds nothing, so the text ends at the alias without a trailing space.
        if (!hint.isEmpty())
            text += QLatin1Char(' ') + hint;
    }
    return text;
}

QString TViewDialect::Concat(const QStringList& parts) const
{
    return parts.join(QLatin1Char(' ') + FBuilder.ConcatStr() + QLatin1Char(' '));
}

QString TViewDialect::Top1(const QString& select) const
{
    return FBuilder.LimitedSelect(select, 1);
}

QString TViewDialect::Str(const QString& text) const
{
    return FSQLite ? QuotedStr(text) : QStringLiteral("N") + QuotedStr(text);
}

QString TViewDialect::Function(const QString& name) const
{
    return FSQLite ? name : QStringLiteral("dbo.") + name;
}

QString TViewDialect::TableFunction(const QString& name) const
{
    // The server form has an empty argument list built in, so it suits only functions without
    // parameters.
    return FSQLite ? name : QStringLiteral("dbo.") + name + QStringLiteral("()");
}

QString TViewDialect::ViewName(const QString& bareName, const QString& serverName) const
{
    return FSQLite ? bareName : serverName;
}

QString TViewDialect::DateText(const QString& expr) const
{
    return FSQLite ? QStringLiteral("strftime('%d.%m.%Y', %1)").arg(expr)
                   : QStringLiteral("CONVERT(VARCHAR(10), %1, 104)").arg(expr);
}

QString TViewDialect::TimeText(const QString& expr) const
{
    return FSQLite ? QStringLiteral("strftime('%H:%M:%S', %1)").arg(expr)
                   : QStringLiteral("CONVERT(VARCHAR(8), %1, 108)").arg(expr);
}

QString TViewDialect::ElapsedText(const QString& from, const QString& to) const
{
    // SQL Server subtracts datetimes into a time of day after 1 January 1900.
    return FSQLite ? QStringLiteral("time(round((julianday(%2) - julianday(%1)) * 86400), 'unixepoch')").arg(from, to)
                   : QStringLiteral("CONVERT(VARCHAR(8), %2 - %1, 108)").arg(from, to);
}

QString TViewDialect::Year(const QString& expr) const
{
    return FSQLite ? QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(expr)
                   : QStringLiteral("DATEPART(YEAR, %1)").arg(expr);
}

QString TViewDialect::Month(const QString& expr) const
{
    // strftime gives the text '05' for May; the cast makes it the number 5, as DATEPART returns.
    return FSQLite ? QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(expr)
                   : QStringLiteral("DATEPART(MONTH, %1)").arg(expr);
}

QString TViewDialect::CurrentYear() const
{
    // SQLite's 'now' is UTC; without 'localtime' the year would be wrong for some hours around New
    // Year.
    return FSQLite ? QStringLiteral("CAST(strftime('%Y', 'now', 'localtime') AS INTEGER)")
                   : QStringLiteral("DATEPART(YEAR, GETDATE())");
}

QString TViewDialect::DayOf(const QString& expr) const
{
    return FSQLite ? QStringLiteral("date(%1) || ' 00:00:00'").arg(expr)
                   : QStringLiteral("DATEADD(DAY, DATEDIFF(DAY, 0, %1), 0)").arg(expr);
}

QString TViewDialect::YearStart(const QString& yearExpr, int seconds) const
{
    // Only the seconds go through arg(), so the SQL's own %04d stays out of Qt's place markers.
    // Year 2024 with 1 second gives '2024-01-01 00:00:01'.
    if (FSQLite)
        return QStringLiteral("printf('%04d-01-01 00:00:") + QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0'))
               + QStringLiteral("', ") + yearExpr + QLatin1Char(')');
    // Day 0 is 1 January 1900, so 2024 adds 124 years to it.
    const QString start = QStringLiteral("DATEADD(YEAR, %1 - 1900, 0)").arg(yearExpr);
    return seconds == 0 ? start : QStringLiteral("DATEADD(SECOND, %1, %2)").arg(seconds).arg(start);
}

QString TViewDialect::ZeroDate() const
{
    return FSQLite ? QStringLiteral("'1900-01-01 00:00:00'") : QStringLiteral("0");
}

QString TViewDialect::Div(const QString& a, const QString& b) const
{
    return FSQLite ? QStringLiteral("CAST(%1 AS REAL) / NULLIF(%2, 0)").arg(a, b)
                   : QStringLiteral("%1 / NULLIF(%2, 0)").arg(a, b);
}

} // namespace zd
