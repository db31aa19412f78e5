/*
 * Draws a query model as movable table boxes joined by lines and lets the user edit it through the
 * boxes, two grids, two condition fields and a check box. Edits to the query go straight into the
 * shared TQueryModel and are then announced by Changed, which emits ModelChanged. The other way
 * runs through Refresh, which rebuilds the boxes and refills the grids; call it after altering the
 * model from outside, as the constructor shows nothing of the model yet. m_filling is set while
 * widgets are being filled, so that their change signals are not taken for user edits. A drop from
 * the object tree changes nothing here and is only passed on as ObjectDropped.
 */
#include "reports/querybuilder/querydiagram.h"

#include "reports/querybuilder/querymodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zd {

namespace {

// Every box starts at this size; a table with more fields than fit scrolls inside its list.
constexpr int kBoxWidth = 170;
constexpr int kBoxHeight = 180;

// The position in each array is the int value of JoinKind or SortOrder: combo indexes are cast to
// the enum and back. Reordering an array alone would make the grids show and store the wrong kind.
const char* const kJoinNames[] = {"İç Bağlantı", "Sol Dış Bağlantı", "Sağ Dış Bağlantı", "Tam Dış Bağlantı"};
const char* const kSortNames[] = {"", "Artan", "Azalan"};

// The current index is set before the caller connects to the box, so the initial choice raises no
// edit. The box has no parent yet; setCellWidget hands it to the grid.
QComboBox* Choices(const char* const* names, int count, int current)
{
    auto* box = new QComboBox;
    for (int i = 0; i < count; ++i) box->addItem(QString::fromUtf8(names[i]));
    box->setCurrentIndex(current);
    return box;
}

}  // namespace

// One table of the diagram: its title moves it, its ticked fields are columns.
class TableBox : public QFrame {
public:
    // Copies what it shows and keeps only the key, not a reference to the table, because elements
    // of the model's list may move when tables are added or removed. Later lookups go through the
    // key.
    TableBox(const QueryTable& table, QWidget* parent) : QFrame(parent), key(table.Key())
    {
        setObjectName(QStringLiteral("table_") + key);
        setFrameShape(QFrame::Box);
        setAutoFillBackground(true);
        setGeometry(QRect(table.position, QSize(kBoxWidth, kBoxHeight)));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(2, 2, 2, 2);
        auto* head = new QHBoxLayout;
        title = new QLabel(table.alias.isEmpty() ? table.name : table.name + QLatin1Char(' ') + table.alias, this);
        title->setStyleSheet(QStringLiteral("font-weight: bold"));
        title->setCursor(Qt::SizeAllCursor);
        close = new QToolButton(this);
        close->setText(QStringLiteral("x"));
        head->addWidget(title, 1);
        head->addWidget(close);
        layout->addLayout(head);
        fields = new QListWidget(this);
        fields->setObjectName(QStringLiteral("fields"));
        for (const QString& field : table.fields) {
            auto* item = new QListWidgetItem(field, fields);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            // An item draws its check box only once it has a check state, so the unticked state is
            // set explicitly too.
            item->setCheckState(Qt::Unchecked);
        }
        layout->addWidget(fields);
    }
    // The middle of a field's row in the canvas, on the side towards x.
    QPoint Anchor(const QString& field, int towardsX) const
    {
        // Height used when the list has no such field, for instance when the table's fields could
        // not be read; the link's line then still ends on the box.
        int y = 10;
        const auto found = fields->findItems(field, Qt::MatchFixedString);
        if (!found.isEmpty()) {
            const QRect r = fields->visualItemRect(found.first());
            // A field scrolled out of view is held at the list's upper or lower edge. The two
            // offsets turn viewport coordinates into those of the box.
            y = qBound(0, r.center().y(), fields->viewport()->height()) + fields->y() + fields->viewport()->y();
        }
        // Boxes at x 20 and 300, both 170 wide, have their centres at 104 and 384: the first gives
        // its right edge, 190, the second its left edge, 300, so the line spans the gap between
        // them.
        const int x = towardsX > geometry().center().x() ? width() : 0;
        return pos() + QPoint(x, y);
    }

    QString key;
    QLabel* title;
    QToolButton* close;
    QListWidget* fields;
};

// The drawing area: it owns the boxes, paints the links, takes drops and, as event filter of the
// boxes' titles and lists, turns mouse moves into box positions and links.
class DiagramCanvas : public QWidget {
public:
    explicit DiagramCanvas(TQueryDiagram& owner) : m_owner(owner)
    {
        setObjectName(QStringLiteral("qBuilderCanvas"));
        setAcceptDrops(true);
        setMinimumSize(800, 400);
    }

