/*
 * Saves a grid's layout to the current group of a QSettings and applies it again. StoreGridLayout
 * and RestoreGridLayout must use the same key names and array names, and each array that is begun
 * must be ended before the next key, or later keys land inside it. Restoring tolerates change:
 * columns are matched by key rather than position, entries with an unknown enum number are
 * dropped, and missing options keep their present values.
 */
#include "platform/ui/gridlayout.h"

#include <QSettings>

namespace zd {

namespace {

// RestoreGridLayout tests only that this key exists, which tells a stored layout from an empty
// group.
const QString kVersion = QStringLiteral("LayoutVersion");

// The prefix keeps an unbound column captioned "Total" ("caption:Total") apart from a bound field
// of that name ("TOTAL").
QString ColumnKey(const GridColumn& column)
{
    return column.fieldName.isEmpty() ? QStringLiteral("caption:") + column.caption : column.fieldName.toUpper();
}

void WriteSummaries(QSettings& settings, const QString& name, const QList<GridSummaryItem>& items)
{
    settings.beginWriteArray(name, static_cast<int>(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("Field"), items[i].fieldName);
        // The kind is stored as its number, so reordering the enumerators would change the meaning
        // of layouts already stored.
        settings.setValue(QStringLiteral("Kind"), static_cast<int>(items[i].kind));
        settings.setValue(QStringLiteral("Format"), items[i].format);
    }
    settings.endArray();
}

QList<GridSummaryItem> ReadSummaries(QSettings& settings, const QString& name)
{
    QList<GridSummaryItem> items;
    const int count = settings.beginReadArray(name);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const int kind = settings.value(QStringLiteral("Kind")).toInt();
        // The range test relies on None being the first enumerator and Max the last; a number
        // outside it is skipped instead of being cast to a kind that does not exist.
        if (kind < static_cast<int>(GridSummaryKind::None) || kind > static_cast<int>(GridSummaryKind::Max))
            continue;
        items << GridSummaryItem{settings.value(QStringLiteral("Field")).toString(), static_cast<GridSummaryKind>(kind),
                                 settings.value(QStringLiteral("Format")).toString()};
    }
    settings.endArray();
    return items;
}

} // namespace

void StoreGridLayout(QSettings& settings, const TGridTableView& view, const TGridFilter& filter,
                     const GridLayoutOptions& options)
{
    // An empty key removes everything in the current group, so a shorter column or condition list
    // leaves no old entries behind. Without an open group this would clear all the settings, so
    // the caller has to begin one first.
    settings.remove(QString());
    settings.setValue(kVersion, 1);
    settings.beginWriteArray(QStringLiteral("Columns"), static_cast<int>(view.columns.size()));
    // The array position is the only record of the column order.
    for (int i = 0; i < view.columns.size(); ++i) {
        const GridColumn& column = view.columns[i];
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("Key"), ColumnKey(column));
        settings.setValue(QStringLiteral("Width"), column.width);
        settings.setValue(QStringLiteral("Visible"), column.visible);
        settings.setValue(QStringLiteral("GroupIndex"), column.groupIndex);
    }
    settings.endArray();
    WriteSummaries(settings, QStringLiteral("FooterSummaries"), view.footerSummaries);
    WriteSummaries(settings, QStringLiteral("GroupSummaries"), view.groupSummaries);
    settings.setValue(QStringLiteral("ShowGroupFooters"), view.showGroupFooters);
    settings.setValue(QStringLiteral("ColumnAutoWidth"), options.columnAutoWidth);
    settings.setValue(QStringLiteral("ShowFooter"), options.showFooter);
    settings.setValue(QStringLiteral("ShowGroupBox"), options.showGroupBox);
    settings.setValue(QStringLiteral("FilterActive"), filter.active);
    settings.setValue(QStringLiteral("FilterOr"), filter.orJoin);
    settings.beginWriteArray(QStringLiteral("FilterConditions"), static_cast<int>(filter.conditions.size()));
    for (int i = 0; i < filter.conditions.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("Field"), filter.conditions[i].fieldName);
        settings.setValue(QStringLiteral("Operator"), static_cast<int>(filter.conditions[i].op));
        // Some settings formats, such as INI files, can return this value as text; the filter
        // converts it to the field's type when it compares.
        settings.setValue(QStringLiteral("Value"), filter.conditions[i].value);
    }
    settings.endArray();
}

bool RestoreGridLayout(QSettings& settings, TGridTableView& view, TGridFilter& filter, GridLayoutOptions& options)
{
    if (!settings.contains(kVersion))
        return false;
    QList<GridColumn> ordered;
    // Columns move from rest to ordered as stored entries claim them. With view columns A, B, C
    // and stored keys C, X, A, the result is C, A, B: X matches nothing, and B stays behind with
    // its own width and visibility.
    QList<GridColumn> rest = view.columns;
    const int count = settings.beginReadArray(QStringLiteral("Columns"));
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const QString key = settings.value(QStringLiteral("Key")).toString();
        for (int c = 0; c < rest.size(); ++c) {
            if (ColumnKey(rest[c]).compare(key, Qt::CaseInsensitive) != 0)
                continue;
            // Taking the column out means it can be claimed only once, so columns with equal keys
            // are matched in turn. The loop must end after this, since the list has changed.
            GridColumn column = rest.takeAt(c);
            // The lower limit keeps the column wide enough to grab: a stored 0, or a text that is
            // no number, becomes 8.
            column.width = qMax(8, settings.value(QStringLiteral("Width"), column.width).toInt());
            column.visible = settings.value(QStringLiteral("Visible"), column.visible).toBool();
            // A missing entry gives -1, which leaves the column ungrouped.
            column.groupIndex = settings.value(QStringLiteral("GroupIndex"), -1).toInt();
            ordered << column;
            break;
        }
    }
    settings.endArray();
    view.columns = ordered + rest;
    // Unlike the options, the summaries are replaced outright, so a layout without any leaves the
    // view with none.
    view.footerSummaries = ReadSummaries(settings, QStringLiteral("FooterSummaries"));
    view.groupSummaries = ReadSummaries(settings, QStringLiteral("GroupSummaries"));
    view.showGroupFooters = settings.value(QStringLiteral("ShowGroupFooters"), view.showGroupFooters).toBool();
    options.columnAutoWidth = settings.value(QStringLiteral("ColumnAutoWidth"), options.columnAutoWidth).toBool();
    options.showFooter = settings.value(QStringLiteral("ShowFooter"), options.showFooter).toBool();
    options.showGroupBox = settings.value(QStringLiteral("ShowGroupBox"), options.showGroupBox).toBool();
    filter.conditions.clear();
    const int conditions = settings.beginReadArray(QStringLiteral("FilterConditions"));
    for (int i = 0; i < conditions; ++i) {
        settings.setArrayIndex(i);
        const int op = settings.value(QStringLiteral("Operator")).toInt();
        // IsNotNull has to remain the last operator for this range test to cover them all.
        if (op < 0 || op > static_cast<int>(GridFilterOperator::IsNotNull))
            continue;
        filter.conditions << GridFilterCondition{settings.value(QStringLiteral("Field")).toString(),
                                                 static_cast<GridFilterOperator>(op), settings.value(QStringLiteral("Value"))};
    }
    settings.endArray();
    filter.orJoin = settings.value(QStringLiteral("FilterOr"), false).toBool();
    // The filter is switched on only if a condition survived the reading; when the single stored
    // one had an unknown operator, it stays off even though it was stored as active.
    filter.active = settings.value(QStringLiteral("FilterActive"), false).toBool() && !filter.conditions.isEmpty();
    return true;
}

} // namespace zd
