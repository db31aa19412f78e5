/*
 * Builds the tree of rows a grid shows and gives the texts of its cells, group rows and summaries.
 * BuildGridTree takes the view's filtered, sorted records and FillGroup splits them level by
 * level, down to record nodes; FlattenGridTree lists the result in display order. Group and footer
 * nodes carry their own record lists, which can be passed to GridSummaryText directly. Nodes hold
 * record and column numbers, not cell texts, so a tree fits only the view and dataset state it was
 * built from.
 */
#include "platform/ui/gridrows.h"

#include "platform/db/dataset.h"
#include "platform/text/displayformat.h"
#include "platform/text/turkish.h"
#include "platform/ui/gridcolumnkinds.h"

namespace zd {

namespace {

// Must agree with CompareGridValues on what is equal, as the records are sorted by that and split
// by this. Nulls form a group of their own.
bool SameGroupValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return TurkishCompareText(a.toString(), b.toString()) == 0;
    return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
}

// The returned pointer stays good when more children are added, because the vector moves only the
// owning pointers, not the nodes.
GridNode* AddChild(GridNode& parent, GridNode::Kind kind)
{
    auto node = std::make_unique<GridNode>();
    node->kind = kind;
    node->parent = &parent;
    node->row = static_cast<int>(parent.children.size());
    parent.children.push_back(std::move(node));
    return parent.children.back().get();
}

// Handles one grouping level per call. The root's level -1 makes the first level 0; past the last
// grouping column the records themselves become children. Values A, A, B give two groups, but A,
// B, A would give three, so the records must arrive sorted by the grouping columns.
void FillGroup(const TGridTableView& view, GridNode& group, const QList<int>& grouped, bool footers)
{
    const int level = group.level + 1;
    if (level >= grouped.size()) {
        for (int record : group.records)
            AddChild(group, GridNode::Record)->record = record;
    } else {
        const GridColumn& column = view.columns[grouped[level]];
        GridNode* current = nullptr;
        for (int record : group.records) {
            const QVariant value = view.Value(record, column);
            if (!current || !SameGroupValue(current->value, value)) {
                current = AddChild(group, GridNode::Group);
                current->level = level;
                current->column = grouped[level];
                current->value = value;
            }
            current->records << record;
        }
        for (auto& child : group.children)
            FillGroup(view, *child, grouped, footers);
    }
    // Added after the loop over the children, so the footer comes last and is not itself filled as
    // a group. The root, at level -1, gets none.
    if (footers && group.level >= 0) {
        GridNode* footer = AddChild(group, GridNode::GroupFooter);
        footer->level = group.level;
        footer->records = group.records;
    }
}

void Flatten(const GridNode& node, QList<const GridNode*>& out)
{
    for (const auto& child : node.children) {
        out << child.get();
        Flatten(*child, out);
    }
}

// Has no rule for nulls: GridSummaryValue skips them before comparing.
int CompareForSummary(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return TurkishCompareText(a.toString(), b.toString());
    const QPartialOrdering order = QVariant::compare(a, b);
    return order == QPartialOrdering::Less ? -1 : (order == QPartialOrdering::Greater ? 1 : 0);
}

const GridColumn* SummaryColumn(const TGridTableView& view, const GridSummaryItem& item)
{
    const int index = GridColumnIndex(view, item.fieldName);
    return index >= 0 ? &view.columns[index] : nullptr;
}

} // namespace

std::unique_ptr<GridNode> BuildGridTree(const TGridTableView& view)
{
    auto root = std::make_unique<GridNode>();
    root->kind = GridNode::Group;
    root->records = view.ViewRecords();
    const QList<int> grouped = view.GroupedColumns();
    // Without grouping columns the root's children are the records themselves.
    FillGroup(view, *root, grouped, !grouped.isEmpty() && view.showGroupFooters && !view.groupSummaries.isEmpty());
    return root;
}

QList<const GridNode*> FlattenGridTree(const GridNode& root)
{
    QList<const GridNode*> nodes;
    Flatten(root, nodes);
    return nodes;
}

