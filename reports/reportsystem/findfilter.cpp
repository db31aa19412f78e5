/*
 * Turns what the user typed in a find panel into a grid filter. FindPanelFilter goes through the
 * rows, finds the column behind each caption and hands every non-empty '+' part to Criterion,
 * which reads an operator off its front. Rows without a value or a matching column add nothing.
 */
#include "reports/reportsystem/findfilter.h"

#include "platform/text/turkish.h"

#include <QStringList>
#include <array>

namespace zd {

namespace {

// ">= 10" becomes GreaterEqual with "10"; "abc" becomes Like with "%abc%". After a prefix the rest
// is taken as typed, so "<>abc" gets no '%' added.
GridFilterCondition Criterion(const QString& fieldName, const QString& alternative)
{
    // Longer prefixes first: ">=" is not ">" followed by "=".
    static const std::array<std::pair<QLatin1String, GridFilterOperator>, 5> prefixes{{
        {QLatin1String(">="), GridFilterOperator::GreaterEqual},
        {QLatin1String(">"), GridFilterOperator::Greater},
        {QLatin1String("<="), GridFilterOperator::LessEqual},
        {QLatin1String("<>"), GridFilterOperator::NotLike},
        {QLatin1String("<"), GridFilterOperator::Less},
    }};
    for (const auto& [prefix, op] : prefixes) {
        if (alternative.startsWith(prefix))
            return {fieldName, op, alternative.mid(prefix.size()).trimmed()};
    }
    return {fieldName, GridFilterOperator::Like, u'%' + alternative + u'%'};
}

// With two columns of the same caption the first one wins.
const GridColumn* ColumnByCaption(const TGridTableView& view, const QString& caption)
{
    for (const GridColumn& column : view.columns) {
        if (TurkishSameText(column.caption, caption))
            return &column;
    }
    return nullptr;
}

}  // namespace

TGridFilter FindPanelFilter(const TGridTableView& view, const QList<QPair<QString, QString>>& rows)
{
    TGridFilter filter;
    for (const auto& [caption, value] : rows) {
        if (value.isEmpty())
            continue;
        const GridColumn* column = ColumnByCaption(view, caption);
        if (!column)
            continue;
        // "ali + veli" gives one group of two alternatives; blank parts, as in "ali+", are
        // dropped.
        QList<GridFilterCondition> group;
        for (const QString& part : value.split(u'+')) {
            const QString alternative = part.trimmed();
            if (!alternative.isEmpty())
                group << Criterion(column->fieldName, alternative);
        }
        if (!group.isEmpty())
            filter.groups << group;
    }
    filter.active = !filter.IsEmpty();
    return filter;
}

}  // namespace zd
