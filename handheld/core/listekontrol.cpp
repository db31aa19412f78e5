/*
 * Connects a table view to its row store and adds selection, sorting, check boxes and in-place
 * editing. Mouse and key input is turned into row states in the store instead of Qt's own
 * selection. One line edit is reused for all cells, and m_editRow and m_editColumn say which cell
 * it covers, with -1 for none. The wrappers that change rows, columns or texts close that edit
 * before they touch the store, since a stored position could otherwise point to another cell.
 * Callers that change the store directly have to do this themselves with EndEdit.
 */
#include "handheld/core/listekontrol.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOptionViewItem>

namespace zd {

CListeKontrol::CListeKontrol(QWidget* parent)
    : QTableView(parent)
    , m_store(new CListeDeposu(this))
{
    m_store->SetDefaultColors(palette().color(QPalette::Text), palette().color(QPalette::Base));
    m_store->SetSelectionColors(palette().color(QPalette::HighlightedText), palette().color(QPalette::Highlight));
    setModel(m_store);
    // Turns off Qt's delegate editors; cells are edited through EditCell alone.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed height for the rows, taken from the font: a font height of 16 gives rows of 20
    // pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CListeKontrol::OnHeaderClicked);
}

void CListeKontrol::ApplyColumnWidths()
{
    // Sets the width of each column, not just a changed one, because inserting or deleting a
    // column shifts the header sections after it.
    for (int column = 0; column < m_store->ColumnCount(); ++column)
        horizontalHeader()->resizeSection(column, m_store->ColumnAt(column).width);
}

bool CListeKontrol::SetColumns(const QString& layout)
{
    EndEdit(true);
    const bool added = m_store->SetColumns(layout);
    ApplyColumnWidths();
    return added;
}

int CListeKontrol::InsertColumn(int index, const QString& caption, CKolonHizasi alignment, int width)
{
    EndEdit(true);
    const int inserted = m_store->InsertColumn(index, caption, alignment, width);
    ApplyColumnWidths();
    return inserted;
}

bool CListeKontrol::DeleteColumn(int index)
{
    EndEdit(true);
    const bool deleted = m_store->DeleteColumn(index);
    ApplyColumnWidths();
    return deleted;
}

int CListeKontrol::InsertItem(int index, const QString& text)
{
    EndEdit(true);
    return m_store->InsertItem(index, text);
}

void CListeKontrol::AppendItems(const QList<QStringList>& texts, const QList<int>& values)
{
    EndEdit(true);
    m_store->AppendItems(texts, values);
}

bool CListeKontrol::SetItemText(int row, int column, const QString& text)
{
    // The pending edit is written first, so if it is in this same cell, the text passed in wins.
    EndEdit(true);
    return m_store->SetItemText(row, column, text);
}

bool CListeKontrol::SetItem(const CListeOgesi& item)
{
    EndEdit(true);
    return m_store->SetItem(item);
}

bool CListeKontrol::DeleteItem(int row, bool selectNext)
{
    // The row's own edit is dropped with it; any other edit is kept.
    EndEdit(row != m_editRow);
    return m_store->DeleteItem(row, selectNext);
}

int CListeKontrol::DeleteItems(int filter)
{
    // Any open edit is discarded, whatever the filter, even if its row stays in the list.
    EndEdit(false);
    return m_store->DeleteItems(filter);
}

void CListeKontrol::SetExtendedStyle(int bits)
{
    // Replaces the earlier bits instead of adding to them: passing 0x1 gives 0x23. Only the grid
    // bit has an effect here; check boxes are switched by SetCheckMode.
    m_extendedStyle = bits | kStyleFullRowSelect | kStyleSubItemImages;
    setShowGrid((m_extendedStyle & kStyleGridLines) != 0);
}

void CListeKontrol::SetCheckMode(CIsaretModu mode)
{
    EndEdit(true);
    m_store->SetCheckMode(mode);
    if (mode == CIsaretModu::None)
        m_extendedStyle &= ~kStyleCheckBoxes;
    else
        m_extendedStyle |= kStyleCheckBoxes;
}

void CListeKontrol::EnableEdit(bool on)
{
    if (!on)
        EndEdit(true);
    m_editEnabled = on;
}

bool CListeKontrol::EditCell(int row, int column)
{
    if (!m_editEnabled || row < 0 || row >= m_store->GetItemCount() || column < 0 || column >= m_store->ColumnCount())
        return false;
    // Asking for the cell already being edited keeps the editor and the text typed so far.
    if (row == m_editRow && column == m_editColumn)
        return true;
    EndEdit(true);
    m_editRow = row;
    m_editColumn = column;
    m_store->SetRowStatesAll(kRowAny, kRowNotSelected);
    m_store->SetRowStates(row, kRowSelected | kRowFocused);

    if (!m_editor) {
        // A child of the viewport, so that visualRect's coordinates fit it directly and it is
        // clipped to the cell area.
        m_editor = new QLineEdit(viewport());
        m_editor->setObjectName(QStringLiteral("ListeEditor"));
    }
    // Installed again at every edit so this filter sees the keys before the dialog's Enter-as-Tab.
    m_editor->installEventFilter(this);
    m_editor->setAlignment(QtAlignment(m_store->ColumnAt(column).alignment));
    m_editor->setFont(font());
    const QModelIndex cell = m_store->index(row, column);
    // Must come before visualRect, whose result depends on the scroll position.
    scrollTo(cell);
    m_editor->setGeometry(visualRect(cell));
    m_editor->setText(m_store->GetItemText(row, column));
    m_editor->show();
    m_editor->selectAll();
    m_editor->setFocus();
    return true;
}

// Closes the editor and, on commit, writes its text to the store. An unchanged text is not
// written, so the sort order stays and CellEdited is not emitted.
void CListeKontrol::EndEdit(bool commit)
{
    if (m_editRow < 0 || m_editColumn < 0)
        return;
    const int row = m_editRow;
    const int column = m_editColumn;
    // Cleared before anything else happens, so a call that comes back here through a focus change
    // or a signal finds no open edit and returns.
    m_editRow = -1;
    m_editColumn = -1;
    // Asked before hide(), which takes the focus away. The list takes it over only if the editor
    // had it.
    const bool hadFocus = m_editor->hasFocus();
    m_editor->hide();
    if (hadFocus)
        setFocus();
    // The row may have gone from the store since the edit began.
    if (!commit || row >= m_store->GetItemCount())
        return;
    const QString text = m_editor->text();
    if (text == m_store->GetItemText(row, column))
        return;
    m_store->SetItemText(row, column, text); // resets the sort
    emit CellEdited(row, column);
}

bool CListeKontrol::HandleEditorKey(int key)
{
    // Copied because EndEdit resets both members before the next cell is worked out.
    const int row = m_editRow;
    const int column = m_editColumn;
    switch (key) {
    case Qt::Key_Tab:
        EndEdit(true);
        // Wraps within the row: with three columns, Tab in column 2 goes to (2 + 1) % 3 = 0.
        EditCell(row, (column + 1) % m_store->ColumnCount());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EndEdit(true);
        return true;
    case Qt::Key_Escape:
        EndEdit(false);
        return true;
    case Qt::Key_Up:
        EndEdit(true);
        // In the first row this reopens the same cell, after its text was committed; Down does the
        // same in the last row.
        EditCell(qMax(0, row - 1), column);
        return true;
    case Qt::Key_Down:
        EndEdit(true);
        EditCell(qMin(m_store->GetItemCount() - 1, row + 1), column);
        return true;
    default:
        return false;
    }
}

bool CListeKontrol::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && m_editRow >= 0
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt sends ShortcutOverride ahead of the key press. Accepting it makes the key arrive as
        // an ordinary KeyPress, which HandleEditorKey then handles.
        if (event->type() == QEvent::ShortcutOverride) {
            // Keep Esc and Enter from the dialog's own handling.
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                event->accept();
                return true;
            }
            return false;
        }
        if (HandleEditorKey(key))
            return true;
    }
    return QTableView::eventFilter(watched, event);
}

