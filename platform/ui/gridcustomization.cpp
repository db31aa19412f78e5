/*
 * Lets the user reorder, show and hide a grid's columns. The dialog lists the view's columns once,
 * on construction, and tags each list item with its column's index; moving and ticking change the
 * list alone. On "Tamam", Choices reads the list back from top to bottom, ApplyGridColumnChoices
 * rebuilds the view's column list from it and the grid is told that its layout changed. "İptal"
 * leaves the view untouched.
 */
#include "platform/ui/gridcustomization.h"

#include "platform/ui/cxgrid.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {
// Item data role holding the column's index in the view, which stays with the item when it is
// moved.
constexpr int kColumnRole = Qt::UserRole + 1;
}

QList<GridColumnChoice> GridColumnChoices(const TGridTableView& view)
{
    QList<GridColumnChoice> choices;
    for (int c = 0; c < view.columns.size(); ++c)
        choices.append({c, view.columns[c].visible});
    return choices;
}

void ApplyGridColumnChoices(TGridTableView& view, const QList<GridColumnChoice>& choices)
{
    QList<GridColumn> ordered;
    // Marks the columns already placed, so that a repeated choice is skipped and the first one
    // wins. With columns A, B, C and the choices {2, hidden}, {0, shown} the result is C hidden,
    // A, then B unchanged.
    QList<bool> taken(view.columns.size(), false);
    for (const GridColumnChoice& choice : choices) {
        if (choice.column < 0 || choice.column >= view.columns.size() || taken[choice.column])
            continue;
        taken[choice.column] = true;
        GridColumn column = view.columns[choice.column];
        column.visible = choice.visible;
        ordered.append(column);
    }
    for (int c = 0; c < view.columns.size(); ++c)
        if (!taken[c])
            ordered.append(view.columns[c]);
    // Assigned at the end, because the choices' indices refer to the old order throughout the
    // loops above.
    view.columns = ordered;
}

TGridCustomizationDialog::TGridCustomizationDialog(TcxGrid& grid, QWidget* parent)
    : QDialog(parent), m_grid(grid), m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Görünüm Düzenle"));
    const TGridTableView& view = grid.View();
    for (const GridColumnChoice& choice : GridColumnChoices(view)) {
        const GridColumn& column = view.columns[choice.column];
        auto* item = new QListWidgetItem(column.caption.isEmpty() ? column.fieldName : column.caption, m_list);
        item->setData(kColumnRole, choice.column);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(choice.visible ? Qt::Checked : Qt::Unchecked);
    }
    m_list->setCurrentRow(0);

    auto* up = new QPushButton(QStringLiteral("Yukarı"), this);
    auto* down = new QPushButton(QStringLiteral("Aşağı"), this);
    connect(up, &QPushButton::clicked, this, [this] { MoveCurrent(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveCurrent(1); });
    auto* moves = new QVBoxLayout;
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(m_list, 1);
    body->addLayout(moves);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    resize(320, 360);
}

void TGridCustomizationDialog::MoveCurrent(int step)
{
    const int row = m_list->currentRow();
    const int target = row + step;
    // Covers an empty list, where no row is current, and a move past either end.
    if (row < 0 || target < 0 || target >= m_list->count())
        return;
    // takeItem hands over the item without deleting it and insertItem gives it back to the list,
    // so its tick and column index survive the move. Selecting it again lets repeated clicks carry
    // the same column on.
    QListWidgetItem* item = m_list->takeItem(row);
    m_list->insertItem(target, item);
    m_list->setCurrentRow(target);
}

QList<GridColumnChoice> TGridCustomizationDialog::Choices() const
{
    QList<GridColumnChoice> choices;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem* item = m_list->item(row);
        choices.append({item->data(kColumnRole).toInt(), item->checkState() == Qt::Checked});
    }
    return choices;
}

void TGridCustomizationDialog::Apply()
{
    // The indices in the choices are those from when the dialog was built, so this relies on the
    // view's columns not having been reordered since.
    ApplyGridColumnChoices(m_grid.View(), Choices());
    m_grid.LayoutChanged();
}

bool ShowGridCustomization(TcxGrid& grid, QWidget* parent)
{
    TGridCustomizationDialog dialog(grid, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace zd