    // Replaces all boxes with new ones made from the model, so any TableBox pointer held from
    // before is invalid afterwards. Ticks come from the model's shown columns.
    void Rebuild()
    {
        qDeleteAll(m_boxes);
        m_boxes.clear();
        for (const QueryTable& table : m_owner.m_model.tables) {
            auto* box = new TableBox(table, this);
            for (int i = 0; i < box->fields->count(); ++i)
                if (m_owner.m_model.FieldChosen(box->key, box->fields->item(i)->text()))
                    box->fields->item(i)->setCheckState(Qt::Checked);
            // Connected after the ticks are set, so taking them over from the model does not write
            // them back. Only the columns grid is refilled; a full Refresh would delete the list
            // that is sending this signal.
            QObject::connect(box->fields, &QListWidget::itemChanged, this, [this, box](QListWidgetItem* item) {
                if (m_owner.m_filling) return;
                m_owner.m_model.SetFieldChosen(box->key, item->text(), item->checkState() == Qt::Checked);
                m_owner.FillColumns();
                m_owner.Changed();
            });
            // The key is captured as a copy, since Refresh deletes the box.
            QObject::connect(box->close, &QToolButton::clicked, this, [this, key = box->key] {
                m_owner.m_model.RemoveTable(key);
                m_owner.Changed();
                m_owner.Refresh();
            });
            box->title->installEventFilter(this);
            // A list receives its mouse events on the viewport, not on the list widget itself.
            box->fields->viewport()->installEventFilter(this);
            // A child added to a parent that is already visible stays hidden until it is shown.
            box->show();
            m_boxes.append(box);
        }
        update();
    }

protected:
    // Lines lie on the canvas itself and so pass beneath the boxes, which are its children. Both
    // ends are worked out at each paint, from the boxes' present places and scroll positions.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().base());
        p.setPen(QPen(Qt::darkBlue, 2));
        for (const QueryLink& link : m_owner.m_model.links) {
            const TableBox* left = Box(link.leftTable);
            const TableBox* right = Box(link.rightTable);
            if (!left || !right) continue;
            const QPoint a = left->Anchor(link.leftField, right->geometry().center().x());
            const QPoint b = right->Anchor(link.rightField, left->geometry().center().x());
            p.drawLine(a, b);
        }
    }
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (DraggedObject(event->source())) event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (DraggedObject(event->source())) event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override
    {
        // The dragged data is not read: the name and kind come from the tree's current item, with
        // the kind in its UserRole data. The position sent on is in canvas coordinates, the same
        // as QueryTable::position.
        QTreeWidgetItem* item = DraggedObject(event->source());
        if (!item) return;
        event->acceptProposedAction();
        emit m_owner.ObjectDropped(item->text(0), item->data(0, Qt::UserRole).toInt(), event->position().toPoint());
    }
    // Returning true keeps the event from the watched widget; false lets it be handled there as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        for (TableBox* box : m_boxes) {
            if (watched == box->title) return MoveBox(*box, event);
            if (watched == box->fields->viewport()) return DragLink(*box, event);
        }
        return false;
    }

