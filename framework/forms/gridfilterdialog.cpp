/*
 * Lets the user build a grid filter as rows of column, operator and value, joined by one common
 * AND or OR. ShowGridFilterDialog copies the grid's filter into the dialog with SetFilter, runs
 * it, and on OK writes the result of Filter() back and applies it. The rows live solely in the
 * table's cell widgets: AddCondition creates them and Filter() reads them back, so both must agree
 * on the cell order and on the operator table. A "contains" operator exists just in the dialog; in
 * the filter it is a Like with "%" on both sides.
 */
#include "framework/forms/gridfilterdialog.h"

#include "framework/messages/presenter.h"
#include "framework/messages/toolkittexts.h"
#include "platform/ui/cxgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zd {

namespace {

struct OperatorText {
    GridFilterOperator op;
    bool contains;  // Like with the value wrapped in "%"
    const char* text;
};
// The position here is also the index in the operator combo box, and AddCondition names the
// "contains" entry by its index 6. Inserting or moving entries means adjusting that number.
const OperatorText kOperators[] = {
    {GridFilterOperator::Equal, false, "eşittir"},
    {GridFilterOperator::NotEqual, false, "eşit değildir"},
    {GridFilterOperator::Less, false, "küçüktür"},
    {GridFilterOperator::LessEqual, false, "küçük veya eşittir"},
    {GridFilterOperator::Greater, false, "büyüktür"},
    {GridFilterOperator::GreaterEqual, false, "büyük veya eşittir"},
    {GridFilterOperator::Like, true, "içerecek"},
    {GridFilterOperator::Like, false, "benzer (% ve _ ile)"},
    {GridFilterOperator::NotLike, false, "benzemez"},
    {GridFilterOperator::IsNull, false, "boş"},
    {GridFilterOperator::IsNotNull, false, "boş değil"},
};

} // namespace

