// The layout a pivot grid stores (StoreLayout, and the ".zdg" files beside a data cube's
// query) is a JSON object of ours:
//   {"format": "zdpivot", "version": 1,
//    "headers": {"filter": true, "row": true, "column": true, "data": true},
//    "totals": {"row": true, "column": true}, "grandTotals": {"row": true, "column": true},
//    "fields": [{"name": "DEPO", "caption": "Miktar", "area": "data", "index": 0,
//                "visible": true, "sort": "asc", "width": 0, "format": "#,#0.#0",
//                "hidden": ["value text", ...]}, ...],
//    "collapsed": {"row": ["key", ...], "column": ["key", ...]}}
// Areas are "filter", "row", "column" and "data"; "sort" is "asc" or "desc"; a width of 0
// is the fitted width; a collapsed key is TPivotSummary::Key of a value path (its depth,
// ":" and its value texts joined by U+001F). Names are matched without regard to case.

#include "platform/ui/pivotgrid.h"

#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"
#include "platform/db/fixedrows.h"
#include "platform/text/displayformat.h"

#include <QHeaderView>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace zd {
namespace {

// An area's number is the index into kAreaNames here and into m_areas in the grid, so the enum's
// numbers and both tables must keep the order filter, row, column, data. The names are also the
// stored ones; renaming one would make RestoreLayout miss it in existing layouts.
constexpr PivotArea kAreas[] = {PivotArea::Filter, PivotArea::Row, PivotArea::Column, PivotArea::Data};
const char* const kAreaNames[] = {"filter", "row", "column", "data"};

QString AreaName(PivotArea area)
{
    return QLatin1String(kAreaNames[int(area)]);
}

// The match is exact. A name outside the table gives nullopt, which RestoreLayout turns into
// Filter for a field and skips for a switch.
std::optional<PivotArea> AreaNamed(const QString& name)
{
    for (PivotArea area : kAreas)
        if (AreaName(area) == name)
            return area;
    return std::nullopt;
}

// Keeps the order AreaFields gives and drops fields that are invisible or absent from the data
// set. ValuesAt and Build dereference FindField without a test and rely on this. Without a data
// set the list is empty.
QList<PivotField> FieldsOf(const TPivotGrid& pivot, PivotArea area)
{
    QList<PivotField> fields;
    for (const QString& name : pivot.AreaFields(area))
        for (const PivotField& f : pivot.fields)
            if (f.fieldName == name && f.area == area && f.visible && pivot.dataSet && pivot.dataSet->FindField(name))
                fields << f;
    return fields;
}

// Each field must exist in the data set, as those from FieldsOf do. The result has one value per
// field in the same order, so its prefixes line up with the levels of an axis.
QVariantList ValuesAt(const TDataSet& dataSet, int record, const QList<PivotField>& fields)
{
    QVariantList values;
    for (const PivotField& f : fields) {
        const TField* field = dataSet.FindField(f.fieldName);
        values << field->TypedValue(dataSet.RawValueAt(record, field->Index()));
    }
    return values;
}

}  // namespace

// ---------------------------------------------------------------- summary

QString TPivotSummary::Key(const QVariantList& path)
{
    // The depth in front keeps the empty path of the grand total, "0:", apart from a path of one
    // empty text, "1:". Stored layouts hold these keys, so another form would lose their collapsed
    // groups.
    QStringList parts;
    for (const QVariant& v : path)
        parts << v.toString();
    return QString::number(path.size()) + u':' + parts.join(QChar(0x1F));
}

// Walks down from the root, one level per value, and adds a child where the value is new. index
// maps a value to its position in children, so repeated values are found without a scan.
void TPivotSummary::Insert(Node& root, const QVariantList& values)
{
    Node* node = &root;
    for (const QVariant& value : values) {
        const QString key = value.isNull() ? QStringLiteral("\x01") : value.toString();
        auto it = node->index.find(key);
        if (it == node->index.end()) {
            node->children << Node{value, {}, {}};
            it = node->index.insert(key, int(node->children.size()) - 1);
        }
        // Reached by position after the append, since growing children may move its elements and
        // leave an earlier pointer stale.
        node = &node->children[*it];
    }
}

void TPivotSummary::Sort(Node& node, const QList<PivotField>& fields, int level)
{
    // Leaves are visited at level fields.size(), past the last field, so the bound is tested
    // before a sort order is read.
    const bool descending = level < fields.size() && fields[level].sortOrder == Qt::DescendingOrder;
    std::stable_sort(node.children.begin(), node.children.end(), [descending](const Node& a, const Node& b) {
        const int order = CompareGridValues(a.value, b.value);
        return descending ? order > 0 : order < 0;
    });
    // Sorting moves the children, so the positions in index no longer hold. Insert must not run on
    // a sorted tree; Build starts from new roots instead.
    node.index.clear();
    for (Node& child : node.children)
        Sort(child, fields, level + 1);
}

