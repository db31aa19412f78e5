/*
 * Picks, orders and sums a dataset's records for grids and pivots, reading values on each call and
 * keeping no copy. For a table view, the filter picks record numbers and the grouping columns then
 * order them through CompareGridValues. For a pivot, the fields' value filters pick the records,
 * and one pass adds each to the summary row of its row and column values. A closed or absent
 * dataset gives no records.
 */
#include "platform/ui/gridmodel.h"
#include "platform/db/dataset.h"
#include "platform/text/turkish.h"

#include <QMap>
#include <QSet>
#include <algorithm>

namespace zd {

// A null against a value gives 0 - 1 = -1 and two nulls give 0. If either side is a text, both are
// compared as texts. Values QVariant cannot order count as equal, so a stable sort leaves them in
// place.
int CompareGridValues(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return (a.isNull() ? 0 : 1) - (b.isNull() ? 0 : 1);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return TurkishCompareText(a.toString(), b.toString());
    const QPartialOrdering order = QVariant::compare(a, b);
    return order == QPartialOrdering::Less ? -1 : (order == QPartialOrdering::Greater ? 1 : 0);
}

namespace {

QVariant TypedValueAt(const TDataSet& dataSet, int record, const TField& field)
{
    return field.TypedValue(dataSet.RawValueAt(record, field.Index()));
}

} // namespace

QList<int> TGridTableView::VisibleColumns() const
{
    QList<int> result;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].visible && columns[i].groupIndex < 0)
            result << i;
    return result;
}

QList<int> TGridTableView::GroupedColumns() const
{
    QList<int> result;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].groupIndex >= 0)
            result << i;
    std::stable_sort(result.begin(), result.end(), [&](int a, int b) { return columns[a].groupIndex < columns[b].groupIndex; });
    return result;
}

int TGridTableView::RecordCount() const
{
    return dataSet && dataSet->Active() ? dataSet->RecordCount() : 0;
}

TField* TGridTableView::BoundField(const GridColumn& column) const
{
    return dataSet && !column.fieldName.isEmpty() ? dataSet->FindField(column.fieldName) : nullptr;
}

// Invalid for an unbound column or a field the dataset lacks; CompareGridValues takes that as
// null.
QVariant TGridTableView::Value(int record, const GridColumn& column) const
{
    const TField* field = BoundField(column);
    return field ? TypedValueAt(*dataSet, record, *field) : QVariant();
}

QList<int> TGridTableView::ViewRecords() const
{
    QList<int> records;
    for (int r = 0; r < RecordCount(); ++r)
        if (!filter || filter(r))
            records << r;
    // The first grouping column that differs decides: (A, 2), (B, 1), (A, 1) become (A, 1), (A,
    // 2), (B, 1). FillGroup relies on this order, since it compares only neighbouring records.
    const QList<int> grouped = GroupedColumns();
    if (!grouped.isEmpty())
        std::stable_sort(records.begin(), records.end(), [&](int a, int b) {
            for (int c : grouped) {
                const int order = CompareGridValues(Value(a, columns[c]), Value(b, columns[c]));
                if (order != 0)
                    return order < 0;
            }
            return false;
        });
    return records;
}

QStringList TPivotGrid::AreaFields(PivotArea area) const
{
    QStringList names;
    for (const auto& f : fields) {
        if (f.area != area || f.areaIndex < 0 || !f.visible)
            continue;
        // Fields may come in any order, so the list is padded up to the index: fields at 0 and 2
        // give three names, the middle one empty. Of two fields at one index the later stands.
        while (names.size() <= f.areaIndex)
            names << QString();
        names[f.areaIndex] = f.fieldName;
    }
    return names;
}

QList<int> TPivotGrid::FilteredRecords() const
{
    QList<int> records;
    if (!dataSet || !dataSet->Active())
        return records;
    // Only fields that hide something and exist in the dataset are tested. A null is tested as an
    // empty text, so hiding that text hides both.
    QList<QPair<const TField*, QSet<QString>>> filters;
    for (const PivotField& f : fields)
        if (const TField* field = f.hiddenValues.isEmpty() ? nullptr : dataSet->FindField(f.fieldName))
            filters << qMakePair(field, QSet<QString>(f.hiddenValues.begin(), f.hiddenValues.end()));
    for (int r = 0; r < dataSet->RecordCount(); ++r) {
        bool passes = true;
        for (const auto& [field, hidden] : filters)
            passes = passes && !hidden.contains(ValueText(TypedValueAt(*dataSet, r, *field)));
        if (passes)
            records << r;
    }
    return records;
}

bool TPivotGrid::Counts(const TField& field)
{
    return !IsIntegerType(field.DataType()) && !IsFloatType(field.DataType());
}

TPivotGrid::SummaryData TPivotGrid::SummaryDataSet() const
{
    SummaryData data;
    if (!dataSet || !dataSet->Active())
        return data;
    QList<const TField*> keys, values;
    for (PivotArea area : {PivotArea::Row, PivotArea::Column, PivotArea::Data})
        for (const QString& name : AreaFields(area))
            if (const TField* field = dataSet->FindField(name)) {
                (area == PivotArea::Data ? values : keys) << field;
                ColumnInfo column;
                column.name = field->FieldName();
                // Counts and integer sums are 64-bit whatever the field's own type, matching the
                // toLongLong sums below.
                column.type = area == PivotArea::Data && (IsIntegerType(field->DataType()) || Counts(*field))
                                  ? ftLargeint : field->DataType();
                column.size = field->Size();
                data.fields << column;
            }
    QMap<QString, int> rowOf;
    for (const int r : FilteredRecords()) {
        QVariantList row;
        QStringList key;
        for (const TField* f : keys) {
            row << TypedValueAt(*dataSet, r, *f);
            key << row.last().toString();
        }
        // The separator keeps the keys (AB, C) and (A, BC) apart. With no key fields, all records
        // share one total row.
        const QString joined = key.join(QChar(0x1F));
        auto it = rowOf.find(joined);
        if (it == rowOf.end()) {
            for (int v = 0; v < values.size(); ++v)
                row << QVariant();
            data.rows << row;
            it = rowOf.insert(joined, static_cast<int>(data.rows.size()) - 1);
        }
        // Taken after the append, which may move the rows; rowOf holds positions for the same
        // reason.
        QVariantList& target = data.rows[*it];
        for (int v = 0; v < values.size(); ++v) {
            const QVariant value = TypedValueAt(*dataSet, r, *values[v]);
            if (value.isNull())
                continue;
            // Data cells follow the key cells. An empty cell reads as 0, so 2 then 3 gives 5,
            // while a cell that met only nulls stays empty.
            QVariant& sum = target[keys.size() + v];
            if (Counts(*values[v]))
                sum = sum.toLongLong() + 1;
            else if (IsIntegerType(values[v]->DataType()))
                sum = sum.toLongLong() + value.toLongLong();
            else
                sum = sum.toDouble() + value.toDouble();
        }
    }
    return data;
}

} // namespace zd
