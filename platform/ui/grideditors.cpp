// The grid's own editing helpers: cell editors, appended rows, check boxes, incremental
// search and the header filter.
#include "platform/ui/cxgrid.h"
#include "platform/ui/calcedit.h"
#include "platform/ui/maskedit.h"

#include "platform/db/field.h"
#include "platform/text/turkish.h"
#include "platform/ui/buttonedit.h"
#include "platform/ui/calcedit.h"
#include "platform/ui/gridcolumnkinds.h"
#include "platform/ui/gridheader.h"
#include "platform/ui/imagecombobox.h"
#include "platform/ui/imagelist.h"

#include <QAction>
#include <QCollator>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

namespace zd {

namespace {

// A longer gap between two keys than this starts a new search text.
constexpr int kIncSearchPauseMs = 1000;
// Upper limit on the values listed in a header filter menu; those beyond it in sort order are not
// offered.
constexpr int kFilterMenuValues = 500;

// The "…" button a calculator or text column with a handler carries after its text.
void AddTrailingButton(QLineEdit& edit, const GridColumn& column, const TcxGrid& grid, const QModelIndex& index)
{
    // Without a handler the edit gets no button at all; a disabled one with a handler is still
    // shown, greyed.
    if (!column.button.onClick)
        return;
    const GridNode* node = grid.Model().Node(index);
    const int record = node ? node->record : -1;
    // The handler and the record are copied into the lambda, so a click doesn't depend on the
    // column or the node still being where they were. The record is the one the editor was opened
    // on, or -1 when the index has no node.
    const auto onClick = column.button.onClick;
    auto* button = new QAction(ButtonCaptionIcon(QStringLiteral("…"), edit), QStringLiteral("…"), &edit);
    button->setEnabled(column.button.enabled);
    edit.addAction(button, QLineEdit::TrailingPosition);
    QObject::connect(button, &QAction::triggered, &edit, [onClick, record] { onClick(record); });
}

}  // namespace

TGridCellDelegate::TGridCellDelegate(TcxGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

// Translates a view section into a column of the grid, as the two numberings differ. Null means
// the section stands for no column; otherwise the pointer goes into the view's column list and
// must not be kept once that list changes.
const GridColumn* TGridCellDelegate::ColumnOf(const QModelIndex& index) const
{
    const int c = m_grid.Model().ColumnOfSection(index.column());
    return c >= 0 ? &m_grid.View().columns[c] : nullptr;
}

// The kinds from gridcolumnkinds are tried first, then the editors made here; whatever is left
// gets Qt's default editor. A new editor kind needs matching branches in setEditorData and
// setModelData, or its value goes through Qt's generic handling.
QWidget* TGridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridColumn* column = ColumnOf(index);
    if (QWidget* editor = column ? CreateColumnKindEditor(*column, parent) : nullptr)
        return editor;
    if (column && column->editor == GridCellEditor::ImageCombo) {
        auto* combo = new TcxImageComboBox(parent);
        for (const TcxImageComboBoxItem& item : column->comboItems) {
            combo->AddItem(item);
            // The item just added is the last one, hence count() - 1 for its icon.
            if (column->comboImages)
                combo->setItemIcon(combo->count() - 1, column->comboImages->Icon(item.ImageIndex));
        }
        return combo;
    }
    if (column && column->editor == GridCellEditor::Lookup)
        return new TGridLookupEditor(*column, parent);
    if (column && column->editor == GridCellEditor::Button) {
        const GridNode* node = m_grid.Model().Node(index);
        return CreateGridButtonEditor(m_grid, m_grid.Model().ColumnOfSection(index.column()), node ? node->record : -1, parent);
    }
    if (column && column->editor == GridCellEditor::Calc) {
        auto* calc = new TcxCalcEdit(parent);
        // A calculator column may carry a button of its own after the calculator.
        AddTrailingButton(*calc, *column, m_grid, index);
        return calc;
    }
    if (column && column->editor == GridCellEditor::Date) {
        auto* date = new QDateEdit(parent);
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        return date;
    }
    if (column && column->editor == GridCellEditor::Text) {
        // A column with a mask gets the masked edit, and the cast on the next line finds out which
        // of the two was made. A maxLength of 0 or less leaves the edit's own limit.
        auto* edit = column->mask.isEmpty() ? new QLineEdit(parent) : new TcxMaskEdit(parent);
        if (auto* masked = qobject_cast<TcxMaskEdit*>(edit))
            masked->SetRegExpMask(column->mask);
        if (column->maxLength > 0)
            edit->setMaxLength(column->maxLength);
        AddTrailingButton(*edit, *column, m_grid, index);
        return edit;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

// The first matching branch wins, so the order matters: a calculator edit is also a QLineEdit and
// has to be met before the plain text branch. The branches that also check the column's editor
// kind keep Qt's default editors, which may be of the same widget class, on the generic path at
// the end.
void TGridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const GridColumn* column = ColumnOf(index);
    const QVariant value = index.data(Qt::EditRole);
    if (auto* lookup = qobject_cast<TGridLookupEditor*>(editor))
        lookup->SetKey(value);
    else if (auto* button = qobject_cast<TcxButtonEdit*>(editor); button && column)
        button->setText(index.data(Qt::DisplayRole).toString());
    else if (column && IsOwnColumnKind(*column))
        SetColumnKindEditorData(editor, value);
    else if (auto* combo = dynamic_cast<TcxImageComboBox*>(editor); combo && column)
        combo->setCurrentIndex(GridComboItemOf(*column, value));
    else if (auto* calc = qobject_cast<TcxCalcEdit*>(editor); calc && column && column->editor == GridCellEditor::Calc)
        value.isNull() ? calc->clear() : calc->SetValue(value.toDouble());
    else if (auto* date = qobject_cast<QDateEdit*>(editor); date && column && column->editor == GridCellEditor::Date)
        date->setDate(value.isNull() ? QDate::currentDate() : value.toDate());
    else if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && column && column->editor == GridCellEditor::Text)
        edit->setText(value.toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

// Mirrors the branch order of setEditorData. Input that yields no value skips setData and leaves
// the cell as it was.
void TGridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const GridColumn* column = ColumnOf(index);
    // Starts as true, so that the paths which deliberately keep the old value don't report an
    // error.
    bool stored = true;
    if (auto* lookup = qobject_cast<TGridLookupEditor*>(editor)) {
        // A text naming no list row keeps the value.
        if (const std::optional<QVariant> key = lookup->Key())
            stored = model->setData(index, *key, Qt::EditRole);
    } else if (auto* button = qobject_cast<TcxButtonEdit*>(editor); button && column) {
        if (!column->button.textReadOnly)
            stored = model->setData(index, button->text(), Qt::EditRole);
    } else if (column && IsOwnColumnKind(*column)) {
        // Invalid stands for a combo with nothing chosen or typed; an emptied memo is valid and is
        // written.
        if (const QVariant value = ColumnKindEditorValue(editor); value.isValid())
            stored = model->setData(index, value, Qt::EditRole);
    } else if (auto* combo = dynamic_cast<TcxImageComboBox*>(editor); combo && column) {
        if (combo->currentIndex() >= 0)
            stored = model->setData(index, combo->EditValue(), Qt::EditRole);
    } else if (auto* calc = qobject_cast<TcxCalcEdit*>(editor); calc && column && column->editor == GridCellEditor::Calc) {
        // A text that is no number or sum keeps the value.
        if (const std::optional<double> value = calc->Value())
            stored = model->setData(index, *value, Qt::EditRole);
    } else if (auto* date = qobject_cast<QDateEdit*>(editor); date && column && column->editor == GridCellEditor::Date) {
        // Stored as midnight at the start of the chosen day.
        stored = model->setData(index, QDateTime(date->date(), QTime(0, 0)), Qt::EditRole);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && column && column->editor == GridCellEditor::Text) {
        stored = model->setData(index, edit->text(), Qt::EditRole);
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
        // The base method returns nothing, so success is read from the model's last error instead.
        stored = m_grid.Model().LastError().isEmpty();
    }
    // A refusal without a message stays silent; listeners get EditFailed when there is a text to
    // show.
    if (!stored && !m_grid.Model().LastError().isEmpty())
        emit m_grid.EditFailed(m_grid.Model().LastError());
}

// Changes a column's editing rights while the grid is in use. An unknown field or unchanged
// settings end early, so repeated calls with the same values cost no repaint.
void TcxGrid::SetColumnEditing(const QString& fieldName, bool editable, bool focusable)
{
    const int c = ColumnIndex(fieldName);
    if (c < 0)
        return;
    GridColumn& column = m_view.columns[c];
    if (column.readOnly == !editable && column.focusable == focusable)
        return;
    column.readOnly = !editable;
    column.focusable = focusable;
    // The flags are asked after the column was changed, so they show the new rights. If the
    // focused cell of this column is no longer editable, its open editor is closed with
    // RevertModelCache, which drops the typed text instead of writing it to a column that is now
    // read-only.
    const QModelIndex current = m_site->currentIndex();
    if (current.isValid() && m_model->ColumnOfSection(current.column()) == c && !(m_model->flags(current) & Qt::ItemIsEditable))
        if (QWidget* open = m_site->indexWidget(current))
            emit m_site->itemDelegate()->closeEditor(open, QAbstractItemDelegate::RevertModelCache);
    m_site->viewport()->update();
}

// Adds a record to the data set and puts the focus where typing can start. False means no record
// was added: the grid is not editable, the data set is absent or closed, or Append refused or
// threw. The text of an exception goes out through EditFailed.
bool TcxGrid::AppendRecord()
{
    if (!m_editable || !m_dataSet || !m_dataSet->Active())
        return false;
    try {
        if (!m_dataSet->Append())
            return false;
    } catch (const std::exception& error) {
        emit EditFailed(QString::fromUtf8(error.what()));
        return false;
    }
    const int focusedSection = m_site->currentIndex().isValid() ? m_site->currentIndex().column() : 0;
    // RecNo counts from 1 and the model's records from 0, so RecNo 12 is record 11.
    const QModelIndex row = m_model->IndexOfRecord(m_dataSet->RecNo() - 1);
    // Stays in the section the user was in, if its new cell can be edited and the grid isn't set
    // to start at the first cell. Otherwise the first editable cell from the left is taken.
    if (!m_focusFirstCellOnNewRecord && (m_model->flags(row.siblingAtColumn(focusedSection)) & Qt::ItemIsEditable)) {
        m_site->setCurrentIndex(row.siblingAtColumn(focusedSection));
        return true;
    }
    for (int section = 0; section < m_model->columnCount(); ++section) {
        const QModelIndex cell = row.siblingAtColumn(section);
        if (m_model->flags(cell) & Qt::ItemIsEditable) {
            m_site->setCurrentIndex(cell);
            return true;
        }
    }
    // No cell of the new row is editable; the row is focused anyway and the result is true,
    // because the record exists.
    m_site->setCurrentIndex(row);
    return true;
}

void TcxGrid::SetHeaderFilterButtons(bool on)
{
    m_headerFilterButtons = on;
    m_site->header()->viewport()->update();
}

// The result is in the header viewport's coordinates, so it follows horizontal scrolling. It is a
// null rectangle for a column that has no section or whose section is hidden.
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
    // The set makes the duplicate test quick while the list collects the texts. The test is
    // case-sensitive, so "Elma" and "elma" are both offered.
    QSet<QString> seen;
    // Offered from every row, so that the filter of one column can be changed freely.
    for (int record = 0; record < m_view.RecordCount(); ++record) {
        const QString text = GridCellText(m_view, record, m_view.columns[column]);
        if (!seen.contains(text)) {
            seen.insert(text);
            values << text;
        }
    }
    // Turkish collation puts "ç" right after "c" and "ı" before "i", which a comparison by
    // character code would not.
    QCollator collator(QLocale(QLocale::Turkish, QLocale::Turkey));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(values.begin(), values.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return values;
}

// Replaces this column's conditions and leaves those of other columns, so filters on several
// columns combine. An empty value, as "(Tümü)" passes, removes the column's conditions without
// adding one.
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
            // The first row showing the text supplies the value; the rest need not be read.
            break;
        }
    }
    // Switches the filter off when the last condition has gone, and must be set before ApplyFilter
    // runs.
    m_filter.active = !m_filter.IsEmpty();
    ApplyFilter();
    m_site->header()->viewport()->update();
}