// Recomputes both axis trees and the sums from the filtered records. Collapsed keys are left
// alone, so groups stay closed across a rebuild. Without an active data set the trees and sums end
// up empty, and Headers then gives just the grand total.
void TPivotSummary::Build(const TPivotGrid& pivot)
{
    m_rows.fields = FieldsOf(pivot, PivotArea::Row);
    m_columns.fields = FieldsOf(pivot, PivotArea::Column);
    m_data = FieldsOf(pivot, PivotArea::Data);
    m_rows.root = Node();
    m_columns.root = Node();
    m_sums.clear();
    if (!pivot.dataSet || !pivot.dataSet->Active())
        return;
    const TDataSet& ds = *pivot.dataSet;
    // Asked once per data field, outside the record loop. A counted field adds 1 for each non-null
    // value; the others add the value as a number.
    QList<bool> counted;
    for (const PivotField& f : m_data)
        counted << TPivotGrid::Counts(*ds.FindField(f.fieldName));
    for (const int r : pivot.FilteredRecords()) {
        const QVariantList rowValues = ValuesAt(ds, r, m_rows.fields);
        const QVariantList columnValues = ValuesAt(ds, r, m_columns.fields);
        const QVariantList data = ValuesAt(ds, r, m_data);
        Insert(m_rows.root, rowValues);
        Insert(m_columns.root, columnValues);
        // Adds the record to each pair of a row prefix and a column prefix, from the empty path to
        // the full one, so totals need no later pass. Two row fields and one column field give 3 x
        // 2 = 6 cells; the pair of empty paths is the grand total.
        for (int i = 0; i <= rowValues.size(); ++i)
            for (int j = 0; j <= columnValues.size(); ++j) {
                QVariantList& sums = m_sums[Key(rowValues.mid(0, i)) + QChar(0x1E) + Key(columnValues.mid(0, j))];
                // New entries are invalid and a null adds nothing, so a cell whose records are all
                // null stays invalid and is drawn blank instead of as 0.
                sums.resize(data.size());
                for (int d = 0; d < data.size(); ++d)
                    if (!data[d].isNull())
                        sums[d] = sums[d].toDouble() + (counted[d] ? 1.0 : data[d].toDouble());
            }
    }
    Sort(m_rows.root, m_rows.fields, 0);
    Sort(m_columns.root, m_columns.fields, 0);
}

int TPivotSummary::Levels(PivotArea area) const { return int(AxisOf(area).fields.size()); }

const QList<PivotField>& TPivotSummary::AreaFields(PivotArea area) const
{
    return area == PivotArea::Data ? m_data : AxisOf(area).fields;
}

// Depth-first walk that lists the headers to show. An open node gives its children first and its
// own total after them; a closed node or a leaf gives one header. With A open over x and y, and B
// closed, the order is A/x, A/y, A total, B. The recursion shares path, so each step must remove
// what it added.
void TPivotSummary::AddHeaders(const Axis& axis, const Node& node, QVariantList& path, QList<Header>& headers) const
{
    for (const Node& child : node.children) {
        path << child.value;
        const bool expandable = !child.children.isEmpty();
        const bool expanded = expandable && !axis.collapsed.contains(Key(path));
        if (expanded) {
            AddHeaders(axis, child, path, headers);
            headers << Header{path, true, true, true};
        } else {
            headers << Header{path, false, expandable, false};
        }
        path.removeLast();
    }
}

QList<TPivotSummary::Header> TPivotSummary::Headers(PivotArea area) const
{
    const Axis& axis = AxisOf(area);
    QList<Header> headers;
    QVariantList path;
    AddHeaders(axis, axis.root, path, headers);
    // The grand total has an empty path and comes last. It is added for an axis without fields
    // too, so the list has at least one header.
    headers << Header{{}, true, false, false};
    return headers;
}

QVariant TPivotSummary::Value(const QVariantList& rowPath, const QVariantList& columnPath, int data) const
{
    // Sums exist for the combinations that occur in the records; another pair gives an invalid
    // value, and so does a data number out of range.
    const auto it = m_sums.constFind(Key(rowPath) + QChar(0x1E) + Key(columnPath));
    return it == m_sums.constEnd() ? QVariant() : it->value(data);
}

bool TPivotSummary::Expanded(PivotArea area, const QVariantList& path) const
{
    // Closed paths are what is recorded, so a value that first appears in new data starts out
    // open.
    return !AxisOf(area).collapsed.contains(Key(path));
}

void TPivotSummary::SetExpanded(PivotArea area, const QVariantList& path, bool expanded)
{
    if (expanded)
        AxisOf(area).collapsed.remove(Key(path));
    else
        AxisOf(area).collapsed.insert(Key(path));
}

void TPivotSummary::CollectKeys(const Node& node, QVariantList& path, int levels, QSet<QString>& keys)
{
    // Stops above the leaves, which have nothing to close. With three levels the paths of depth 1
    // and 2 are added; with one level or none, nothing is.
    if (int(path.size()) >= levels - 1)
        return;
    for (const Node& child : node.children) {
        path << child.value;
        keys.insert(Key(path));
        CollectKeys(child, path, levels, keys);
        path.removeLast();
    }
}

void TPivotSummary::ExpandAll(PivotArea area) { AxisOf(area).collapsed.clear(); }

void TPivotSummary::CollapseAll(PivotArea area)
{
    Axis& axis = AxisOf(area);
    QVariantList path;
    // Adds to the set without clearing it, so keys of values now absent from the data are kept.
    CollectKeys(axis.root, path, int(axis.fields.size()), axis.collapsed);
}

QStringList TPivotSummary::CollapsedKeys(PivotArea area) const
{
    // A QSet has no fixed order; sorting makes the same state give the same list and the same
    // stored layout.
    QStringList keys(AxisOf(area).collapsed.begin(), AxisOf(area).collapsed.end());
    keys.sort();
    return keys;
}