private:
    // Only an object on the first level below a group of the tree is taken.
    QTreeWidgetItem* DraggedObject(const QObject* source) const
    {
        // Without a source tree, or with a drag begun in another widget, there is nothing to take
        // and the drop is refused.
        QTreeWidget* tree = m_owner.m_source;
        if (!tree || source != tree) return nullptr;
        QTreeWidgetItem* item = tree->currentItem();
        return item && item->parent() && !item->parent()->parent() ? item : nullptr;
    }
    TableBox* Box(const QString& key) const
    {
        for (TableBox* box : m_boxes)
            if (box->key.compare(key, Qt::CaseInsensitive) == 0) return box;
        return nullptr;
    }
    // Global coordinates are used because the title moves along with the box, which would shift
    // local ones under the mouse. A box at (20, 30) grabbed at (500, 400) gives m_grab (480, 370);
    // with the mouse at (510, 420) it lands at (30, 50).
    bool MoveBox(TableBox& box, QEvent* event)
    {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress) {
            m_grab = mouse->globalPosition().toPoint() - box.pos();
            return true;
        }
        if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
            box.move(mouse->globalPosition().toPoint() - m_grab);
            // The place goes into the model at once, so that the next Rebuild puts the box here
            // again. Sql() does not depend on it, and ModelChanged is not emitted.
            if (QueryTable* table = m_owner.m_model.FindTable(box.key)) table->position = box.pos();
            update();
            return true;
        }
        return false;
    }
    // Makes a link in two steps: the press remembers the field under the mouse, the release looks
    // for a field in another box.
    bool DragLink(TableBox& box, QEvent* event)
    {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress) {
            QListWidgetItem* item = box.fields->itemAt(mouse->position().toPoint());
            // A press on empty space clears the remembered field, so its release makes no link.
            // The press is still passed on, as the list needs it for ticking and selecting.
            m_linkFrom = item ? std::make_pair(box.key, item->text()) : std::pair<QString, QString>();
            return false;
        }
        if (event->type() != QEvent::MouseButtonRelease || m_linkFrom.first.isEmpty()) return false;
        // Taken out and cleared in one go, so that one press can give one link at most.
        const auto from = std::exchange(m_linkFrom, {});
        const QPoint global = mouse->globalPosition().toPoint();
        for (TableBox* target : m_boxes) {
            if (target == &box) continue;
            // While a button is held, Qt sends the release to the viewport where the press began;
            // the target is therefore found by its global position.
            const QPoint local = target->fields->viewport()->mapFromGlobal(global);
            if (!target->fields->viewport()->rect().contains(local)) continue;
            // LinkFields rebuilds the canvas and deletes all boxes, the sender among them. Neither
            // box nor target may be used after it, the loop over m_boxes must not go on, and true
            // keeps the event from the old viewport.
            if (QListWidgetItem* item = target->fields->itemAt(local))
                m_owner.LinkFields(from.first, from.second, target->key, item->text());
            return true;
        }
        return false;
    }

    TQueryDiagram& m_owner;
    QList<TableBox*> m_boxes;
    QPoint m_grab;
    // Key and field where a link drag began; an empty key means that none is under way.
    std::pair<QString, QString> m_linkFrom;
};

// Builds the widgets and connects them, but leaves them empty until Refresh. The model is held by
// reference and must outlive the diagram.
TQueryDiagram::TQueryDiagram(TQueryModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("qBuilder"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    auto* scroll = new QScrollArea(splitter);
    m_canvas = new DiagramCanvas(*this);
    scroll->setWidget(m_canvas);
    scroll->setWidgetResizable(true);
    auto* bottom = new QWidget(splitter);
    auto* form = new QFormLayout(bottom);
    columnsGrid = new QTableWidget(0, 5, bottom);
    columnsGrid->setObjectName(QStringLiteral("columnsGrid"));
    columnsGrid->setHorizontalHeaderLabels({QStringLiteral("Alan / İfade"), QStringLiteral("Takma Ad"),
                                            QStringLiteral("Sıralama"), QStringLiteral("Gruplama"),
                                            QStringLiteral("Göster")});
    columnsGrid->horizontalHeader()->setStretchLastSection(true);
    columnsGrid->setColumnWidth(0, 240);
    columnsGrid->setMaximumHeight(150);
    linksGrid = new QTableWidget(0, 3, bottom);
    linksGrid->setObjectName(QStringLiteral("linksGrid"));
    linksGrid->setHorizontalHeaderLabels({QStringLiteral("Sol Alan"), QStringLiteral("Bağlantı"), QStringLiteral("Sağ Alan")});
    linksGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    linksGrid->horizontalHeader()->setStretchLastSection(true);
    linksGrid->setColumnWidth(0, 240);
    linksGrid->setColumnWidth(1, 150);
    linksGrid->setMaximumHeight(110);
    whereEdit = new QLineEdit(bottom);
    whereEdit->setObjectName(QStringLiteral("whereEdit"));
    havingEdit = new QLineEdit(bottom);
    havingEdit->setObjectName(QStringLiteral("havingEdit"));
    distinctBox = new QCheckBox(QStringLiteral("Tekrarlayan satırları bir kez göster"), bottom);
    distinctBox->setObjectName(QStringLiteral("distinctBox"));
    form->addRow(QStringLiteral("Alanlar"), columnsGrid);
    form->addRow(QStringLiteral("Bağlantılar"), linksGrid);
    form->addRow(QStringLiteral("Koşul"), whereEdit);
    form->addRow(QStringLiteral("Grup Koşulu"), havingEdit);
    form->addRow(QString(), distinctBox);
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({360, 300});
    layout->addWidget(splitter);
    connect(columnsGrid, &QTableWidget::cellChanged, this, &TQueryDiagram::ColumnEdited);
    // textEdited and clicked are sent for user actions only, unlike textChanged and toggled, so
    // the setText and setChecked calls in Refresh do not come back here.
    connect(whereEdit, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.where = text; Changed(); });
    connect(havingEdit, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.having = text; Changed(); });
    connect(distinctBox, &QCheckBox::clicked, this, [this](bool on) { m_model.distinct = on; Changed(); });
}