void TcxGrid::ShowHeaderFilterMenu(int column, const QPoint& globalPos)
{
    // popup returns at once, so the menu lives on the heap and deletes itself when closed.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("qt_gridfiltermenu"));
    connect(menu->addAction(QStringLiteral("(Tümü)")), &QAction::triggered, this, [this, column] { FilterColumnByValue(column, QString()); });
    menu->addSeparator();
    const QStringList values = HeaderFilterValues(column);
    for (qsizetype i = 0; i < values.size() && i < kFilterMenuValues; ++i) {
        const QString value = values[i];
        // The column and the value are captured by copy, since the list of values is gone by the
        // time an entry is clicked.
        connect(menu->addAction(value.isEmpty() ? QStringLiteral("(Boş)") : value), &QAction::triggered, this,
                [this, column, value] { FilterColumnByValue(column, value); });
    }
    menu->popup(globalPos);
}

// Flips the check box of the focused record. False covers no focused record, a bad column index, a
// column without check boxes, a cell the user may not check and a value the model refuses.
bool TcxGrid::ToggleCheckBox(int column)
{
    const int record = FocusedRecord();
    if (record < 0 || column < 0 || column >= m_view.columns.size() || !m_view.columns[column].checkBox)
        return false;
    // The model addresses cells by section, so the column index is translated first.
    const int section = static_cast<int>(m_model->Sections().indexOf(column));
    const QModelIndex index = m_model->IndexOfRecord(record).siblingAtColumn(section);
    if (!(m_model->flags(index) & Qt::ItemIsUserCheckable))
        return false;
    const bool checked = m_model->data(index, Qt::CheckStateRole).toInt() == Qt::Checked;
    return m_model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// Extends or shortens the search text by one key and focuses the first matching record in view
// order, starting from the top and not from the current row. The result is false when there is no
// column to search, and true otherwise, even without a match.
bool TcxGrid::IncrementalSearch(const QString& typed, bool backspace)
{
    if (!m_incSearchTyped.isValid() || m_incSearchTyped.elapsed() > kIncSearchPauseMs)
        m_incSearchText.clear();
    // Restarted on every key, including one that finds nothing, so the pause is measured between
    // keys and not from the start of the search.
    m_incSearchTyped.start();
    const QModelIndex current = m_site->currentIndex();
    // Searches the focused column, or the first visible one when the focus is on none.
    int column = current.isValid() ? m_model->ColumnOfSection(current.column()) : -1;
    const QList<int> visible = m_view.VisibleColumns();
    if (column < 0 && !visible.isEmpty())
        column = visible.first();
    if (column < 0)
        return false;
    // Only a candidate: it becomes the search text once a row matches. After "a", typing "n" with
    // no row starting "an" leaves "a", so a following "l" tries "al".
    const QString wanted = backspace ? m_incSearchText.left(m_incSearchText.size() - 1) : m_incSearchText + typed;
    if (wanted.isEmpty()) {
        m_incSearchText.clear();
        return true;
    }
    // Both sides are folded the same way, so they compare alike whatever the case of the typed
    // letters.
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
