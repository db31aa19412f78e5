/*
 * Shows a data set as a grid with grouping, filtering and summaries. The settings in m_view are
 * turned into a tree of nodes, the model hands that tree to a QTreeView, and footer, bands and
 * card view are kept in step with it. Changes to columns, grouping or filter go through
 * TcxGrid::Rebuild. Edits travel back through setData, which writes the field in the data set. Two
 * flags stop feedback: m_applying marks header changes made by code, m_syncing marks a row move
 * between view and data set. Record numbers count from 0, RecNo from 1.
 */
#include "platform/ui/cxgrid.h"

#include "platform/ui/gridbands.h"
#include "platform/ui/gridcardview.h"

#include "platform/db/dataset.h"
#include "platform/ui/gridcolumnkinds.h"
#include "platform/ui/gridheader.h"
#include "platform/ui/imagelist.h"

#include <utility>
#include <QContextMenuEvent>
#include <algorithm>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zd {

namespace {

const QColor kGroupBackground(0xE8, 0xEE, 0xF7);
const QColor kFooterBackground(0xF0, 0xF0, 0xF0);

// The summaries under one column, joined.
QString SummariesUnder(const TGridTableView& view, const GridColumn& column, const QList<GridSummaryItem>& items,
                       const QList<int>& records)
{
    // Items are matched to the column by field name without regard to case. The empty-name test
    // keeps a column without a field from picking up an item that has no field name either.
    // Several items on one field are joined by spaces.
    QStringList texts;
    for (const GridSummaryItem& item : items)
        if (!column.fieldName.isEmpty() && item.fieldName.compare(column.fieldName, Qt::CaseInsensitive) == 0)
            texts << GridSummaryText(view, item, records);
    return texts.join(QLatin1Char(' '));
}

// The footer strip under the rows: one summary text under each column, kept in line
// with the header while columns are resized or scrolled.
class TGridFooter : public QWidget {
public:
    TGridFooter(TcxGrid& grid, QWidget* parent) : QWidget(parent), m_grid(grid)
    {
        setObjectName(QStringLiteral("qt_gridfooter"));
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
        // The height is measured after the bold font is set, because fontMetrics() follows the
        // widget's current font.
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), kFooterBackground);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, 0, width(), 0);
        const QTreeView& site = *m_grid.Site();
        const QHeaderView& header = *site.header();
        // Section positions are relative to the tree's viewport, while painting is relative to
        // this strip. The viewport's left edge is mapped into the grid and the strip's own x taken
        // off, which gives the shift between the two.
        const int offset = site.viewport()->mapTo(&m_grid, QPoint(0, 0)).x() - x();
        const TGridTableView& view = m_grid.View();
        const auto& sections = m_grid.Model().Sections();
        painter.setPen(palette().color(QPalette::WindowText));
        for (int s = 0; s < sections.size(); ++s) {
            if (header.isSectionHidden(s))
                continue;
            // The totals run over the root's records, the ones the current tree was built from,
            // and not over the records of single groups. FooterText uses the same call, so it
            // returns the text that is painted here.
            const QString text = SummariesUnder(view, view.columns[sections[s]], view.footerSummaries, m_grid.Model().Root().records);
            if (text.isEmpty())
                continue;
            // sectionViewportPosition already includes the horizontal scroll. A section 80 wide at
            // 100 gives a text area that starts at offset + 102 and is 74 wide, which leaves a gap
            // between the frames of neighbouring columns.
            const QRect cell(offset + header.sectionViewportPosition(s) + 2, 2, header.sectionSize(s) - 6, height() - 4);
            painter.drawRect(cell.adjusted(-1, 0, 2, -1));
            painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }

private:
    TcxGrid& m_grid;
};

} // namespace

// ---------------------------------------------------------------------------------------

TGridViewModel::TGridViewModel(TcxGrid& grid) : QAbstractItemModel(&grid), m_grid(grid), m_root(std::make_unique<GridNode>()) {}

namespace {

bool SameTree(const GridNode& a, const GridNode& b)
{
    // The child counts are compared here so that the loop below can index both lists with one
    // counter.
    if (a.kind != b.kind || a.level != b.level || a.record != b.record || a.column != b.column || a.value != b.value ||
        a.records != b.records || a.children.size() != b.children.size())
        return false;
    for (size_t i = 0; i < a.children.size(); ++i)
        if (!SameTree(*a.children[i], *b.children[i]))
            return false;
    return true;
}

}  // namespace