void TPivotSummary::SetCollapsedKeys(PivotArea area, const QStringList& keys)
{
    // Replaces the whole set. Keys that match no node are accepted and take effect if such a value
    // appears later.
    AxisOf(area).collapsed = QSet<QString>(keys.begin(), keys.end());
}

// ---------------------------------------------------------------- view

TcxPivotGrid::TcxPivotGrid(QWidget* parent) : QWidget(parent), m_table(new QTableWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto* areaRow = new QHBoxLayout;
    areaRow->setSpacing(1);
    for (PivotArea area : kAreas) {
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("qt_pivotarea_") + AreaName(area));
        list->setFlow(QListView::LeftToRight);
        list->setFixedHeight(26);
        list->setDragDropMode(QAbstractItemView::DragDrop);
        list->setDefaultDropAction(Qt::MoveAction);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        list->setToolTip(area == PivotArea::Filter ? QStringLiteral("Filtre alanlarını buraya bırakın")
                         : area == PivotArea::Row  ? QStringLiteral("Satır alanlarını buraya bırakın")
                         : area == PivotArea::Column ? QStringLiteral("Kolon alanlarını buraya bırakın")
                                                     : QStringLiteral("Veri alanlarını buraya bırakın"));
        m_areas[int(area)] = list;
        // a field dropped or moved along: the layout is read back once the drop is done
        const auto changed = [this] {
            // m_filling marks rows inserted by FillHeaderAreas, which are no drop. m_takePending
            // folds several signals of one drop into a single read.
            if (m_filling || m_takePending)
                return;
            m_takePending = true;
            // A move inserts the row at its target before removing the source, so the field may
            // stand in two lists at this moment. The zero timer waits for the event loop.
            QTimer::singleShot(0, this, &TcxPivotGrid::TakeHeaderAreas);
        };
        connect(list->model(), &QAbstractItemModel::rowsInserted, this, changed);
        connect(list->model(), &QAbstractItemModel::rowsMoved, this, changed);
        connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
            // Copied out first: SetSortOrder ends in FillHeaderAreas, which clears the list and
            // deletes the item.
            const QString name = item->data(Qt::UserRole).toString();
            if (const PivotField* f = FieldByName(name))
                SetSortOrder(name, f->sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
        });
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, area](const QPoint& pos) { ShowFieldMenu(area, pos); });
    }
    layout->addWidget(m_areas[int(PivotArea::Filter)]);
    areaRow->addWidget(m_areas[int(PivotArea::Row)], 1);
    areaRow->addWidget(m_areas[int(PivotArea::Data)], 1);
    areaRow->addWidget(m_areas[int(PivotArea::Column)], 2);
    layout->addLayout(areaRow);
    layout->addWidget(m_table, 1);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        // The signal carries table positions with the header rows and columns counted in, the form
        // CreateDrillDownDataSet takes.
        if (!ToggleCell(row, column) && row >= m_headerRows && column >= m_headerColumns)
            emit CellDoubleClicked(row, column);
    });
    // Stores widths in the fields, so that they survive a refill of the table and go into the
    // saved layout.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { KeepWidth(column, width); });
}

TcxPivotGrid::~TcxPivotGrid() = default;

// The field list is kept. Fields the new data set lacks are left out by FieldsOf and come back if
// a later one has them.
void TcxPivotGrid::SetDataSet(TDataSet* dataSet)
{
    m_pivot.dataSet = dataSet;
    LayoutChanged();
}

// A negative areaIndex puts the field after the highest one in its area: with 0 and 3 taken it
// gets 4. The summary is not rebuilt here, so LayoutChanged must follow. The returned reference
// points into the field list and holds until that list next changes.
PivotField& TcxPivotGrid::AddField(const QString& fieldName, const QString& caption, PivotArea area, int areaIndex)
{
    if (areaIndex < 0) {
        areaIndex = 0;
        for (const PivotField& f : m_pivot.fields)
            if (f.area == area)
                areaIndex = std::max(areaIndex, f.areaIndex + 1);
    }
    m_pivot.fields << PivotField{fieldName, caption, area, areaIndex, QString(), true, Qt::AscendingOrder, {}, 0};
    return m_pivot.fields.last();
}

void TcxPivotGrid::CreateAllFields()
{
    if (!m_pivot.dataSet)
        return;
    for (int i = 0; i < m_pivot.dataSet->FieldCount(); ++i) {
        const TField& field = m_pivot.dataSet->Fields(i);
        // The reference is used at once, before the next append can move the list. The fields are
        // added to those already there.
        AddField(field.FieldName(), field.DisplayLabel(), PivotArea::Filter).displayFormat = field.DisplayFormat();
    }
    LayoutChanged();
}

void TcxPivotGrid::RemoveAllFields()
{
    m_pivot.fields.clear();
    LayoutChanged();
}