// An empty name finds nothing, although unbound columns carry one.
int GridColumnIndex(const TGridTableView& view, const QString& fieldName)
{
    for (int i = 0; i < view.columns.size(); ++i)
        if (!fieldName.isEmpty() && view.columns[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool IsNumericColumn(const TGridTableView& view, const GridColumn& column)
{
    const TField* field = view.BoundField(column);
    return field && (IsIntegerType(field->DataType()) || IsFloatType(field->DataType()));
}

int GridComboItemOf(const GridColumn& column, const QVariant& value)
{
    // A null is turned away before the comparison by text, so it cannot match an item whose value
    // reads as empty.
    if (value.isNull())
        return -1;
    for (int i = 0; i < column.comboItems.size(); ++i)
        if (column.comboItems[i].Value.toString() == value.toString())
            return i;
    return -1;
}

// The order of the tests matters: a column kind with its own text comes first, then the image
// combo, and only then the display pattern. A combo value without an item falls back to the
// field's text, as do nulls and fields that are neither numbers nor dates, whatever the pattern.
QString GridCellText(const TGridTableView& view, int record, const GridColumn& column)
{
    const TField* field = view.BoundField(column);
    if (!field)
        return QString();
    const QVariant& raw = view.dataSet->RawValueAt(record, field->Index());
    if (IsOwnColumnKind(column))
        return ColumnKindText(column, raw);
    if (column.editor == GridCellEditor::ImageCombo) {
        const int item = GridComboItemOf(column, raw);
        return item >= 0 ? column.comboItems[item].Description : field->DisplayTextOf(raw);
    }
    if (column.displayFormat.isEmpty() || raw.isNull())
        return field->DisplayTextOf(raw);
    if (IsFloatType(field->DataType()) || IsIntegerType(field->DataType()))
        return FormatFloat(column.displayFormat, field->TypedValue(raw).toDouble());
    if (IsDateTimeType(field->DataType()))
        return FormatDateTime(column.displayFormat, StoredDateTime(raw));
    return field->DisplayTextOf(raw);
}

QString GroupRowText(const TGridTableView& view, const GridNode& group)
{
    if (group.column < 0 || group.records.isEmpty())
        return QString();
    const GridColumn& column = view.columns[group.column];
    // The value is taken from the first record rather than group.value, so it reads just as its
    // cell would.
    return column.caption + QStringLiteral(" : ") + GridCellText(view, group.records.first(), column);
}

// Count takes every record, nulls included, and needs no column; the other kinds skip nulls. For
// 10, null, 20 the count is 3, the sum 30 and the average 30 / 2 = 15.
QVariant GridSummaryValue(const TGridTableView& view, const GridSummaryItem& item, const QList<int>& records)
{
    if (item.kind == GridSummaryKind::None)
        return QVariant();
    if (item.kind == GridSummaryKind::Count)
        return static_cast<qint64>(records.size());
    const GridColumn* column = SummaryColumn(view, item);
    if (!column)
        return QVariant();
    double sum = 0;
    int counted = 0;
    QVariant extreme;
    for (int record : records) {
        const QVariant value = view.Value(record, *column);
        if (value.isNull() || !value.isValid())
            continue;
        ++counted;
        if (item.kind == GridSummaryKind::Sum || item.kind == GridSummaryKind::Average) {
            sum += value.toDouble();
        } else if (!extreme.isValid()) {
            extreme = value;
        } else {
            // the first of equal values stays
            const int order = CompareForSummary(value, extreme);
            if (item.kind == GridSummaryKind::Min ? order < 0 : order > 0)
                extreme = value;
        }
    }
    // A sum over no values is 0, while the average, minimum and maximum are invalid and so show as
    // empty text.
    if (item.kind == GridSummaryKind::Sum)
        return sum;
    if (counted == 0)
        return QVariant();
    if (item.kind == GridSummaryKind::Average)
        return sum / counted;
    return extreme;
}

QString GridSummaryText(const TGridTableView& view, const GridSummaryItem& item, const QList<int>& records)
{
    const QVariant value = GridSummaryValue(view, item, records);
    if (!value.isValid())
        return QString();
    const GridColumn* column = SummaryColumn(view, item);
    const TField* field = column ? view.BoundField(*column) : nullptr;
    // The smallest or largest text or date is itself such a value, so it must not reach the number
    // formatting below.
    if (field && (item.kind == GridSummaryKind::Min || item.kind == GridSummaryKind::Max)
        && !IsIntegerType(field->DataType()) && !IsFloatType(field->DataType())) {
        if (IsDateTimeType(field->DataType()) && !item.format.isEmpty())
            return FormatDateTime(item.format, value.toDateTime());
        return field->DisplayTextOf(value);
    }
    QString pattern = item.format;
    // A count is left out because the column's pattern is meant for its values, not for a number
    // of records.
    if (pattern.isEmpty() && column && item.kind != GridSummaryKind::Count)
        pattern = column->displayFormat;
    if (pattern.isEmpty()) {
        // An average keeps its decimals even over integers: 1 and 2 average 1.5.
        const bool whole = item.kind == GridSummaryKind::Count
                           || (field && IsIntegerType(field->DataType()) && item.kind != GridSummaryKind::Average);
        pattern = whole ? QStringLiteral("#,#0") : QStringLiteral("#,#0.#0");
    }
    return FormatFloat(pattern, value.toDouble());
}

} // namespace zd