// New values in the same rows and columns of an ungrouped view keep the tree the view has laid
// out: a reset would make it lay every row out again and drop its selection.
void TGridViewModel::Rebuild()
{
    const QList<int> sections = m_grid.View().VisibleColumns();
    // The new tree is built before anything is touched and is thrown away if it equals the present
    // one. The old nodes then stay alive, which matters because the view's indexes and m_records
    // point into them.
    std::unique_ptr<GridNode> root = BuildGridTree(m_grid.View());
    if (!m_grid.View().IsGrouped() && sections == m_sections && SameTree(*root, *m_root)) {
        // The cells are read again when painted (telling the view of every row would make it
        // measure each); an editor is open on the current cell only, and reads it again.
        m_grid.Site()->viewport()->update();
        // indexWidget returns a widget only while an editor is open on the cell. Without this
        // signal that editor would go on showing the old value.
        if (const QModelIndex current = m_grid.Site()->currentIndex(); m_grid.Site()->indexWidget(current))
            emit dataChanged(current, current);
        return;
    }
    // Model indexes carry raw node pointers, so the old tree may be replaced only between
    // beginResetModel and endResetModel. m_records is refilled in the same span, since its
    // pointers die with the old tree. A record that is not in the new tree gets no entry.
    beginResetModel();
    m_sections = sections;
    m_root = std::move(root);
    m_records.clear();
    for (const GridNode* node : FlattenGridTree(*m_root))
        if (node->kind == GridNode::Record)
            m_records.insert(node->record, node);
    endResetModel();
}

const GridNode* TGridViewModel::Node(const QModelIndex& index) const
{
    // An invalid index gives the root and not null, as Qt uses it for the parent of the top rows.
    // Callers that mean a real row must test isValid() first, as data(), flags() and parent() do.
    return index.isValid() ? static_cast<const GridNode*>(index.internalPointer()) : m_root.get();
}

QModelIndex TGridViewModel::IndexOfNode(const GridNode* node, int column) const
{
    // The root has no index of its own, so parent() of a top-level row comes out invalid, as Qt
    // expects.
    if (!node || node == m_root.get())
        return QModelIndex();
    // node->row must be the node's place among its parent's children. index() makes its indexes
    // from that place, and the two would not compare equal otherwise.
    return createIndex(node->row, column, const_cast<GridNode*>(node));
}

QModelIndex TGridViewModel::IndexOfRecord(int record) const
{
    // A record that is filtered out is not in the map, so the lookup gives null and the result is
    // an invalid index.
    return IndexOfNode(m_records.value(record, nullptr));
}

int TGridViewModel::ColumnOfSection(int section) const
{
    // A section counts the shown columns, while the result is a place in m_view.columns. If column
    // 1 is hidden, the sections are 0, 2, 3 and section 1 gives 2. The -1 for a section out of
    // range lets callers pass the column of an invalid index.
    return section >= 0 && section < m_sections.size() ? m_sections[section] : -1;
}

QModelIndex TGridViewModel::index(int row, int column, const QModelIndex& parent) const
{
    const GridNode* node = Node(parent);
    if (!node || row < 0 || row >= static_cast<int>(node->children.size()) || column < 0 || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column, node->children[static_cast<size_t>(row)].get());
}

QModelIndex TGridViewModel::parent(const QModelIndex& child) const
{
    const GridNode* node = child.isValid() ? Node(child) : nullptr;
    return node ? IndexOfNode(node->parent) : QModelIndex();
}

int TGridViewModel::rowCount(const QModelIndex& parent) const
{
    // Only the first column has children, by Qt's convention for trees; the other cells of a group
    // row would otherwise report the same rows again.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const GridNode* node = Node(parent);
    // The root has to be of kind Group as well, or the view would show no rows.
    return node && node->kind == GridNode::Group ? static_cast<int>(node->children.size()) : 0;
}

int TGridViewModel::columnCount(const QModelIndex&) const
{
    // The parent is ignored because group rows, footers and records all share the same sections.
    return static_cast<int>(m_sections.size());
}