PivotField* TcxPivotGrid::FieldByName(const QString& fieldName)
{
    for (PivotField& f : m_pivot.fields)
        if (f.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// areaIndex counts places with the moved field taken out; a negative or too large one means the
// end. With A, B, C at 0, 1, 2, moving C to 0 renumbers A to 1 and B to 2 and gives C the free 0.
// An unknown name changes nothing and gives false.
bool TcxPivotGrid::MoveField(const QString& fieldName, PivotArea area, int areaIndex)
{
    PivotField* found = FieldByName(fieldName);
    if (!found)
        return false;
    // A copy, because removeAt makes the found pointer stale.
    PivotField moved = *found;
    m_pivot.fields.removeAt(found - m_pivot.fields.data());
    // the area's fields numbered again around the new place
    for (PivotArea a : {moved.area, area}) {
        QList<PivotField*> inArea;
        for (PivotField& f : m_pivot.fields)
            if (f.area == a)
                inArea << &f;
        std::stable_sort(inArea.begin(), inArea.end(),
                         [](const PivotField* x, const PivotField* y) { return x->areaIndex < y->areaIndex; });
        if (a == area && (areaIndex < 0 || areaIndex > inArea.size()))
            areaIndex = int(inArea.size());
        // The pass over the old area closes the gap there; the pass over the new area leaves one
        // at areaIndex. If both are the same area, the second pass finds the same order and
        // assigns the same numbers.
        for (int i = 0; i < inArea.size(); ++i)
            inArea[i]->areaIndex = a == area && i >= areaIndex ? i + 1 : i;
    }
    moved.area = area;
    moved.areaIndex = areaIndex;
    m_pivot.fields << moved;
    LayoutChanged();
    return true;
}

void TcxPivotGrid::SetSortOrder(const QString& fieldName, Qt::SortOrder order)
{
    if (PivotField* f = FieldByName(fieldName)) {
        f->sortOrder = order;
        LayoutChanged();
    }
}

QStringList TcxPivotGrid::FieldValues(const QString& fieldName) const
{
    const TField* field = m_pivot.dataSet && m_pivot.dataSet->Active() ? m_pivot.dataSet->FindField(fieldName) : nullptr;
    if (!field)
        return {};
    QList<QVariant> values;
    QSet<QString> seen;
    // Goes through all records, not the filtered ones, so a value that is hidden now can still be
    // offered in the menu for showing again.
    for (int r = 0; r < m_pivot.dataSet->RecordCount(); ++r) {
        const QVariant value = field->TypedValue(m_pivot.dataSet->RawValueAt(r, field->Index()));
        if (!seen.contains(TPivotGrid::ValueText(value))) {
            seen.insert(TPivotGrid::ValueText(value));
            values << value;
        }
    }
    // Sorted while still typed values, so the order is that of CompareGridValues and not of the
    // texts.
    std::stable_sort(values.begin(), values.end(), [](const QVariant& a, const QVariant& b) { return CompareGridValues(a, b) < 0; });
    QStringList texts;
    for (const QVariant& value : values)
        texts << TPivotGrid::ValueText(value);
    return texts;
}

void TcxPivotGrid::SetHiddenValues(const QString& fieldName, const QStringList& values)
{
    if (PivotField* f = FieldByName(fieldName)) {
        // These are texts in the form FieldValues returns, which ShowFieldMenu compares them with.
        f->hiddenValues = values;
        LayoutChanged();
    }
}

void TcxPivotGrid::ShowFieldMenu(PivotArea area, const QPoint& pos)
{
    const QListWidgetItem* item = m_areas[int(area)]->itemAt(pos);
    if (!item)
        return;
    const QString name = item->data(Qt::UserRole).toString();
    const PivotField* field = FieldByName(name);
    if (!field)
        return;
    QMenu menu(this);
    for (const QString& value : FieldValues(name)) {
        QAction* action = menu.addAction(value.isEmpty() ? QStringLiteral("(Boş)") : value);
        action->setCheckable(true);
        action->setChecked(!field->hiddenValues.contains(value));
        connect(action, &QAction::toggled, this, [this, name, value](bool shown) {
            PivotField* f = FieldByName(name);
            // The field is looked up at the time of the click, and name and value are captured
            // copies. Removing before appending keeps a value from being listed twice.
            QStringList hidden = f->hiddenValues;
            hidden.removeAll(value);
            if (!shown)
                hidden << value;
            SetHiddenValues(name, hidden);
        });
    }
    menu.exec(m_areas[int(area)]->viewport()->mapToGlobal(pos));
}

void TcxPivotGrid::FillHeaderAreas()
{
    // Adding items fires rowsInserted. Without the flag that would schedule TakeHeaderAreas, which
    // rebuilds and comes back here, again and again.
    m_filling = true;
    for (PivotArea area : kAreas) {
        QListWidget& list = *m_areas[int(area)];
        list.clear();
        list.setVisible(ShowHeaders(area));
        for (const QString& name : m_pivot.AreaFields(area)) {
            const PivotField* f = FieldByName(name);
            if (!f)
                continue;
            QString text = f->caption.isEmpty() ? f->fieldName : f->caption;
            if (area == PivotArea::Row || area == PivotArea::Column)
                text += f->sortOrder == Qt::AscendingOrder ? QStringLiteral(" ▲") : QStringLiteral(" ▼");
            if (!f->hiddenValues.isEmpty())
                text += QStringLiteral(" *");
            auto* item = new QListWidgetItem(text, &list);
            // The visible text may be a caption with an arrow or a star, so the plain field name
            // travels with the item for the handlers and TakeHeaderAreas.
            item->setData(Qt::UserRole, f->fieldName);
        }
    }
    m_filling = false;
}

// Writes the lists back into the fields: the list gives the area, the row in it the index. A field
// that no list shows keeps its place.
void TcxPivotGrid::TakeHeaderAreas()
{
    m_takePending = false;
    for (PivotArea area : kAreas) {
        const QListWidget& list = *m_areas[int(area)];
        for (int i = 0; i < list.count(); ++i)
            if (PivotField* f = FieldByName(list.item(i)->data(Qt::UserRole).toString())) {
                f->area = area;
                f->areaIndex = i;
            }
    }
    LayoutChanged();
}

void TcxPivotGrid::SetShowHeaders(PivotArea area, bool show)
{
    // The set holds what is switched off, so an empty one shows all areas. Sums do not depend on
    // it, hence Render without a new Build.
    if (show)
        m_hiddenHeaders.remove(int(area));
    else
        m_hiddenHeaders.insert(int(area));
    Render();
}

void TcxPivotGrid::SetShowTotals(PivotArea area, bool show)
{
    if (show)
        m_hiddenTotals.remove(int(area));
    else
        m_hiddenTotals.insert(int(area));
    Render();
}

void TcxPivotGrid::SetShowGrandTotals(PivotArea area, bool show)
{
    if (show)
        m_hiddenGrandTotals.remove(int(area));
    else
        m_hiddenGrandTotals.insert(int(area));
    Render();
}

// Must follow a change to the fields or the data; opening, closing or hiding headers needs Render
// alone. Build goes first because Render reads its fields, headers and sums.
void TcxPivotGrid::LayoutChanged()
{
    m_summary.Build(m_pivot);
    Render();
}

void TcxPivotGrid::FullExpand()
{
    m_summary.ExpandAll(PivotArea::Row);
    m_summary.ExpandAll(PivotArea::Column);
    Render();
}

void TcxPivotGrid::FullCollapse()
{
    m_summary.CollapseAll(PivotArea::Row);
    m_summary.CollapseAll(PivotArea::Column);
    Render();
}

void TcxPivotGrid::BestFit()
{
    // m_filling is off here, so widths reported through sectionResized reach KeepWidth and stay
    // with the fields.
    m_table->resizeColumnsToContents();
}

// Data fields repeat under each column header, so a value column's width belongs to its data
// field: with 2 header columns and 3 data fields, column 6 gives (6 - 2) % 3 = 1, the second one.
// That field's other columns take the width at the next Render.
void TcxPivotGrid::KeepWidth(int column, int width)
{
    if (m_filling)
        return;
    const QList<PivotField>& rows = m_summary.AreaFields(PivotArea::Row);
    const QList<PivotField>& data = m_summary.DataFields();
    QString name;
    // Without row fields the header column has no field; value() then gives an empty name and
    // nothing is stored.
    if (column < m_headerColumns)
        name = rows.value(column).fieldName;
    else if (!data.isEmpty())
        name = data.value((column - m_headerColumns) % m_dataCount).fieldName;
    if (PivotField* f = name.isEmpty() ? nullptr : FieldByName(name))
        f->width = width;
}

// Gives text at the last level of the path and nothing above it: for A/x, level 0 is empty and
// level 1 is x. A closed group is marked with "+ ". The grand total has no levels and is named at
// level 0.
QString TcxPivotGrid::HeaderText(const TPivotSummary::Header& header, int level) const
{
    if (header.path.isEmpty())
        return level == 0 ? QStringLiteral("Genel Toplam") : QString();
    if (level != header.path.size() - 1)
        return QString();
    const QString value = header.path.last().toString();
    if (header.total)
        return value + QStringLiteral(" Toplam");
    return header.expandable ? QStringLiteral("+ ") + value : value;
}

QList<TPivotSummary::Header> TcxPivotGrid::ShownHeaders(PivotArea area) const
{
    QList<TPivotSummary::Header> headers;
    for (const TPivotSummary::Header& h : m_summary.Headers(area)) {
        // The grand total answers to its own switch and the other totals to ShowTotals; headers
        // that are no totals stay.
        if (h.total && h.path.isEmpty() ? !ShowGrandTotals(area) : h.total && !ShowTotals(area))
            continue;
        headers << h;
    }
    return headers;
}

void TcxPivotGrid::Render()
{
    const int rowLevels = m_summary.Levels(PivotArea::Row);
    const int columnLevels = m_summary.Levels(PivotArea::Column);
    const QList<PivotField>& data = m_summary.DataFields();
    // At least 1, so a column header has a column even without data fields and the divisions by
    // m_dataCount do not meet zero.
    const int dataCount = std::max(1, int(data.size()));
    // Kept as members because ToggleCell, CellPaths and ExpandedCells turn table positions back
    // into paths with them: table row m_headerRows + r shows m_rowHeaders[r].
    m_rowHeaders = ShownHeaders(PivotArea::Row);
    m_columnHeaders = ShownHeaders(PivotArea::Column);
    const bool captionRow = (ShowHeaders(PivotArea::Row) && rowLevels > 0) || (ShowHeaders(PivotArea::Column) && columnLevels > 0);
    // Several data fields need their caption line even with the data headers off, as it tells
    // their columns apart.
    const bool dataRow = data.size() > 1 || (ShowHeaders(PivotArea::Data) && !data.isEmpty());
    const int valueRows = std::max(1, columnLevels);
    // Two row levels, one column level, two data fields and captions shown give 1 + 1 + 1 = 3
    // header rows and 2 header columns; three column headers then make 2 + 3 x 2 = 8 columns.
    m_headerRows = int(captionRow) + valueRows + int(dataRow);
    m_headerColumns = std::max(1, rowLevels);
    m_valueRowStart = int(captionRow);
    m_dataCount = dataCount;

    // Must run before m_filling is set, because it ends by clearing the flag; the widths set
    // further down would then reach KeepWidth.
    FillHeaderAreas();
    m_filling = true;
    m_table->setUpdatesEnabled(false);
    m_table->clear();
    m_table->setRowCount(m_headerRows + int(m_rowHeaders.size()));
    m_table->setColumnCount(m_headerColumns + int(m_columnHeaders.size()) * dataCount);
    // An empty text makes no item. Text reads such a cell as empty, which is how ToggleCell passes
    // over blank column header cells.
    auto put = [this](int row, int column, const QString& text, Qt::Alignment align = Qt::AlignLeft) {
        if (text.isEmpty())
            return;
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(align | Qt::AlignVCenter);
        m_table->setItem(row, column, item);
    };
    if (captionRow) {
        if (ShowHeaders(PivotArea::Row))
            for (int l = 0; l < rowLevels; ++l)
                put(0, l, m_summary.AreaFields(PivotArea::Row)[l].caption);
        if (ShowHeaders(PivotArea::Column) && columnLevels > 0) {
            QStringList captions;
            for (const PivotField& f : m_summary.AreaFields(PivotArea::Column))
                captions << f.caption;
            put(0, m_headerColumns, captions.join(QStringLiteral(" / ")));
        }
    }
    // A value's text stands on the first header of its run only.
    auto shown = [](const QList<TPivotSummary::Header>& headers, int i, int level) {
        const TPivotSummary::Header& h = headers[i];
        if (h.path.isEmpty() || level >= h.path.size())
            return QVariantList();
        if (level == h.path.size() - 1)
            return h.path;
        // For A/x followed by A/y, level 0 names A on the first header, and the second, having the
        // same prefix, stays blank.
        if (i > 0 && headers[i - 1].path.mid(0, level + 1) == h.path.mid(0, level + 1))
            return QVariantList();
        return h.path.mid(0, level + 1);
    };
    for (int c = 0; c < m_columnHeaders.size(); ++c) {
        const int column = m_headerColumns + c * dataCount;
        for (int l = 0; l < valueRows; ++l) {
            const QVariantList path = shown(m_columnHeaders, c, l);
            const TPivotSummary::Header& h = m_columnHeaders[c];
            QString text = HeaderText(h, l);
            // HeaderText is empty above the last level; an open group's name goes there with "- ",
            // the counterpart of "+ " on a closed one.
            if (text.isEmpty() && !path.isEmpty())
                text = QStringLiteral("- ") + path.last().toString();
            put(int(captionRow) + l, column, text);
        }
        if (dataRow)
            for (int d = 0; d < data.size(); ++d)
                put(m_headerRows - 1, column + d, data[d].caption);
    }
    for (int r = 0; r < m_rowHeaders.size(); ++r) {
        const int row = m_headerRows + r;
        const TPivotSummary::Header& h = m_rowHeaders[r];
        for (int l = 0; l < m_headerColumns; ++l) {
            const QVariantList path = shown(m_rowHeaders, r, l);
            QString text = HeaderText(h, l);
            if (text.isEmpty() && !path.isEmpty())
                text = QStringLiteral("- ") + path.last().toString();
            put(row, l, text);
        }
        for (int c = 0; c < m_columnHeaders.size(); ++c)
            for (int d = 0; d < data.size(); ++d) {
                // Totals need no case of their own, since their shorter paths have sums too. A
                // missing sum leaves the cell without an item.
                const QVariant value = m_summary.Value(h.path, m_columnHeaders[c].path, d);
                if (value.isNull())
                    continue;
                const QString& format = data[d].displayFormat;
                put(row, m_headerColumns + c * dataCount + d,
                    format.isEmpty() ? value.toString() : FormatFloat(format, value.toDouble()), Qt::AlignRight);
            }
    }
    const QList<PivotField>& rowFields = m_summary.AreaFields(PivotArea::Row);
    for (int c = 0; c < m_table->columnCount(); ++c) {
        const int width = c < m_headerColumns ? rowFields.value(c).width
                                              : data.value((c - m_headerColumns) % dataCount).width;
        // Set while m_filling is on, so KeepWidth does not record it. A width of 0 leaves the
        // column as the table has it.
        if (width > 0)
            m_table->setColumnWidth(c, width);
    }
    m_table->setUpdatesEnabled(true);
    m_filling = false;
}

bool TcxPivotGrid::ToggleCell(int row, int column)
{
    PivotArea area;
    QVariantList path;
    if (row >= m_headerRows && column < m_headerColumns && row - m_headerRows < m_rowHeaders.size()) {
        const TPivotSummary::Header& h = m_rowHeaders[row - m_headerRows];
        area = PivotArea::Row;
        // The clicked column picks the level to toggle: column 0 of the row A/x gives A and closes
        // the whole group. A prefix shorter than the path is an open ancestor, so expandable is
        // tested for the full path alone. A leaf and the grand total give false.
        path = h.path.mid(0, column + 1);
        if (h.path.size() <= column || (!h.expandable && path.size() == h.path.size()))
            return false;
    } else if (row < m_headerRows && column >= m_headerColumns && !Text(row, column).isEmpty()) {
        // The caption line gives level -1 and the data caption line a level beyond the longest
        // path; the test below refuses both.
        const int level = row - m_valueRowStart;
        const TPivotSummary::Header& h = m_columnHeaders[(column - m_headerColumns) / m_dataCount];
        area = PivotArea::Column;
        path = h.path.mid(0, level + 1);
        if (level < 0 || h.path.size() <= level || (!h.expandable && path.size() == h.path.size()))
            return false;
    } else {
        return false;
    }
    m_summary.SetExpanded(area, path, !m_summary.Expanded(area, path));
    Render();
    return true;
}

bool TcxPivotGrid::CellPaths(int row, int column, QVariantList& rowPath, QVariantList& columnPath) const
{
    const int r = row - m_headerRows;
    // A cell in the header columns, c = -1, or in the header rows, r < 0, stands for the total
    // over that axis and gets an empty path; the corner belongs to both and is refused. With 2
    // header columns and 2 data fields, columns 4 and 5 both give c = 1.
    const int c = column < m_headerColumns ? -1 : (column - m_headerColumns) / m_dataCount;
    if (r < 0 && c < 0)
        return false;
    if (r >= m_rowHeaders.size() || c >= m_columnHeaders.size())
        return false;
    rowPath = r >= 0 ? m_rowHeaders[r].path : QVariantList();
    columnPath = c >= 0 ? m_columnHeaders[c].path : QVariantList();
    return true;
}

std::unique_ptr<TDataSet> TcxPivotGrid::CreateDrillDownDataSet(int row, int column) const
{
    // The result is an open data set even when there is no active source or the cell is refused;
    // it then has neither columns nor rows. The caller owns it.
    ResultSet rows;
    QVariantList rowPath, columnPath;
    const TDataSet* ds = m_pivot.dataSet;
    if (ds && ds->Active() && CellPaths(row, column, rowPath, columnPath)) {
        for (int i = 0; i < ds->FieldCount(); ++i)
            rows.columns << ds->Fields(i).Info();
        // Compares as many fields as the path has levels, so a total takes in its whole group and
        // the grand total, with no fields to compare, all filtered records. Key on both sides
        // repeats the grouping of Build.
        const QList<PivotField> rowFields = m_summary.AreaFields(PivotArea::Row).mid(0, rowPath.size());
        const QList<PivotField> columnFields = m_summary.AreaFields(PivotArea::Column).mid(0, columnPath.size());
        const QString rowKey = TPivotSummary::Key(rowPath);
        const QString columnKey = TPivotSummary::Key(columnPath);
        for (const int r : m_pivot.FilteredRecords()) {
            if (TPivotSummary::Key(ValuesAt(*ds, r, rowFields)) != rowKey ||
                TPivotSummary::Key(ValuesAt(*ds, r, columnFields)) != columnKey)
                continue;
            QVariantList values;
            for (int i = 0; i < ds->FieldCount(); ++i)
                values << ds->RawValueAt(r, i);
            rows.rows.push_back(values);
        }
    }
    // The source records under a cell, as a dataset of their own that cannot be changed.
    auto drill = std::make_unique<TFixedRows>(std::move(rows), QStringLiteral("Ayrıntı kayıtları değiştirilemez"));
    drill->Open();
    return drill;
}

void TcxPivotGrid::StoreLayout(QIODevice& device) const
{
    // The members hold what is hidden while the layout stores what is shown, hence the negation.
    const auto switches = [this](const QSet<int>& hidden, std::initializer_list<PivotArea> areas) {
        QJsonObject object;
        for (PivotArea area : areas)
            object.insert(AreaName(area), !hidden.contains(int(area)));
        return object;
    };
    QJsonArray fields;
    for (const PivotField& f : m_pivot.fields)
        fields << QJsonObject{{"name", f.fieldName},
                              {"caption", f.caption},
                              {"area", AreaName(f.area)},
                              {"index", f.areaIndex},
                              {"visible", f.visible},
                              {"sort", f.sortOrder == Qt::AscendingOrder ? "asc" : "desc"},
                              {"width", f.width},
                              {"format", f.displayFormat},
                              {"hidden", QJsonArray::fromStringList(f.hiddenValues)}};
    const QJsonObject layout{
        {"format", "zdpivot"},
        {"version", 1},
        {"headers", switches(m_hiddenHeaders, {PivotArea::Filter, PivotArea::Row, PivotArea::Column, PivotArea::Data})},
        {"totals", switches(m_hiddenTotals, {PivotArea::Row, PivotArea::Column})},
        {"grandTotals", switches(m_hiddenGrandTotals, {PivotArea::Row, PivotArea::Column})},
        {"fields", fields},
        {"collapsed", QJsonObject{{"row", QJsonArray::fromStringList(m_summary.CollapsedKeys(PivotArea::Row))},
                                  {"column", QJsonArray::fromStringList(m_summary.CollapsedKeys(PivotArea::Column))}}}};
    device.write(QJsonDocument(layout).toJson());
}

bool TcxPivotGrid::RestoreLayout(QIODevice& device)
{
    // Content that is not JSON gives an empty object and fails the format test, so the grid is
    // unchanged when false is returned.
    const QJsonObject layout = QJsonDocument::fromJson(device.readAll()).object();
    if (layout.value("format").toString() != QLatin1String("zdpivot"))
        return false;
    // Starts with everything shown and hides an area on an explicit false; a missing, unknown or
    // non-boolean entry hides nothing.
    const auto switches = [](const QJsonValue& value, QSet<int>& hidden) {
        hidden.clear();
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            if (const auto area = AreaNamed(it.key()); area && !it.value().toBool(true))
                hidden.insert(int(*area));
    };
    switches(layout.value("headers"), m_hiddenHeaders);
    switches(layout.value("totals"), m_hiddenTotals);
    switches(layout.value("grandTotals"), m_hiddenGrandTotals);
    QList<PivotField> fields;
    for (const QJsonValue& value : layout.value("fields").toArray()) {
        const QJsonObject o = value.toObject();
        const QString name = o.value("name").toString();
        // With a data set, fields it lacks are dropped and its own spelling of the name is taken.
        // Without one, each named field is accepted and matched once a data set is there.
        const TField* field = m_pivot.dataSet ? m_pivot.dataSet->FindField(name) : nullptr;
        if (name.isEmpty() || (m_pivot.dataSet && !field))
            continue;
        PivotField f;
        f.fieldName = field ? field->FieldName() : name;
        f.caption = o.value("caption").toString();
        // Unusable entries fall back: an unknown area to Filter, a negative width to 0, a sort
        // other than "desc" to ascending.
        f.area = AreaNamed(o.value("area").toString()).value_or(PivotArea::Filter);
        f.areaIndex = o.value("index").toInt();
        f.visible = o.value("visible").toBool(true);
        f.sortOrder = o.value("sort").toString() == QLatin1String("desc") ? Qt::DescendingOrder : Qt::AscendingOrder;
        f.width = std::max(0, o.value("width").toInt());
        f.displayFormat = o.value("format").toString();
        for (const QJsonValue& hidden : o.value("hidden").toArray())
            f.hiddenValues << hidden.toString();
        fields << f;
    }
    // positions left by fields the data set lacks are closed up, the order kept
    for (PivotArea area : kAreas) {
        QList<PivotField*> inArea;
        for (PivotField& f : fields)
            if (f.area == area)
                inArea << &f;
        std::stable_sort(inArea.begin(), inArea.end(), [](const PivotField* a, const PivotField* b) { return a->areaIndex < b->areaIndex; });
        // Indices 0, 2, 3 become 0, 1, 2.
        for (int i = 0; i < inArea.size(); ++i)
            inArea[i]->areaIndex = i;
    }
    m_pivot.fields = fields;
    const QJsonObject collapsed = layout.value("collapsed").toObject();
    for (PivotArea area : {PivotArea::Row, PivotArea::Column}) {
        QStringList keys;
        for (const QJsonValue& key : collapsed.value(AreaName(area)).toArray())
            keys << key.toString();
        // Set before LayoutChanged, so the first drawing already has the groups closed. A missing
        // list leaves the axis fully open.
        m_summary.SetCollapsedKeys(area, keys);
    }
    LayoutChanged();
    return true;
}

GridCellTable TcxPivotGrid::ExpandedCells()
{
    // The cells are read off the table itself, opened fully for the moment, and both key lists
    // must be saved before FullExpand clears them. Totals that are switched off stay out of the
    // result, because Render leaves them out.
    const QStringList collapsedRows = m_summary.CollapsedKeys(PivotArea::Row);
    const QStringList collapsedColumns = m_summary.CollapsedKeys(PivotArea::Column);
    FullExpand();
    GridCellTable table;
    const QList<PivotField>& data = m_summary.DataFields();
    for (int r = 0; r < RowCount(); ++r) {
        QStringList texts;
        QList<QVariant> numbers;
        for (int c = 0; c < ColumnCount(); ++c) {
            texts << Text(r, c);
            QVariant number;
            // A number is looked up for value cells alone; headers and blanks get an invalid one,
            // so texts and numbers keep the same shape and the unformatted sum goes along with its
            // text.
            if (r >= m_headerRows && c >= m_headerColumns && !data.isEmpty())
                number = m_summary.Value(m_rowHeaders[r - m_headerRows].path,
                                         m_columnHeaders[(c - m_headerColumns) / m_dataCount].path, (c - m_headerColumns) % m_dataCount);
            numbers << (number.isNull() ? QVariant() : QVariant(number.toDouble()));
        }
        table.texts << texts;
        table.numbers << numbers;
    }
    m_summary.SetCollapsedKeys(PivotArea::Row, collapsedRows);
    m_summary.SetCollapsedKeys(PivotArea::Column, collapsedColumns);
    Render();
    return table;
}

QByteArray TcxPivotGrid::ExportBytes(GridExportKind kind)
{
    // Like ExportToFile, this takes ExpandedCells, so groups closed on screen are exported open
    // and the table is drawn again on the way.
    return GridCellsExportBytes(ExpandedCells(), kind);
}

bool TcxPivotGrid::ExportToFile(GridExportKind kind, const QString& fileName, QString* error)
{
    return ExportGridCellsToFile(ExpandedCells(), kind, fileName, error);
}

// Header rows are counted in, as Text and the cell methods take the table's own positions.
int TcxPivotGrid::RowCount() const { return m_table->rowCount(); }

int TcxPivotGrid::ColumnCount() const { return m_table->columnCount(); }

QString TcxPivotGrid::Text(int row, int column) const
{
    // item() gives nullptr for a blank cell and for a position outside the table; both read as
    // empty text.
    const QTableWidgetItem* item = m_table->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace zd
