// The grid's own editing helpers: check boxes, incremental search and the header filter.
#include "platform/ui/cxgrid.h"

#include "platform/db/field.h"
#include "platform/text/turkish.h"
#include "platform/ui/gridheader.h"

#include <QCollator>
#include <QMenu>
#include <algorithm>

namespace zd {

namespace {

constexpr int kIncSearchPauseMs = 1000;
constexpr int kFilterMenuValues = 500;

}  // namespace

void TcxGrid::SetHeaderFilterButtons(bool on)
{
    m_headerFilterButtons = on;
    m_site->header()->viewport()->update();
}

QRect TcxGrid::HeaderFilterButtonRect(int column) const
{
    const int section = static_cast<int>(m_model->Sections().indexOf(column));
    const QHeaderView& header = *m_site->header();
    if (section < 0 || header.isSectionHidden(section))
        return QRect();
    return TGridHeader::ButtonRect(QRect(header.sectionViewportPosition(section), 0, header.sectionSize(section), header.height()));
}

QStringList TcxGrid::HeaderFilterValues(int column) const
{
    if (column < 0 || column >= m_view.columns.size() || !m_view.dataSet)
        return {};
    QStringList values;
    QSet<QString> seen;
    // Offered from every row, so that the filter of one column can be changed freely.
    for (int record = 0; record < m_view.RecordCount(); ++record) {
        const QString text = GridCellText(m_view, record, m_view.columns[column]);
        if (!seen.contains(text)) {
            seen.insert(text);
            values << text;
        }
    }
    QCollator collator(QLocale(QLocale::Turkish, QLocale::Turkey));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(values.begin(), values.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return values;
}

void TcxGrid::FilterColumnByValue(int column, const QString& value)
{
    if (column < 0 || column >= m_view.columns.size())
        return;
    const QString field = m_view.columns[column].fieldName;
    auto& conditions = m_filter.conditions;
    conditions.erase(std::remove_if(conditions.begin(), conditions.end(),
                                    [&](const GridFilterCondition& c) { return c.fieldName.compare(field, Qt::CaseInsensitive) == 0; }),
                     conditions.end());
    // Filtered by the stored value of a row that shows the text, so numbers and dates
    // match as the column displays them.
    for (int record = 0; !value.isEmpty() && record < m_view.RecordCount(); ++record) {
        if (GridCellText(m_view, record, m_view.columns[column]) == value) {
            conditions << GridFilterCondition{field, GridFilterOperator::Equal, m_view.Value(record, m_view.columns[column])};
            break;
        }
    }
    m_filter.active = !m_filter.IsEmpty();
    ApplyFilter();
    m_site->header()->viewport()->update();
}

void TcxGrid::ShowHeaderFilterMenu(int column, const QPoint& globalPos)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("qt_gridfiltermenu"));
    connect(menu->addAction(QStringLiteral("(Tümü)")), &QAction::triggered, this, [this, column] { FilterColumnByValue(column, QString()); });
    menu->addSeparator();
    const QStringList values = HeaderFilterValues(column);
    for (qsizetype i = 0; i < values.size() && i < kFilterMenuValues; ++i) {
        const QString value = values[i];
        connect(menu->addAction(value.isEmpty() ? QStringLiteral("(Boş)") : value), &QAction::triggered, this,
                [this, column, value] { FilterColumnByValue(column, value); });
    }
    menu->popup(globalPos);
}

bool TcxGrid::ToggleCheckBox(int column)
{
    const int record = FocusedRecord();
    if (record < 0 || column < 0 || column >= m_view.columns.size() || !m_view.columns[column].checkBox)
        return false;
    const int section = static_cast<int>(m_model->Sections().indexOf(column));
    const QModelIndex index = m_model->IndexOfRecord(record).siblingAtColumn(section);
    if (!(m_model->flags(index) & Qt::ItemIsUserCheckable))
        return false;
    const bool checked = m_model->data(index, Qt::CheckStateRole).toInt() == Qt::Checked;
    return m_model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool TcxGrid::IncrementalSearch(const QString& typed, bool backspace)
{
    if (!m_incSearchTyped.isValid() || m_incSearchTyped.elapsed() > kIncSearchPauseMs)
        m_incSearchText.clear();
    m_incSearchTyped.start();
    const QModelIndex current = m_site->currentIndex();
    int column = current.isValid() ? m_model->ColumnOfSection(current.column()) : -1;
    const QList<int> visible = m_view.VisibleColumns();
    if (column < 0 && !visible.isEmpty())
        column = visible.first();
    if (column < 0)
        return false;
    const QString wanted = backspace ? m_incSearchText.left(m_incSearchText.size() - 1) : m_incSearchText + typed;
    if (wanted.isEmpty()) {
        m_incSearchText.clear();
        return true;
    }
    const QString folded = TurkishFold(wanted);
    for (int record : m_view.ViewRecords()) {
        if (TurkishFold(GridCellText(m_view, record, m_view.columns[column])).startsWith(folded)) {
            m_incSearchText = wanted;
            const int section = static_cast<int>(m_model->Sections().indexOf(column));
            m_site->setCurrentIndex(m_model->IndexOfRecord(record).siblingAtColumn(section));
            return true;
        }
    }
    return true;  // no row starts so: the text stays as it was
}

}  // namespace zd
