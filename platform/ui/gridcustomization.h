#pragma once

#include <QDialog>
#include <QList>

class QListWidget;

namespace zd {

class TcxGrid;
class TGridTableView;

// One column of the view as the customisation lists it: which column, and whether shown.
struct GridColumnChoice {
    int column = -1;
    bool visible = true;
};

// The view's columns in their order, grouped ones included (the group box shows them).
QList<GridColumnChoice> GridColumnChoices(const TGridTableView& view);
// Puts the chosen columns first in the chosen order with the chosen visibility; columns
// the choice leaves out keep their place after them. An index out of range is skipped.
void ApplyGridColumnChoices(TGridTableView& view, const QList<GridColumnChoice>& choices);

// The column customisation of a grid: a column is shown or hidden by its box, moved
// with "Yukarı" / "Aşağı"; "Tamam" puts the arrangement on the grid.
class TGridCustomizationDialog : public QDialog {
    Q_OBJECT
public:
    explicit TGridCustomizationDialog(TcxGrid& grid, QWidget* parent = nullptr);

    QListWidget* ColumnList() const { return m_list; }
    void MoveCurrent(int step);
    QList<GridColumnChoice> Choices() const;

private:
    void Apply();

    TcxGrid& m_grid;
    QListWidget* m_list;
};

// Opens the customisation modally; true when it was applied.
bool ShowGridCustomization(TcxGrid& grid, QWidget* parent = nullptr);

} // namespace zd