// The grid is held by reference and its columns are read again for each added row, so it has to
// outlive the dialog.
TGridFilterDialog::TGridFilterDialog(const TcxGrid& grid, QWidget* parent)
    : QDialog(parent),
      m_grid(grid),
      m_conditions(new QTableWidget(0, 3, this)),
      m_and(new QRadioButton(ToolkitText(QStringLiteral("cxSFilterDialogOperationAnd")), this)),
      m_or(new QRadioButton(ToolkitText(QStringLiteral("cxSFilterDialogOperationOr")), this)),
      m_active(new QCheckBox(QStringLiteral("Filtre açık"), this))
{
    setObjectName(QStringLiteral("gridFilterDialog"));
    setWindowTitle(ToolkitText(QStringLiteral("cxSFilterRootButtonCaption")));
    resize(560, 300);
    m_conditions->setHorizontalHeaderLabels({QStringLiteral("Kolon"), QStringLiteral("Şart"), QStringLiteral("Değer")});
    m_conditions->horizontalHeader()->setStretchLastSection(true);
    m_conditions->verticalHeader()->hide();
    m_and->setChecked(true);
    auto* join = new QHBoxLayout;
    join->addWidget(m_and);
    join->addWidget(m_or);
    join->addStretch();
    join->addWidget(m_active);
    auto* add = new QPushButton(QStringLiteral("Şart Ekle"), this);
    auto* remove = new QPushButton(QStringLiteral("Şartı Sil"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("İptal"));
    // The action role keeps the dialog open on a click; neither button triggers accepted or
    // rejected.
    buttons->addButton(add, QDialogButtonBox::ActionRole);
    buttons->addButton(remove, QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(join);
    layout->addWidget(m_conditions, 1);
    layout->addWidget(buttons);
    connect(add, &QPushButton::clicked, this, [this] { AddCondition({}); });
    connect(remove, &QPushButton::clicked, this, [this] {
        // The current row is -1 when no cell is current, and then nothing is removed.
        if (m_conditions->currentRow() >= 0)
            m_conditions->removeRow(m_conditions->currentRow());
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TGridFilterDialog::AddCondition(const GridFilterCondition& condition)
{
    const int row = m_conditions->rowCount();
    m_conditions->insertRow(row);
    auto* column = new QComboBox(m_conditions);
    // Columns without a field name cannot be filtered on and are not offered. The caption is what
    // the user sees; the field name travels as item data, which Filter() reads back.
    for (const GridColumn& c : m_grid.View().columns)
        if (!c.fieldName.isEmpty())
            column->addItem(c.caption, c.fieldName);
    // The field name is matched without regard to case. A name that is not found gives -1, which
    // is raised to 0, so the row shows the first column.
    column->setCurrentIndex(qMax(0, column->findData(condition.fieldName, Qt::UserRole, Qt::MatchFixedString)));
    auto* op = new QComboBox(m_conditions);
    QString value = condition.value.toString();
    int chosen = 0;
    for (int i = 0; i < int(std::size(kOperators)); ++i) {
        op->addItem(QString::fromUtf8(kOperators[i].text));
        // The "contains" entry is passed over here, so a plain Like lands on index 7, the pattern
        // operator. An operator with no match stays at 0.
        if (kOperators[i].op == condition.op && !kOperators[i].contains && chosen == 0)
            chosen = i;
    }
    // "%abc%" is shown as "contains" with the value "abc", and Filter() puts the signs back.
    // "abc%" stays a pattern, and so does "%%", because its length of 2 leaves nothing between the
    // signs.
    if (condition.op == GridFilterOperator::Like && value.size() > 2 && value.startsWith(QLatin1Char('%')) && value.endsWith(QLatin1Char('%'))) {
        chosen = 6;
        value = value.mid(1, value.size() - 2);
    }
    op->setCurrentIndex(chosen);
    m_conditions->setCellWidget(row, 0, column);
    m_conditions->setCellWidget(row, 1, op);
    m_conditions->setCellWidget(row, 2, new QLineEdit(value, m_conditions));
}

void TGridFilterDialog::SetFilter(const TGridFilter& filter)
{
    // Old rows go first, so the dialog shows just the given filter and not a mix of both.
    m_conditions->setRowCount(0);
    for (const GridFilterCondition& condition : filter.conditions)
        AddCondition(condition);
    (filter.orJoin ? m_or : m_and)->setChecked(true);
    // An empty filter is shown as switched on, so that conditions the user now adds take effect on
    // OK without a further tick. A filter that has conditions keeps its own state.
    m_active->setChecked(filter.active || filter.conditions.isEmpty());
}

TGridFilter TGridFilterDialog::Filter() const
{
    TGridFilter filter;
    filter.orJoin = m_or->isChecked();
    for (int row = 0; row < m_conditions->rowCount(); ++row) {
        const auto* column = qobject_cast<QComboBox*>(m_conditions->cellWidget(row, 0));
        const auto* op = qobject_cast<QComboBox*>(m_conditions->cellWidget(row, 1));
        const auto* value = qobject_cast<QLineEdit*>(m_conditions->cellWidget(row, 2));
        if (!column || !op || !value || column->currentData().toString().isEmpty())
            continue;
        // The index is bounded because a combo box without a selection reports -1, which would
        // read before the table; it then counts as the first operator.
        const OperatorText& chosen = kOperators[qBound(0, op->currentIndex(), int(std::size(kOperators)) - 1)];
        // The value is passed on as text whatever the column's type. For "contains", "abc" becomes
        // "%abc%".
        filter.conditions << GridFilterCondition{column->currentData().toString(), chosen.op,
                                                 chosen.contains ? QLatin1Char('%') + value->text() + QLatin1Char('%') : value->text()};
    }
    // Without any usable row the filter is inactive, even with the box ticked.
    filter.active = m_active->isChecked() && !filter.conditions.isEmpty();
    return filter;
}

bool ShowGridFilterDialog(TcxGrid& grid, QWidget* owner)
{
    TGridFilterDialog dialog(grid, owner);
    dialog.SetFilter(grid.Filter());
    // An empty filter gets one starting row, so the user need not press the add button first.
    if (grid.Filter().conditions.isEmpty())
        dialog.AddCondition({});
    if (Presenter().RunDialog(dialog) != QDialog::Accepted)
        return false;
    // The grid's filter is touched after acceptance only, so cancelling leaves it as it was. It
    // must be stored before ApplyFilter runs.
    grid.Filter() = dialog.Filter();
    grid.ApplyFilter();
    return true;
}

} // namespace zd
