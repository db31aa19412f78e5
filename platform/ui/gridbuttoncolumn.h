#pragma once

#include <QString>
#include <functional>

class QModelIndex;
class QWidget;

namespace zd {

class TcxButtonEdit;
class TcxGrid;
struct GridColumn;

// A button column: the cell's editor carries a "…" button that runs the handler for the
// cell's record. Its text is typed only when the column says so; a disabled button shows
// its hint instead.
struct GridButtonProperties {
    std::function<void(int record)> onClick;
    bool textReadOnly = true;
    bool enabled = true;
    QString hint;  // the cell's tool tip while the button is disabled
};

// Makes the column a button column running the handler.
void SetGridButtonColumn(GridColumn& column, const std::function<void(int record)>& onClick, bool textReadOnly = true);
// Disables or enables the column's button, with the hint shown while it is disabled.
void SetGridButtonEnabled(GridColumn& column, bool enabled, const QString& hint = QString());
// Runs the column's handler for the grid's focused record, as a click on its button does;
// false without a record, a handler or an enabled button.
bool ClickGridColumnButton(TcxGrid& grid, int column);

// The cell editor of the button column (index into the grid's view) on the record.
TcxButtonEdit* CreateGridButtonEditor(TcxGrid& grid, int column, int record, QWidget* parent);

}  // namespace zd
