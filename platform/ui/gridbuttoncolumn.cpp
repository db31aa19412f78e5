/*
 * Gives a grid column cells with a button. The setters keep the handler and its state in the
 * column, and both ways of clicking, through the focused record or the cell's editor, read them at
 * the moment of the click. Handlers are copied before they run, because they may change the
 * columns that hold them.
 */
#include "platform/ui/gridbuttoncolumn.h"

#include "platform/ui/buttonedit.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/gridrows.h"

#include <QAction>
#include <QPointer>

namespace zd {

void SetGridButtonColumn(GridColumn& column, const std::function<void(int record)>& onClick, bool textReadOnly)
{
    // Without this editor kind ClickGridColumnButton refuses the column. The enabled state and
    // hint are left as they were.
    column.editor = GridCellEditor::Button;
    column.button.onClick = onClick;
    column.button.textReadOnly = textReadOnly;
}

void SetGridButtonEnabled(GridColumn& column, bool enabled, const QString& hint)
{
    column.button.enabled = enabled;
    column.button.hint = hint;
}

bool ClickGridColumnButton(TcxGrid& grid, int column)
{
    if (column < 0 || column >= grid.View().columns.size())
        return false;
    const GridButtonProperties& button = grid.View().columns[column].button;
    const int record = grid.FocusedRecord();
    if (record < 0 || grid.View().columns[column].editor != GridCellEditor::Button || !button.enabled || !button.onClick)
        return false;
    // The handler may change the columns; it runs on its own copy.
    const auto onClick = button.onClick;
    onClick(record);
    return true;
}

TcxButtonEdit* CreateGridButtonEditor(TcxGrid& grid, int column, int record, QWidget* parent)
{
    // The column index is not checked here; the caller must pass a valid one.
    const GridButtonProperties& button = grid.View().columns[column].button;
    auto* edit = new TcxButtonEdit(parent);
    edit->setReadOnly(button.textReadOnly);
    QAction* action = edit->Button(0);
    // Set once, when the editor is made; the click handler below asks the column again.
    action->setEnabled(button.enabled && button.onClick);
    action->setToolTip(button.enabled ? QString() : button.hint);
    QObject::connect(edit, &TcxButtonEdit::ButtonClick, edit, [&grid, edit, column, record](int) {
        const TGridTableView& view = grid.View();
        if (column >= view.columns.size() || !view.columns[column].button.enabled || !view.columns[column].button.onClick)
            return;
        const auto onClick = view.columns[column].button.onClick;
        // The handler may destroy the editor or remove records, so both are checked before the
        // text is shown.
        QPointer<TcxButtonEdit> guard(edit);
        onClick(record);
        // What the handler wrote is shown.
        if (guard && record < view.RecordCount())
            guard->setText(GridCellText(view, record, view.columns[column]));
    });
    return edit;
}

}  // namespace zd
