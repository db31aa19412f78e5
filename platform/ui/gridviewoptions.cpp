// The grid's view options for entering rows cell by cell.
#include "platform/ui/cxgrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zd {

// Drops the event pointer eventFilter left, so that it does not outlast the editor.
void TGridCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    m_grid.m_keyOfferedByEditor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

// A plain key goes first to CellKeyDown, with the text being typed for a line edit or the stored
// value for other editors. If the handler returns true, the editor never sees the key. Otherwise
// the event is remembered as already offered, also when a modifier kept it from the handler.
bool TGridCellDelegate::eventFilter(QObject* editor, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_grid.CellKeyDown) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = m_grid.Site()->currentIndex();
        const auto* edit = qobject_cast<QLineEdit*>(editor);
        if (current.isValid() && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            m_grid.CellKeyDown(m_grid.Model().ColumnOfSection(current.column()), key->key(),
                               edit ? edit->text() : current.data(Qt::EditRole).toString()))
            return true;
        m_grid.m_keyOfferedByEditor = event;
    }
    // Enter stays with a plain text editor, where it breaks the line. Elsewhere the value is
    // committed before the editor closes, and the move comes last, as it changes the current cell.
    if (event->type() == QEvent::KeyPress && m_grid.GoToNextCellOnEnter() && !qobject_cast<QPlainTextEdit*>(editor)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* widget = static_cast<QWidget*>(editor);
            emit commitData(widget);
            emit closeEditor(widget, QAbstractItemDelegate::NoHint);
            m_grid.MoveToNextCell();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

void TcxGrid::SetAlwaysShowEditor(bool on)
{
    m_alwaysShowEditor = on;
    QAbstractItemView::EditTriggers triggers = m_site->editTriggers();
    // Only this trigger changes; the other ways of starting an edit stay as set.
    triggers.setFlag(QAbstractItemView::CurrentChanged, on);
    m_site->setEditTriggers(triggers);
}

// Tries the cells to the right, then the next record, then a new row. False means the current cell
// did not move to an editable one or no row was added.
bool TcxGrid::MoveToNextCell()
{
    const QModelIndex current = m_site->currentIndex();
    const int record = FocusedRecord();
    if (!current.isValid() || record < 0)
        return false;
    const auto editable = [this](const QModelIndex& cell) { return (m_model->flags(cell) & Qt::ItemIsEditable) != 0; };
    for (int section = current.column() + 1; section < m_model->columnCount(); ++section) {
        if (editable(current.siblingAtColumn(section))) {
            m_site->setCurrentIndex(current.siblingAtColumn(section));
            return true;
        }
    }
    // The next record follows the view's order, not the dataset's: with records 4, 1, 7 shown, 1
    // leads to 7. If that record has no editable cell the search ends, without trying later ones.
    const QList<int> records = m_view.ViewRecords();
    const qsizetype position = records.indexOf(record);
    if (position + 1 < records.size()) {
        const QModelIndex next = m_model->IndexOfRecord(records[position + 1]);
        for (int section = 0; section < m_model->columnCount(); ++section) {
            if (editable(next.siblingAtColumn(section))) {
                m_site->setCurrentIndex(next.siblingAtColumn(section));
                return true;
            }
        }
        return false;
    }
    return m_appendable && AppendRecord();
}

}  // namespace zd