void TQueryDiagram::SetObjectSource(QTreeWidget* tree) { m_source = tree; }

// Needed whenever tables or links change, since the boxes and the links grid are not updated one
// by one.
void TQueryDiagram::Refresh()
{
    m_filling = true;
    m_canvas->Rebuild();
    FillColumns();
    FillLinks();
    whereEdit->setText(m_model.where);
    havingEdit->setText(m_model.having);
    distinctBox->setChecked(m_model.distinct);
    m_filling = false;
}

void TQueryDiagram::LinkFields(const QString& leftTable, const QString& leftField, const QString& rightTable,
                               const QString& rightField)
{
    m_model.AddLink(QueryLink{leftTable, leftField, rightTable, rightField, JoinKind::Inner});
    Changed();
    Refresh();
}

void TQueryDiagram::Changed()
{
    // Filling the widgets is not an edit by the user and must not be announced as one.
    if (m_filling) return;
    m_canvas->update();
    emit ModelChanged();
}

void TQueryDiagram::FillColumns()
{
    // The former value is put back at the end, not false: called from Refresh, this must leave the
    // flag set for the steps that follow.
    const bool filling = std::exchange(m_filling, true);
    // Going through zero rows drops the old items and combo boxes, and with them the connections
    // that hold old row numbers.
    columnsGrid->setRowCount(0);
    columnsGrid->setRowCount(int(m_model.columns.size()));
    for (int row = 0; row < m_model.columns.size(); ++row) {
        const QueryColumn& c = m_model.columns.at(row);
        columnsGrid->setItem(row, 0, new QTableWidgetItem(c.expression));
        columnsGrid->setItem(row, 1, new QTableWidgetItem(c.alias));
        auto* sort = Choices(kSortNames, 3, int(c.sort));
        // The row number doubles as the index into columns, which holds because each change in
        // their number is followed by a refill; the range check covers a signal that comes in
        // between.
        connect(sort, &QComboBox::currentIndexChanged, this, [this, row](int index) {
            if (m_filling || row >= m_model.columns.size()) return;
            m_model.columns[row].sort = SortOrder(index);
            Changed();
        });
        columnsGrid->setCellWidget(row, 2, sort);
        for (int col : {3, 4}) {
            auto* item = new QTableWidgetItem;
            // Without the editable flag the cell takes a tick but no text.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState((col == 3 ? c.grouped : c.shown) ? Qt::Checked : Qt::Unchecked);
            columnsGrid->setItem(row, col, item);
        }
    }
    m_filling = filling;
}

// Writes a cell back into its column. Sorting, in column 2, has a combo box with its own handler
// and does not pass through here.
void TQueryDiagram::ColumnEdited(int row, int column)
{
    if (m_filling || row >= m_model.columns.size()) return;
    QueryColumn& c = m_model.columns[row];
    const QTableWidgetItem* item = columnsGrid->item(row, column);
    switch (column) {
    case 0: c.expression = item->text().trimmed(); break;
    case 1: c.alias = item->text().trimmed(); break;
    case 3: c.grouped = item->checkState() == Qt::Checked; break;
    case 4: c.shown = item->checkState() == Qt::Checked; break;
    default: return;
    }
    Changed();
    // A box's ticks follow from expression and shown, so the boxes are made anew after such edits:
    // typing over "Cari.Ad" unticks that field. An alias has no influence on them.
    if (column != 1) {
        const bool filling = std::exchange(m_filling, true);
        m_canvas->Rebuild();
        m_filling = filling;
    }
}

// Works like FillColumns, with the row as index into links. The two field cells are for reading
// only; just the join kind can be changed here.
void TQueryDiagram::FillLinks()
{
    const bool filling = std::exchange(m_filling, true);
    linksGrid->setRowCount(0);
    linksGrid->setRowCount(int(m_model.links.size()));
    for (int row = 0; row < m_model.links.size(); ++row) {
        const QueryLink& l = m_model.links.at(row);
        linksGrid->setItem(row, 0, new QTableWidgetItem(l.leftTable + QLatin1Char('.') + l.leftField));
        linksGrid->setItem(row, 2, new QTableWidgetItem(l.rightTable + QLatin1Char('.') + l.rightField));
        auto* kind = Choices(kJoinNames, 4, int(l.kind));
        connect(kind, &QComboBox::currentIndexChanged, this, [this, row](int index) {
            if (m_filling || row >= m_model.links.size()) return;
            m_model.links[row].kind = JoinKind(index);
            Changed();
        });
        linksGrid->setCellWidget(row, 1, kind);
    }
    m_filling = filling;
}

}  // namespace zd
