#pragma once

#include "platform/ui/gridmodel.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace zd {

// What a grid shows of a table view: group rows holding their records (or inner groups)
// and, when the view shows group footers with summaries, a footer row closing each group.
// The screen, the exports and the print all walk this one tree.
struct GridNode {
    enum Kind { Group, Record, GroupFooter };
    Kind kind = Record;
    int level = -1;      // grouping level of a group and of its footer; -1 for the root
    int record = -1;     // Record: the record of the view's dataset
    int column = -1;     // Group: index of the grouped column in the view
    QVariant value;      // Group: the grouped value
    QList<int> records;  // Group, GroupFooter: every record under the group
    GridNode* parent = nullptr;
    int row = 0;         // position among the parent's children
    std::vector<std::unique_ptr<GridNode>> children;
};

// The root (a group of level -1 holding every record that passes the view's filter).
std::unique_ptr<GridNode> BuildGridTree(const TGridTableView& view);

// Every node under the root in display order, groups expanded.
QList<const GridNode*> FlattenGridTree(const GridNode& root);

// Index of the first column bound to the field (case ignored); -1 when none.
int GridColumnIndex(const TGridTableView& view, const QString& fieldName);

// A cell as the grid shows it: the column's display pattern when it has one, else the
// field's display text.
QString GridCellText(const TGridTableView& view, int record, const GridColumn& column);
// Whether the two columns show a field's values as the same texts.
bool SameCellText(const GridColumn& a, const GridColumn& b);
// The position of the image-combo item holding the value, -1 when none does.
int GridComboItemOf(const GridColumn& column, const QVariant& value);
bool IsNumericColumn(const TGridTableView& view, const GridColumn& column);

// "Caption : value" of a group row.
QString GroupRowText(const TGridTableView& view, const GridNode& group);

// A summary over records: Sum and Average of numbers, Count of records, Min and Max of
// any comparable values. Invalid for None or when nothing was counted.
QVariant GridSummaryValue(const TGridTableView& view, const GridSummaryItem& item, const QList<int>& records);
// The value through the item's pattern, else the column's, else "#,#0.#0" ("#,#0" for
// counts and integer columns).
QString GridSummaryText(const TGridTableView& view, const GridSummaryItem& item, const QList<int>& records);

} // namespace zd