QVariant TGridViewModel::data(const QModelIndex& index, int role) const
{
    const GridNode* node = index.isValid() ? Node(index) : nullptr;
    const int c = ColumnOfSection(index.column());
    if (!node || c < 0)
        return QVariant();
    const TGridTableView& view = m_grid.View();
    const GridColumn& column = view.columns[c];
    switch (node->kind) {
    case GridNode::Group:
        // A group row is spanned over the full width by TcxGrid::Rebuild, so its text belongs to
        // the first column alone.
        if (role == Qt::DisplayRole)
            return index.column() == 0 ? GroupRowText(view, *node) : QVariant();
        if (role == Qt::FontRole) {
            QFont font = m_grid.font();
            font.setBold(true);
            return font;
        }
        return role == Qt::BackgroundRole ? QVariant(kGroupBackground) : QVariant();
    case GridNode::GroupFooter:
        // A group footer sums node->records, the records of its own group, where the strip under
        // the grid uses those of the root.
        if (role == Qt::DisplayRole)
            return SummariesUnder(view, column, view.groupSummaries, node->records);
        if (role == Qt::FontRole) {
            QFont font = m_grid.font();
            font.setBold(true);
            return font;
        }
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return role == Qt::BackgroundRole ? QVariant(kFooterBackground) : QVariant();
    case GridNode::Record:
        if (column.checkBox && role == Qt::CheckStateRole) {
            const int value = view.Value(node->record, column).toInt();
            // With a checkBit the cell shows one bit of a number: for a value of 6, bit 2 gives 6
            // & 2 = 2 and is ticked, while bit 1 gives 0 and is not. Without one, any value other
            // than zero is ticked.
            return (column.checkBit ? value & column.checkBit : value) != 0 ? Qt::Checked : Qt::Unchecked;
        }
        // A hook that is set decides the background alone. An invalid colour ends here with none,
        // and the column's kind is not asked.
        if (role == Qt::BackgroundRole && m_grid.CellColor) {
            const QColor color = m_grid.CellColor(node->record, c);
            return color.isValid() ? QVariant(color) : QVariant();
        }
        // Special column kinds answer before the general roles below. When ColumnKindData returns
        // false the role falls through to the general handling.
        if (QVariant shown; IsOwnColumnKind(column) && ColumnKindData(column, view.Value(node->record, column), role, &shown))
            return shown;
        if (role == Qt::DisplayRole)
            return column.checkBox ? QVariant() : QVariant(GridCellText(view, node->record, column));
        if (role == Qt::DecorationRole && column.comboImages) {
            const int item = GridComboItemOf(column, view.Value(node->record, column));
            return item >= 0 ? QVariant(column.comboImages->Icon(column.comboItems[item].ImageIndex)) : QVariant();
        }
        if (role == Qt::EditRole)
            return view.Value(node->record, column);
        if (role == Qt::ToolTipRole && column.editor == GridCellEditor::Button && !column.button.enabled)
            return column.button.hint;
        // AlignLeft counts as "not told otherwise": a numeric column with it goes right, while one
        // set to AlignHCenter stays centred.
        if (role == Qt::TextAlignmentRole) {
            // Numbers stand right unless told otherwise; an image combo shows texts.
            const Qt::Alignment horizontal = IsNumericColumn(view, column) && column.alignment == Qt::AlignLeft
                                                     && column.editor != GridCellEditor::ImageCombo
                                                     && column.editor != GridCellEditor::Lookup
                                                 ? Qt::AlignRight
                                                 : (column.alignment & Qt::AlignHorizontal_Mask);
            return QVariant::fromValue(horizontal | Qt::AlignVCenter);
        }
        return QVariant();
    }
    return QVariant();
}

QVariant TGridViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const int c = ColumnOfSection(section);
    if (orientation != Qt::Horizontal || c < 0)
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_grid.View().columns[c].caption;
    return QVariant();
}

Qt::ItemFlags TGridViewModel::flags(const QModelIndex& index) const
{
    const GridNode* node = index.isValid() ? Node(index) : nullptr;
    if (!node)
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (node->kind != GridNode::Record || !m_grid.Editable())
        return result;
    // The checks go from the grid to the column to the data set, and each failure leaves the cell
    // selectable but fixed. A check box column gets the checkable flag in place of the editable
    // one, so no text editor opens on it. Auto-increment fields stay fixed because the database
    // numbers them.
    const int c = ColumnOfSection(index.column());
    if (c < 0 || m_grid.View().columns[c].readOnly || !m_grid.View().columns[c].focusable
        || !ColumnKindEditable(m_grid.View().columns[c]))
        return result;
    const TField* field = m_grid.View().BoundField(m_grid.View().columns[c]);
    const TDataSet* dataSet = m_grid.View().dataSet;
    if (field && dataSet && !dataSet->ReadOnly() && !field->ReadOnly() && field->DataType() != ftAutoInc)
        result |= m_grid.View().columns[c].checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return result;
}

bool TGridViewModel::setData(const QModelIndex& index, const QVariant& given, int role)
{
    // A tick needs the checkable flag and any other value the editable one, so flags() alone
    // decides what may be written. Passing it also proves that the column, the bound field and the
    // data set exist, which the code below uses without asking.
    const bool check = role == Qt::CheckStateRole && (flags(index) & Qt::ItemIsUserCheckable);
    if (!check && (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)))
        return false;
    const GridNode* node = Node(index);
    const GridColumn& column = m_grid.View().columns[ColumnOfSection(index.column())];
    const bool ticked = given.toInt() == Qt::Checked;
    QVariant value = given;
    if (check && column.checkBit) {
        // Only the column's own bit changes, so other columns can share the number: with 5 stored
        // and bit 2, ticking gives 5 | 2 = 7 and unticking 7 gives 5 again.
        const int stored = m_grid.View().Value(node->record, column).toInt();
        value = ticked ? stored | column.checkBit : stored & ~column.checkBit;
    } else if (check) {
        value = ticked ? 1 : 0;
    }
    TDataSet& dataSet = *m_grid.View().dataSet;
    // A new row takes its cells one by one and is posted when the grid leaves it.
    const bool newRow = !m_grid.PostsNewRowByCell() && dataSet.State() == dsInsert
                        && dataSet.RecNo() == node->record + 1;
    try {
        // Moving would post an appended row before its first value is in.
        if (!newRow && dataSet.RecNo() != node->record + 1)
            dataSet.SetRecNo(node->record + 1);
        dataSet.Edit();
        m_grid.View().BoundField(column)->SetValue(value);
        if (!newRow)
            dataSet.Post();
        m_lastError.clear();
        emit dataChanged(index, index);
        return true;
    } catch (const std::exception& error) {
        // setData can only return false, so the message is kept in m_lastError for the caller to
        // show. The next write that succeeds clears it.
        m_lastError = QString::fromUtf8(error.what());
        // On an existing row, cancelling drops the refused value. On a new row it would also throw
        // away the cells entered before, so that row stays open for another try.
        if (!newRow)
            dataSet.Cancel();
        return false;
    }
}

