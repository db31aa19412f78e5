/*
 * Assembles CREATE VIEW statements from column names and SELECT branches. A caller builds the FROM
 * text with TableAs and the join helpers, puts it with the values into TViewBranch entries, and
 * passes the result of ViewSelect to CreateViewText. The period functions share the sub-query
 * kMarkerYear, so year, opening date and year start follow the same marker row.
 */
#include "schema/views/viewtext.h"

#include <stdexcept>

namespace zd {

namespace {

// A second marker row must not make the sub-query fail, hence MAX.
const char* const kMarkerYear = "(SELECT MAX(KARTNO) FROM TBLDEVIR WHERE MODULID = -99999)";

} // namespace

QString ViewSelect(const QStringList& columns, const QList<TViewBranch>& branches)
{
    QStringList lines;
    for (const TViewBranch& branch : branches) {
        // UNION ALL matches columns by position, so a short or long branch is refused before any
        // text is returned; the FROM text in the message identifies it.
        if (branch.values.size() != columns.size())
            throw std::logic_error("view branch with " + std::to_string(branch.values.size()) + " values for "
                                   + std::to_string(columns.size()) + " columns: " + branch.from.toStdString());
        if (!lines.isEmpty())
            lines << QStringLiteral("UNION ALL");
        // Columns A, B with values 1, 2 give the lines "SELECT 1 AS A," and "  2 AS B"; the last
        // value has no comma.
        for (int i = 0; i < columns.size(); ++i) {
            const QString head = i == 0 ? QStringLiteral("SELECT ") : QStringLiteral("  ");
            const QString tail = i + 1 < columns.size() ? QStringLiteral(",") : QString();
            lines << head + branch.values.at(i) + QStringLiteral(" AS ") + columns.at(i) + tail;
        }
        lines << QStringLiteral("FROM ") + branch.from;
        if (!branch.where.isEmpty())
            lines << QStringLiteral("WHERE ") + branch.where;
        if (!branch.groupBy.isEmpty())
            lines << QStringLiteral("GROUP BY ") + branch.groupBy;
    }
    return lines.join(QLatin1Char('\n'));
}

QString CreateViewText(const QString& viewName, const QString& select)
{
    return QStringLiteral("CREATE VIEW ") + viewName + QStringLiteral(" AS\n") + select;
}

QString PeriodYear(const TBaseTable& d)
{
    return d.WithIsNull(QLatin1String(kMarkerYear), d.CurrentYear());
}

QString OpeningDate(const TBaseTable& d)
{
    // MAX over no rows yields NULL, which is how a missing marker is recognised. The
    // three-argument arg() replaces in one pass, so percent signs inside the inserted SQL are not
    // taken for place markers.
    return QStringLiteral("CASE WHEN %1 IS NULL THEN %2 ELSE %3 END")
        .arg(QLatin1String(kMarkerYear), d.StartOfAYear(d.CurrentYear(), 1),
             d.StartOfAYear(QLatin1String(kMarkerYear), 0));
}

QString PeriodYearStart(const TBaseTable& d)
{
    return d.StartOfAYear(PeriodYear(d), 0);
}

QString TableAs(const TBaseTable& d, const QString& table, const QString& alias, const QString& indexName)
{
    QString text = table + QLatin1Char(' ') + alias;
    if (!indexName.isEmpty()) {
        const QString hint = d.WithIndex(indexName);
        if (!hint.isEmpty())
            text += QLatin1Char(' ') + hint;
    }
    return text;
}

QString LeftJoin(const QString& table, const QString& on)
{
    // The leading line break lets joins be appended directly to a table text or to one another.
    return "\n  LEFT OUTER JOIN " + table + " ON " + on;
}

QString InnerJoin(const QString& table, const QString& on)
{
    return "\n  INNER JOIN " + table + " ON " + on;
}

QString Carpan(const TBaseTable& d, const QString& alias)
{
    // An outer join without a match leaves CARPAN NULL, which would turn a whole product into
    // NULL; 1 leaves it unchanged.
    return d.WithIsNull(alias + QStringLiteral(".CARPAN"), QStringLiteral("1"));
}

} // namespace zd