void CListeKontrol::SelectOnly(int row)
{
    m_store->SetRowStatesAll(kRowAny, kRowNotSelected);
    // Row -1 only clears the selection, as for a click below the last row.
    if (row >= 0) {
        m_store->SetRowStates(row, kRowSelected | kRowFocused);
        scrollTo(m_store->index(row, 0));
    }
}

void CListeKontrol::keyPressEvent(QKeyEvent* event)
{
    const int focused = m_store->GetNextRow(kRowFocused, -1);
    const int last = m_store->GetItemCount() - 1;
    switch (event->key()) {
    case Qt::Key_Space:
        // Swallowed, so the base view does not act on Space.
        return;
    case Qt::Key_Up:
        // An empty list has last = -1 and ignores the arrows. Without a focused row both arrows go
        // to row 0; otherwise the move stops at the ends, so with five rows Down on row 4 stays
        // there.
        if (last >= 0)
            SelectOnly(focused < 0 ? 0 : qMax(0, focused - 1));
        return;
    case Qt::Key_Down:
        if (last >= 0)
            SelectOnly(focused < 0 ? 0 : qMin(last, focused + 1));
        return;
    default:
        QTableView::keyPressEvent(event);
    }
}

void CListeKontrol::OnHeaderClicked(int column)
{
    SortByColumn(column, m_store->DirectionForClick(column));
}