// ---------------------------------------------------------------------------------------

TcxGrid::TcxGrid(QWidget* parent)
    : QWidget(parent),
      m_groupBox(new QLabel(this)),
      m_findPanel(new QWidget(this)),
      m_findEdit(new QLineEdit(m_findPanel)),
      m_site(new QTreeView(this)),
      m_footer(nullptr),
      m_bandHeader(new TGridBandHeader(*this, this)),
      m_model(new TGridViewModel(*this))
{
    m_footer = new TGridFooter(*this, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_groupBox->setObjectName(QStringLiteral("qt_groupbox"));
    m_groupBox->setMargin(6);
    m_groupBox->setAutoFillBackground(true);
    m_groupBox->setStyleSheet(QStringLiteral("QLabel{background:#dfe6f0;color:#3c4a5c;}"));
    auto* findLayout = new QHBoxLayout(m_findPanel);
    findLayout->setContentsMargins(4, 3, 4, 3);
    auto* closeFind = new QToolButton(m_findPanel);
    closeFind->setText(QStringLiteral("×"));
    closeFind->setAutoRaise(true);
    findLayout->addWidget(closeFind);
    findLayout->addWidget(m_findEdit, 1);
    m_findEdit->setClearButtonEnabled(true);
    m_findPanel->hide();
    // The header has to be replaced before the event filter and the connections below take
    // m_site->header(), or they would be tied to the one that is thrown away.
    m_site->setHeader(new TGridHeader(*this));
    // setModel creates the selection model, so the connection to currentChanged further down must
    // come after it.
    m_site->setModel(m_model);
    m_site->setItemDelegate(new TGridCellDelegate(*this));
    m_site->setUniformRowHeights(true);
    m_site->setAlternatingRowColors(true);
    m_site->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_site->setSelectionMode(QAbstractItemView::SingleSelection);
    m_site->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_site->setAllColumnsShowFocus(true);
    m_site->header()->setSectionsMovable(true);
    m_site->header()->setStretchLastSection(false);
    m_site->header()->setContextMenuPolicy(Qt::DefaultContextMenu);
    layout->addWidget(m_groupBox);
    layout->addWidget(m_findPanel);
    layout->addWidget(m_bandHeader);
    layout->addWidget(m_site, 1);
    layout->addWidget(m_footer);
    for (QWidget* w : {static_cast<QWidget*>(m_groupBox), m_footer, static_cast<QWidget*>(m_site->header()), m_site->viewport()})
        w->installEventFilter(this);
    m_site->installEventFilter(this);
    connect(closeFind, &QToolButton::clicked, this, &TcxGrid::HideFindPanel);
    connect(this, &TcxGrid::HeaderFilterClicked, this, &TcxGrid::ShowHeaderFilterMenu);
    connect(m_findEdit, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
    connect(m_site->header(), &QHeaderView::sectionMoved, this, &TcxGrid::SectionMoved);
    connect(m_site->header(), &QHeaderView::sectionResized, this, &TcxGrid::SectionResized);
    connect(m_site->header(), &QHeaderView::geometriesChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_site->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_site->header(), &QHeaderView::geometriesChanged, m_bandHeader, qOverload<>(&QWidget::update));
    connect(m_site->header(), &QHeaderView::sectionResized, m_bandHeader, qOverload<>(&QWidget::update));
    connect(m_site->horizontalScrollBar(), &QScrollBar::valueChanged, m_bandHeader, qOverload<>(&QWidget::update));
    connect(m_site->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { CurrentChanged(current); });
    // Closed groups are remembered by the path of their values and not by index, because indexes
    // do not survive a model reset. Rebuild reads this set to close the same groups again.
    connect(m_site, &QTreeView::collapsed, this, [this](const QModelIndex& index) { m_collapsed.insert(GroupPath(m_model->Node(index))); });
    connect(m_site, &QTreeView::expanded, this, [this](const QModelIndex& index) { m_collapsed.remove(GroupPath(m_model->Node(index))); });
    // A double click on an editable cell opens its editor, so RecordDoubleClicked is sent for
    // records only from cells that cannot be edited.
    connect(m_site, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        const GridNode* node = m_model->Node(index);
        if (node && node->kind == GridNode::Record && !(m_model->flags(index) & Qt::ItemIsEditable))
            emit RecordDoubleClicked(node->record);
    });
    // A record must pass both m_filter and the find text. The function reads the find box each
    // time it is called, so ApplyFilter has nothing to pass on and only needs to rebuild.
    m_view.filter = [this](int record) {
        return m_filter.Matches(m_view, record, m_foldedTexts) && GridRecordContains(m_view, record, FindText(), m_foldedTexts);
    };
    Rebuild();
}

// The site outlives the view while QWidget hides the children of a shown grid.
TcxGrid::~TcxGrid()
{
    m_site->setModel(nullptr);
}

void TcxGrid::SetDataSet(TDataSet* dataSet)
{
    // Drops all links to the old data set at once, so that its later signals, its destruction
    // included, no longer reach this grid.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    m_view.dataSet = dataSet;
    if (dataSet) {
        // A data set that is not open yet has no fields to offer, so CreateAllColumns returns
        // without adding any. Trying again here fills an empty grid once the data set reports its
        // layout, and leaves columns that were set up by hand alone.
        connect(dataSet, &TDataSet::LayoutReset, this, [this] {
            if (m_view.columns.isEmpty())
                CreateAllColumns();
            Rebuild();
        });
        // This repaints the row without building the tree again, so a record stays in its group
        // and place until the next Rebuild. The footer is repainted even when the row is not
        // shown.
        connect(dataSet, &TDataSet::RowChanged, this, [this](int row) {
            const QModelIndex index = m_model->IndexOfRecord(row);
            if (index.isValid())
                emit m_model->dataChanged(index, index.siblingAtColumn(m_model->columnCount() - 1));
            m_footer->update();
        });
        connect(dataSet, &TDataSet::CurrentChanged, this, &TcxGrid::DataSetScrolled);
        connect(dataSet, &QObject::destroyed, this, [this] {
            // Cleared before Rebuild, so that building the tree does not read the data set that is
            // going away.
            m_view.dataSet = nullptr;
            Rebuild();
        });
        if (m_view.columns.isEmpty())
            CreateAllColumns();
    }
    Rebuild();
}

void TcxGrid::CreateAllColumns()
{
    if (!m_dataSet || !m_dataSet->Active())
        return;
    for (int i = 0; i < m_dataSet->FieldCount(); ++i) {
        const TField& field = m_dataSet->Fields(i);
        // Fields that already have a column are skipped, so a second call adds no duplicates.
        if (ColumnIndex(field.FieldName()) < 0)
            AddColumn(field.FieldName(), field.DisplayLabel());
    }
}

int TcxGrid::AddBand(const QString& caption)
{
    m_view.bands.append(caption);
    m_bandHeader->show();
    return int(m_view.bands.size()) - 1;
}

GridColumn& TcxGrid::AddColumn(const QString& fieldName, const QString& caption, int width)
{
    GridColumn column;
    column.fieldName = fieldName;
    column.caption = caption.isEmpty() ? fieldName : caption;
    column.width = width;
    m_view.columns << column;
    // The rebuild runs before the caller gets the column, so whatever it then sets on the column
    // needs another LayoutChanged to take effect. The returned reference points into
    // m_view.columns and is good only until that list changes, for example by the next AddColumn.
    LayoutChanged();
    return m_view.columns.last();
}

void TcxGrid::LayoutChanged()
{
    Rebuild();
}

void TcxGrid::GroupByColumn(int column)
{
    if (column < 0 || column >= m_view.columns.size() || m_view.columns[column].groupIndex >= 0)
        return;
    // The new column becomes the innermost level: with levels 0 and 1 taken, the count of 2 is its
    // number.
    m_view.columns[column].groupIndex = static_cast<int>(m_view.GroupedColumns().size());
    Rebuild();
}

void TcxGrid::UngroupColumn(int column)
{
    if (column < 0 || column >= m_view.columns.size() || m_view.columns[column].groupIndex < 0)
        return;
    m_view.columns[column].groupIndex = -1;
    // Closes the gap that the removed level leaves: from 0, 1, 2 without the middle one, 0 and 2
    // become 0 and 1. GroupByColumn takes the count as the next number and would hand out 2 twice
    // if the gap stayed.
    int level = 0;
    for (int c : m_view.GroupedColumns())
        m_view.columns[c].groupIndex = level++;
    Rebuild();
}

void TcxGrid::ClearGrouping()
{
    for (GridColumn& column : m_view.columns)
        column.groupIndex = -1;
    Rebuild();
}

void TcxGrid::SetFooterSummary(const QString& fieldName, GridSummaryKind kind, const QString& format)
{
    // The old entry goes first, so a second call replaces the summary and does not add another
    // beside it. With None the removal is all that happens.
    m_view.footerSummaries.removeIf([&](const GridSummaryItem& item) { return item.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0; });
    if (kind != GridSummaryKind::None)
        m_view.footerSummaries << GridSummaryItem{fieldName, kind, format};
    m_footer->update();
}

GridSummaryKind TcxGrid::FooterSummaryKind(const QString& fieldName) const
{
    for (const GridSummaryItem& item : m_view.footerSummaries)
        if (item.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return item.kind;
    return GridSummaryKind::None;
}

QString TcxGrid::FooterText(const QString& fieldName) const
{
    const int c = ColumnIndex(fieldName);
    return c < 0 ? QString() : SummariesUnder(m_view, m_view.columns[c], m_view.footerSummaries, m_model->Root().records);
}

void TcxGrid::ApplyFilter()
{
    Rebuild();
}

void TcxGrid::ShowFindPanel()
{
    m_findPanel->show();
    m_findEdit->setFocus();
}

void TcxGrid::HideFindPanel()
{
    m_findPanel->hide();
    // Clearing the box fires textChanged, which filters again, so a hidden panel leaves no find
    // text in force.
    m_findEdit->clear();
}

bool TcxGrid::FindPanelVisible() const
{
    // isVisible() would be false as long as the grid itself is not on screen; isHidden() tells
    // only whether the panel was hidden.
    return !m_findPanel->isHidden();
}

QString TcxGrid::FindText() const
{
    return m_findEdit->text();
}

void TcxGrid::SetFindText(const QString& text)
{
    m_findEdit->setText(text);
}

void TcxGrid::SetColumnAutoWidth(bool on)
{
    m_options.columnAutoWidth = on;
    ApplyColumnWidths();
}

void TcxGrid::SetShowFooter(bool on)
{
    m_options.showFooter = on;
    // The wish is stored even while cards are shown, and SetViewKind applies it on the way back to
    // the table.
    m_footer->setVisible(on && m_viewKind == GridViewKind::Table);
}

void TcxGrid::SetShowGroupBox(bool on)
{
    m_options.showGroupBox = on;
    m_groupBox->setVisible(on && m_viewKind == GridViewKind::Table);
}

void TcxGrid::SetGroupBoxHint(const QString& hint)
{
    m_groupBoxHint = hint;
    UpdateGroupBox();
}

void TcxGrid::BestFit(int column)
{
    const QList<int>& sections = m_model->Sections();
    // A negative column fits them all. Unless columns are stretched, the new widths reach m_view
    // through SectionResized and so outlast the next Rebuild.
    for (int s = 0; s < sections.size(); ++s)
        if (column < 0 || sections[s] == column)
            m_site->resizeColumnToContents(s);
}

void TcxGrid::ExpandAll()
{
    // Without this the next Rebuild would close the remembered groups again.
    m_collapsed.clear();
    m_site->expandAll();
}

void TcxGrid::CollapseAll()
{
    m_site->collapseAll();
}

void TcxGrid::StoreLayout(QSettings& settings) const
{
    StoreGridLayout(settings, m_view, m_filter, m_options);
}

bool TcxGrid::RestoreLayout(QSettings& settings)
{
    if (!RestoreGridLayout(settings, m_view, m_filter, m_options))
        return false;
    m_footer->setVisible(m_options.showFooter);
    m_groupBox->setVisible(m_options.showGroupBox);
    Rebuild();
    emit LayoutApplied();
    return true;
}

bool TcxGrid::ExportToFile(GridExportKind kind, const QString& fileName, QString* error) const
{
    return ExportGridToFile(m_view, kind, fileName, error);
}

int TcxGrid::FocusedRecord() const
{
    const GridNode* node = m_site->currentIndex().isValid() ? m_model->Node(m_site->currentIndex()) : nullptr;
    // Group rows and group footers can be current as well; they give -1, the same as no current
    // row.
    return node && node->kind == GridNode::Record ? node->record : -1;
}

int TcxGrid::ColumnAtHeader(const QPoint& pos) const
{
    return m_model->ColumnOfSection(m_site->header()->logicalIndexAt(pos));
}

bool TcxGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        if (watched == m_site->header()) {
            emit ContextMenuRequested(GridHitArea::Header, ColumnAtHeader(menuEvent->pos()), menuEvent->globalPos());
            return true;
        }
        if (watched == m_footer) {
            const QPoint inHeader = m_site->header()->mapFrom(m_footer, menuEvent->pos());
            emit ContextMenuRequested(GridHitArea::Footer, ColumnAtHeader(QPoint(inHeader.x(), 1)), menuEvent->globalPos());
            return true;
        }
        if (watched == m_groupBox) {
            emit ContextMenuRequested(GridHitArea::GroupBox, -1, menuEvent->globalPos());
            return true;
        }
        if (watched == m_site->viewport()) {
            // The row under the mouse becomes current first, so the menu acts on the row that was
            // clicked. Below the last row the index is invalid, the current row stays and the
            // column is reported as -1.
            const QModelIndex index = m_site->indexAt(menuEvent->pos());
            if (index.isValid())
                m_site->setCurrentIndex(index);
            emit ContextMenuRequested(GridHitArea::Data, m_model->ColumnOfSection(index.column()), menuEvent->globalPos());
            return true;
        }
    }
    if (watched == m_site && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier) {
            ShowFindPanel();
            return true;
        }
        // The hook sees plain keys only. The keypad flag is masked off so that digits from the
        // number pad count as plain too. When the hook returns true, none of the keys below are
        // handled. Reading m_keyOfferedByEditor also clears it, so the mark covers a single event.
        const QModelIndex current = m_site->currentIndex();
        // A key an open editor let through was already offered to the hook by the editor.
        if (CellKeyDown && current.isValid() && event != std::exchange(m_keyOfferedByEditor, nullptr) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            CellKeyDown(m_model->ColumnOfSection(current.column()), key->key(), current.data(Qt::DisplayRole).toString()))
            return true;
        // While a cell is edited its editor has the keys, so these come from browsing.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            // The focused column wins if it is a check box, otherwise the first visible check box
            // column is taken. With check boxes in columns 2 and 5, Space toggles 5 when 5 is
            // focused and 2 when 3 is focused.
            const int focused = current.isValid() ? m_model->ColumnOfSection(current.column()) : -1;
            int column = focused >= 0 && m_view.columns[focused].checkBox ? focused : -1;
            for (int c : m_view.VisibleColumns())
                if (column < 0 && m_view.columns[c].checkBox)
                    column = c;
            if (column >= 0 && ToggleCheckBox(column))
                return true;
        }
        const bool typing = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // On an editable cell typing has to open the editor, so the incremental search takes
        // letters and Backspace only where no text can be entered.
        const bool cellEditable = current.isValid() && (m_model->flags(current) & Qt::ItemIsEditable);
        if (m_incSearch && !cellEditable && (typing || key->key() == Qt::Key_Backspace))
            return IncrementalSearch(key->text(), key->key() == Qt::Key_Backspace);
        // With no records the lookup gives -1, and so does FocusedRecord() without a focused
        // record; the first test keeps those two from counting as a match.
        const bool onLastRow = FocusedRecord() >= 0 && FocusedRecord() == m_view.ViewRecords().value(m_view.ViewRecords().size() - 1, -1);
        // Insert appends from anywhere. Down does so only from the last record or when no record
        // is focused; otherwise it goes on to the tree view and moves the row.
        if (m_editable && m_appendable && key->modifiers() == Qt::NoModifier
            && (key->key() == Qt::Key_Insert || (key->key() == Qt::Key_Down && (onLastRow || FocusedRecord() < 0)))) {
            AppendRecord();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Enter has one meaning at a time: the next cell if the grid is set so, a double click
            // on a grid that is not editable, or else opening the editor. The key is used up even
            // when none of them applies.
            const int record = FocusedRecord();
            if (m_editable && m_goToNextCellOnEnter)
                MoveToNextCell();
            else if (record >= 0 && !m_editable)
                emit RecordDoubleClicked(record);
            else if (m_site->currentIndex().isValid() && m_model->flags(m_site->currentIndex()) & Qt::ItemIsEditable)
                m_site->edit(m_site->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString TcxGrid::GroupPath(const GridNode* node) const
{
    QStringList parts;
    // The walk goes up to the root, whose level is below 0, and puts each value in front, so the
    // outer group comes first. The separator is a control character, so a value such as "A/B"
    // still counts as one level.
    for (; node && node->level >= 0; node = node->parent)
        parts.prepend(node->value.toString());
    return parts.join(QChar(0x1F));
}

void TcxGrid::Rebuild()
{
    // Steps depend on their order. The model comes first, because the nodes and indexes used below
    // must belong to the new tree. Widths follow once the sections are known. The current row is
    // set last, after its groups have been opened or closed, since a reset drops it.
    const int focused = m_dataSet && m_dataSet->Active() ? m_dataSet->RecNo() - 1 : -1;
    m_applying = true;
    m_model->Rebuild();
    m_site->setRootIsDecorated(m_view.IsGrouped());
    for (const GridNode* node : FlattenGridTree(m_model->Root())) {
        if (node->kind != GridNode::Group)
            continue;
        const QModelIndex index = m_model->IndexOfNode(node);
        // Spans and open states belong to the indexes that a reset drops, so they are set again
        // for each group. A group whose path is not in m_collapsed is opened, which covers groups
        // that appear for the first time.
        m_site->setFirstColumnSpanned(node->row, index.parent(), true);
        m_site->setExpanded(index, !m_collapsed.contains(GroupPath(node)));
    }
    m_applying = false;
    ApplyColumnWidths();
    UpdateGroupBox();
    if (focused >= 0)
        DataSetScrolled(focused);
    m_footer->update();
    m_bandHeader->setVisible(!m_view.bands.isEmpty());
    m_bandHeader->update();
    if (m_cardView)
        m_cardView->Rebuild();
}

void TcxGrid::SetViewKind(GridViewKind kind)
{
    m_viewKind = kind;
    const bool cards = kind == GridViewKind::Card;
    // The card view is made on first use and takes the tree's place in the layout. It is kept when
    // the table comes back, and Rebuild goes on refreshing it from then on.
    if (cards && !m_cardView) {
        m_cardView = new TGridCardView(*this, this);
        static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->indexOf(m_site), m_cardView, 1);
    }
    m_site->setVisible(!cards);
    m_footer->setVisible(!cards && m_options.showFooter);
    m_groupBox->setVisible(!cards && m_options.showGroupBox);
    if (m_cardView) {
        m_cardView->setVisible(cards);
        if (cards)
            m_cardView->Rebuild();
    }
}

void TcxGrid::ApplyColumnWidths()
{
    // Resizing sections here fires sectionResized; the flag keeps SectionResized from taking these
    // for widths chosen by the user. In stretch mode the stored widths are not touched, so they
    // return when it is switched off.
    m_applying = true;
    QHeaderView& header = *m_site->header();
    const QList<int>& sections = m_model->Sections();
    for (int s = 0; s < sections.size(); ++s) {
        header.setSectionResizeMode(s, m_options.columnAutoWidth ? QHeaderView::Stretch : QHeaderView::Interactive);
        if (!m_options.columnAutoWidth)
            header.resizeSection(s, m_view.columns[sections[s]].width);
    }
    m_applying = false;
    m_footer->update();
}

void TcxGrid::UpdateGroupBox()
{
    QStringList captions;
    for (int c : m_view.GroupedColumns())
        captions << m_view.columns[c].caption;
    m_groupBox->setText(captions.isEmpty() ? m_groupBoxHint : captions.join(QStringLiteral("  ›  ")));
}

void TcxGrid::SectionMoved(int, int, int)
{
    if (m_applying)
        return;
    QHeaderView& header = *m_site->header();
    // The visible columns trade places among themselves, while hidden ones keep theirs. With
    // column 0 hidden and 1, 2, 3 shown, dragging the last to the front makes logicalIndex(0) 2,
    // so old column 3 lands in place 1 and the other two move up to 2 and 3.
    const QList<int> sections = m_model->Sections();
    QList<int> places = sections;
    std::sort(places.begin(), places.end());
    QList<GridColumn> columns = m_view.columns;
    for (int visual = 0; visual < sections.size(); ++visual)
        columns[places[visual]] = m_view.columns[sections[header.logicalIndex(visual)]];
    m_view.columns = columns;
    // Put off to the event loop, so that the header has finished the move it is reporting before
    // it is reset.
    QTimer::singleShot(0, this, [this] {
        m_site->header()->reset();
        Rebuild();
    });
}

void TcxGrid::SectionResized(int logical, int, int newSize)
{
    // Stretched widths follow from the size of the grid, so storing them would overwrite the
    // column's own width.
    if (m_applying || m_options.columnAutoWidth)
        return;
    const int c = m_model->ColumnOfSection(logical);
    if (c >= 0)
        m_view.columns[c].width = newSize;
    m_footer->update();
}

void TcxGrid::CurrentChanged(const QModelIndex& current)
{
    const GridNode* node = current.isValid() ? m_model->Node(current) : nullptr;
    // While m_syncing is set the data set is leading, so FocusedRecordChanged is not sent for
    // moves that come from it, nor when Rebuild restores the row.
    if (m_syncing || !node || node->kind != GridNode::Record)
        return;
    if (m_dataSet && m_dataSet->Active() && m_dataSet->RecNo() != node->record + 1) {
        // SetRecNo makes the data set report its new row. The flag has DataSetScrolled ignore
        // that, as the view is already there.
        m_syncing = true;
        try {
            m_dataSet->SetRecNo(node->record + 1);
        } catch (const std::exception& error) {
            // The row left could not be posted (its check refused it): the grid stays on it.
            m_model->SetLastError(QString::fromUtf8(error.what()));
            // Must be cleared before the next call, because DataSetScrolled returns at once while
            // the flag is set and the view would stay on the refused row.
            m_syncing = false;
            DataSetScrolled(m_dataSet->RecNo() - 1);
            return;
        }
        m_syncing = false;
    }
    // Sent also when only the column changed within the same row, so receivers can get the same
    // record several times in a row.
    emit FocusedRecordChanged(node->record);
}

void TcxGrid::DataSetScrolled(int row)
{
    if (m_syncing)
        return;
    const QModelIndex index = m_model->IndexOfRecord(row);
    // The current cell is compared by its row's first column, so a focus further right in the same
    // row stays where it is. A record that is not shown leaves the view unchanged.
    if (!index.isValid() || index == m_site->currentIndex().siblingAtColumn(0))
        return;
    m_syncing = true;
    m_site->setCurrentIndex(index);
    m_syncing = false;
}

} // namespace zd