void CListeKontrol::SortByColumn(int column, bool ascending)
{
    // Comes before the checks, so an open edit is committed even when the sort is then refused.
    EndEdit(true);
    // A hidden or unclickable header blocks sorting from code too, not just by click.
    if (column < 0 || column >= m_store->ColumnCount() || horizontalHeader()->isHidden()
        || !horizontalHeader()->sectionsClickable())
        return;
    m_store->SortByColumn(column, ascending);
    emit Sorted(column, ascending ? 1 : 0);
}

bool CListeKontrol::IsOnCheckBox(const QModelIndex& index, const QPoint& position) const
{
    if (!index.isValid() || index.column() != 0 || m_store->CheckMode() == CIsaretModu::None)
        return false;
    // Builds a style option for the cell with a check indicator, so the style itself says where
    // the box lies and the hit area follows the platform's look.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
    return box.contains(position);
}

void CListeKontrol::HandleClick(QMouseEvent* event, CTiklama click)
{
    const QPoint position = event->position().toPoint();
    const QModelIndex index = indexAt(position);
    const int row = index.isValid() ? index.row() : -1;
    // The states and the editing flag are read before EndEdit and SelectOnly, which change them.
    // The decisions below depend on how things stood before the click.
    const int states = m_store->GetRowStates(row);
    const bool wasChecked = (states & kRowChecked) != 0;
    const bool wasEditing = m_editRow >= 0;
    const bool wasSelectedAndFocused = (states & kRowSelected) && (states & kRowFocused);
    EndEdit(true);

    const CIsaretModu mode = m_store->CheckMode();
    if (IsOnCheckBox(index, position)) {
        // Read-only check boxes stay as they are.
        if (mode == CIsaretModu::ReadOnly)
            return;
        // The store is updated and the row selected before the signal, so receivers already see
        // the new state.
        m_store->SetRowStates(row, wasChecked ? kRowNotChecked : kRowChecked);
        SelectOnly(row);
        emit CheckChanged(row, click);
        return;
    }
    SelectOnly(row);
    // The first click on a row selects it and a second one opens the editor. A click that has just
    // closed an edit does not open another.
    if (row >= 0 && m_editEnabled && !wasEditing && wasSelectedAndFocused)
        EditCell(row, index.column());
}

void CListeKontrol::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        HandleClick(event, CTiklama::ButtonDown);
}

void CListeKontrol::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // Qt delivers a normal press before the double click, so HandleClick runs twice. On a check
    // box that toggles it twice and emits CheckChanged first with ButtonDown, then with
    // DoubleClick.
    if (event->button() == Qt::LeftButton)
        HandleClick(event, CTiklama::DoubleClick);
}

} // namespace zd
