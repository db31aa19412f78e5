/*
 * Keeps the rows, columns, cell colours and row states of a list and serves them to Qt views as a
 * table model. Callers change the data through the store's own methods, which announce what a view
 * shows with the model signals; data() and headerData() then read the same fields back. Two rules
 * tie the parts together: a row has at least one text even without columns, and its colour lists
 * are either empty or as long as the column list. State changes go through ApplyStates, which
 * enforces the single focus and the single check mark. Sorting works on a list of row numbers
 * ordered by CompareCells, and inserting rows or changing a text makes the store forget its sort
 * column.
 */
#include "handheld/core/listestore.h"

#include "exchange/datafile/datetext.h"
#include "platform/text/turkish.h"

#include <QLocale>
#include <QRegularExpression>
#include <utility>

namespace zd {

namespace {

// Text that is not a number converts to 0 and so ends up left-aligned, like any number but 1 and
// 2.
CKolonHizasi AlignmentOf(const QString& field)
{
    switch (field.trimmed().toInt()) {
    case 1:
        return CKolonHizasi::Center;
    case 2:
        return CKolonHizasi::Right;
    default:
        return CKolonHizasi::Left;
    }
}

// Reads unsigned hex without sign, spaces or prefix: "1A" gives 1 * 16 + 10 = 26, while "1.5" and
// " 7" give nothing.
std::optional<quint64> HexNumber(const QString& text)
{
    // Sixteen hex digits fill 64 bits exactly, so the loop below cannot overflow.
    if (text.isEmpty() || text.size() > 16)
        return std::nullopt;
    quint64 value = 0;
    for (QChar c : text) {
        // isDigit() also accepts digits of other scripts, for which subtracting '0' would give
        // nonsense; the limit of 128 keeps ASCII digits only.
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
            : (c >= u'A' && c <= u'F')                   ? c.unicode() - 'A' + 10
            : (c >= u'a' && c <= u'f')                   ? c.unicode() - 'a' + 10
                                                         : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + quint64(digit);
    }
    return value;
}

// Takes the text by value because one trailing "%" is cut off: "12.5%" gives 12.5, and a lone "%"
// leaves an empty text that the pattern rejects.
std::optional<double> DecimalNumber(QString text)
{
    if (text.endsWith(u'%'))
        text.chop(1);
    // Digits only: "inf" and "nan" are words here.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Needs only operator< of the type, so the same helper serves numbers and date-times.
template <class T>
int Order(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Quicksort with the middle element as pivot; both scans stop at the range's ends, so a
// comparison that is not transitive can misorder rows but never lose or repeat one.
template <class Compare>
void QuickSort(QList<int>& items, int lo, int hi, const Compare& compare)
{
    while (lo < hi) {
        // A copy of the row number, not a position: the swaps below may move the pivot element
        // itself.
        const int pivot = items[lo + (hi - lo) / 2];
        int i = lo;
        int j = hi;
        while (i <= j) {
            // Both scans also stop at elements equal to the pivot, which are then swapped; rows
            // with equal cells may therefore change their relative order.
            while (i < hi && compare(items[i], pivot) < 0)
                ++i;
            while (j > lo && compare(items[j], pivot) > 0)
                --j;
            if (i <= j) {
                items.swapItemsAt(i, j);
                ++i;
                --j;
            }
        }
        // The smaller side by recursion, the larger by the loop: the depth stays logarithmic.
        if (j - lo < hi - i) {
            QuickSort(items, lo, j, compare);
            lo = i;
        } else {
            QuickSort(items, i, hi, compare);
            hi = j;
        }
    }
}

} // namespace

// Left leaves the switch and shares the final return, which also catches a value outside the enum.
Qt::Alignment QtAlignment(CKolonHizasi alignment)
{
    switch (alignment) {
    case CKolonHizasi::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case CKolonHizasi::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case CKolonHizasi::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

CListeDeposu::CListeDeposu(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// Builds the columns from the layout text. "Kod,60,2;Ad;,," gives a right-aligned "Kod" of width
// 60 and a left-aligned "Ad" of width 100; the last part has no filled field and makes no column.
// The caption keeps its spaces, while width and alignment are trimmed first.
bool CListeDeposu::SetColumns(const QString& layout)
{
    // Rows go before columns, so no row is left holding texts or colours for columns that are
    // being cleared.
    DeleteItems(kRowAny);
    if (!m_columns.isEmpty()) {
        beginRemoveColumns({}, 0, ColumnCount() - 1);
        m_columns.clear();
        endRemoveColumns();
    }
    bool added = false;
    for (const QString& part : layout.split(u';', Qt::SkipEmptyParts)) {
        QStringList fields;
        for (const QString& field : part.split(u',')) {
            if (!field.trimmed().isEmpty())
                fields.append(field);
        }
        if (fields.isEmpty())
            continue;
        const int width = fields.size() > 1 ? fields[1].trimmed().toInt() : 100;
        const CKolonHizasi alignment = fields.size() > 2 ? AlignmentOf(fields[2]) : CKolonHizasi::Left;
        // The call stands left of the ||, otherwise the first success would keep the later columns
        // from being inserted.
        added = InsertColumn(ColumnCount(), fields[0], alignment, width) >= 0 || added;
    }
    return added;
}

// An index past the end appends: 9 with two columns becomes 2, and 2 is returned. Existing rows
// get an empty text at the new place, and rows with colours of their own also get the current
// default colours there, so the lists stay in step with the columns.
int CListeDeposu::InsertColumn(int index, const QString& caption, CKolonHizasi alignment, int width)
{
    if (index < 0)
        return -1;
    index = qMin(index, ColumnCount());
    // A row always has one text at least, the first column's.
    const bool hadColumns = !m_columns.isEmpty();
    beginInsertColumns({}, index, index);
    m_columns.insert(index, Kolon{caption, width, alignment});
    for (Satir& row : m_rows) {
        // Rows added while there were no columns already hold one text. It becomes the text of
        // this first column, so nothing is inserted for it.
        if (hadColumns)
            row.texts.insert(index, QString());
        if (!row.textColors.isEmpty()) {
            row.textColors.insert(index, m_defaultText);
            row.backColors.insert(index, m_defaultBack);
        }
    }
    endInsertColumns();
    return index;
}

bool CListeDeposu::DeleteColumn(int index)
{
    if (index < 0 || index >= ColumnCount())
        return false;
    beginRemoveColumns({}, index, index);
    m_columns.removeAt(index);
    for (Satir& row : m_rows) {
        // The last text stays when the last column goes, which keeps the rule of at least one text
        // per row. The colour lists do run empty, and the row then counts as having default
        // colours again.
        if (row.texts.size() > 1)
            row.texts.removeAt(index);
        if (!row.textColors.isEmpty()) {
            row.textColors.removeAt(index);
            row.backColors.removeAt(index);
        }
    }
    endRemoveColumns();
    // A sort column beyond the remaining ones no longer exists, so the store returns to unsorted.
    if (m_sortColumn >= ColumnCount())
        ResetSort();
    return true;
}

int CListeDeposu::InsertItem(int index, const QString& text)
{
    if (index < 0)
        return -1;
    index = qMin(index, GetItemCount());
    // The row goes where the caller wants it, which need not fit the sort order, so the list no
    // longer counts as sorted.
    ResetSort();
    Satir row = NewRow();
    row.texts[0] = text;
    beginInsertRows({}, index, index);
    m_rows.insert(index, std::move(row));
    endInsertRows();
    return index;
}

CListeDeposu::Satir CListeDeposu::NewRow() const
{
    Satir row;
    // One text per column and at least one, so InsertItem can write texts[0] without a check.
    row.texts = QStringList(qMax(1, ColumnCount()), QString());
    return row;
}

// Announces the whole batch with one signal pair instead of one per row. Texts beyond the last
// column are dropped, and missing ones stay empty.
void CListeDeposu::AppendItems(const QList<QStringList>& texts, const QList<int>& values)
{
    if (texts.isEmpty())
        return;
    ResetSort();
    const int first = GetItemCount();
    // Qt expects the last row inclusive: three rows added to five are announced as 5 to 7.
    beginInsertRows({}, first, first + int(texts.size()) - 1);
    m_rows.reserve(first + texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        Satir row = NewRow();
        for (int column = 0; column < row.texts.size() && column < texts[i].size(); ++column)
            row.texts[column] = texts[i][column];
        // value(i) gives 0 when the values list is shorter than the texts.
        row.value = values.value(i);
        m_rows.append(std::move(row));
    }
    endInsertRows();
}

// Column 0 counts as a cell even when there are no columns, because each row has its first text.
bool CListeDeposu::IsCell(int row, int column) const
{
    return row >= 0 && row < GetItemCount() && column >= 0 && column < qMax(1, ColumnCount());
}

bool CListeDeposu::SetItemText(int row, int column, const QString& text)
{
    if (!IsCell(row, column))
        return false;
    // The new text may belong elsewhere in the order. The row stays where it is and the sort is
    // forgotten instead.
    ResetSort();
    m_rows[row].texts[column] = text;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell);
    return true;
}

QString CListeDeposu::GetItemText(int row, int column) const
{
    return IsCell(row, column) ? m_rows[row].texts.value(column) : QString();
}

// The cell must exist even when only value or states are given. A text resets the sort through
// SetItemText; value and states alone leave it.
bool CListeDeposu::SetItem(const CListeOgesi& item)
{
    if (!IsCell(item.row, item.column))
        return false;
    if (item.text)
        SetItemText(item.row, item.column, *item.text);
    if (item.value)
        SetItemData(item.row, *item.value);
    if (item.states)
        SetRowStates(item.row, *item.states);
    return true;
}

bool CListeDeposu::SetItemData(int row, int value)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    // No signal is sent, since data() does not hand this value to a view.
    m_rows[row].value = value;
    return true;
}

int CListeDeposu::GetItemData(int row) const
{
    return row >= 0 && row < GetItemCount() ? m_rows[row].value : 0;
}

void CListeDeposu::SetCellColors(int row, int column, const QColor& text, const QColor& back)
{
    // The second test refuses column 0 of a list without columns, where the colour lists would
    // have length 0.
    if (!IsCell(row, column) || column >= ColumnCount())
        return;
    Satir& satir = m_rows[row];
    // Both lists are created and resized together, so testing one is enough. The other cells of
    // the row get copies of the present defaults and no longer follow a later SetDefaultColors.
    if (satir.textColors.isEmpty()) {
        satir.textColors = QList<QColor>(ColumnCount(), m_defaultText);
        satir.backColors = QList<QColor>(ColumnCount(), m_defaultBack);
    }
    satir.textColors[column] = text;
    satir.backColors[column] = back;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell);
}

QColor CListeDeposu::CellTextColor(int row, int column) const
{
    // A row without its own colours has empty lists, so value() falls back to the default valid
    // now. A cell that does not exist gives an invalid QColor.
    return IsCell(row, column) ? m_rows[row].textColors.value(column, m_defaultText) : QColor();
}

QColor CListeDeposu::CellBackColor(int row, int column) const
{
    return IsCell(row, column) ? m_rows[row].backColors.value(column, m_defaultBack) : QColor();
}

void CListeDeposu::SetDefaultColors(const QColor& text, const QColor& back)
{
    m_defaultText = text;
    m_defaultBack = back;
}

void CListeDeposu::SetSelectionColors(const QColor& text, const QColor& back)
{
    m_selectedText = text;
    m_selectedBack = back;
}

// Sets one bit of each pair besides kRowAny: a row that is selected, unchecked and without focus
// gives 1 + 2 + 16 + 64 = 83.
int CListeDeposu::StatesOf(const Satir& row)
{
    return kRowAny | (row.selected ? kRowSelected : kRowNotSelected) | (row.checked ? kRowChecked : kRowNotChecked)
        | (row.focused ? kRowFocused : kRowNotFocused);
}

// All bits of the filter must be present: for states 83 the filter kRowSelected | kRowNotChecked =
// 18 matches, as 83 & 18 = 18. Both bits of one pair together match no row.
bool CListeDeposu::Matches(const Satir& row, int filter) const
{
    // Without this test a filter of 0 would match each row, because 0 & 0 == 0.
    if (filter == 0)
        return false;
    return filter == kRowAny || (StatesOf(row) & filter) == filter;
}

int CListeDeposu::CountItems(int filter) const
{
    int count = 0;
    for (const Satir& row : m_rows)
        count += Matches(row, filter) ? 1 : 0;
    return count;
}

// Pass -1 to start and then the row last returned to walk through the matches; -1 ends the walk.
int CListeDeposu::GetNextRow(int filter, int afterRow) const
{
    for (int row = qMax(0, afterRow + 1); row < GetItemCount(); ++row) {
        if (Matches(m_rows[row], filter))
            return row;
    }
    return -1;
}

int CListeDeposu::GetRowStates(int row) const
{
    return row >= 0 && row < GetItemCount() ? StatesOf(m_rows[row]) : 0;
}

void CListeDeposu::RowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, qMax(0, ColumnCount() - 1)));
}

// The caller guarantees that the row exists. Bits not given leave their state alone. When both
// bits of a pair are given the later test wins: not selected, but checked and focused.
void CListeDeposu::ApplyStates(int row, int bits)
{
    Satir& satir = m_rows[row];
    if (bits & kRowSelected)
        satir.selected = true;
    if (bits & kRowNotSelected)
        satir.selected = false;
    if (bits & kRowNotChecked)
        satir.checked = false;
    if (bits & kRowChecked) {
        satir.checked = true;
        // Single mode allows one checked row, so the others lose their mark here, and each row
        // that changed is announced by itself.
        if (m_checkMode == CIsaretModu::Single) {
            for (int other = 0; other < GetItemCount(); ++other) {
                if (other != row && m_rows[other].checked) {
                    m_rows[other].checked = false;
                    RowChanged(other);
                }
            }
        }
    }
    if (bits & kRowNotFocused)
        satir.focused = false;
    if (bits & kRowFocused) {
        // One row holds the focus.
        for (int other = 0; other < GetItemCount(); ++other) {
            if (other != row && m_rows[other].focused) {
                m_rows[other].focused = false;
                RowChanged(other);
            }
        }
        satir.focused = true;
    }
    RowChanged(row);
}

bool CListeDeposu::SetRowStates(int row, int bits)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    ApplyStates(row, bits);
    return true;
}

// Returns the number of rows that matched, not of those left in the new state.
int CListeDeposu::SetRowStatesAll(int filter, int bits)
{
    // Matches are collected first because ApplyStates also changes other rows. With row 2 of three
    // focused, giving focus to the unfocused rows treats 0 and 1; testing during the change would
    // find row 2 too, which had just lost its focus.
    QList<int> rows;
    for (int row = 0; row < GetItemCount(); ++row) {
        if (Matches(m_rows[row], filter))
            rows.append(row);
    }
    for (int row : rows)
        ApplyStates(row, bits);
    return int(rows.size());
}

bool CListeDeposu::DeleteItem(int row, bool selectNext)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    // Must happen before the removal, while the following row still has the index row + 1; it then
    // moves up to the place of the deleted one. Deleting the last row selects nothing.
    if (selectNext && row + 1 < GetItemCount())
        ApplyStates(row + 1, kRowSelected | kRowFocused);
    RemoveRows({row});
    return true;
}

// The rows must be in ascending order. Removing from the back keeps the earlier numbers valid: for
// {1, 3}, row 3 goes first and row 1 is still row 1.
void CListeDeposu::RemoveRows(const QList<int>& rows)
{
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        beginRemoveRows({}, rows[i], rows[i]);
        m_rows.removeAt(rows[i]);
        endRemoveRows();
    }
}

int CListeDeposu::DeleteItems(int filter)
{
    // Testing the bit means that kRowAny combined with other bits empties the list as well. One
    // model reset replaces a signal pair per row.
    if (filter & kRowAny) {
        const int count = GetItemCount();
        if (count > 0) {
            beginResetModel();
            m_rows.clear();
            endResetModel();
        }
        return count;
    }
    QList<int> rows;
    for (int row = 0; row < GetItemCount(); ++row) {
        if (Matches(m_rows[row], filter))
            rows.append(row);
    }
    RemoveRows(rows);
    return int(rows.size());
}

void CListeDeposu::SetCheckMode(CIsaretModu mode)
{
    m_checkMode = mode;
    if (mode == CIsaretModu::Single) {
        // Checking the first checked row again makes ApplyStates uncheck the others: of rows 1, 3
        // and 4 only row 1 keeps its mark. The new mode has to be stored before this.
        const int first = GetNextRow(kRowChecked, -1);
        if (first >= 0)
            ApplyStates(first, kRowChecked);
    }
    // The mode decides whether data() gives a check state at all, and it does so in column 0
    // alone.
    if (GetItemCount() > 0)
        emit dataChanged(index(0, 0), index(GetItemCount() - 1, 0));
}

// Column -1 stands for unsorted, so the next header click on any column sorts ascending.
void CListeDeposu::ResetSort()
{
    m_sortColumn = -1;
    m_sortAscending = true;
}

// With column 2 sorted ascending a click on 2 gives descending, the next one ascending again;
// another column starts ascending.
bool CListeDeposu::DirectionForClick(int column) const
{
    return !(column == m_sortColumn && m_sortAscending);
}

bool CListeDeposu::SortByColumn(int column, bool ascending)
{
    if (column < 0 || column >= ColumnCount())
        return false;
    // Column and direction are stored first because SortRows reads them from the members.
    m_sortColumn = column;
    m_sortAscending = ascending;
    SortRows(0, GetItemCount() - 1);
    return true;
}

void CListeDeposu::SortRows(int first, int last)
{
    // Limits are clamped to the existing rows. Fewer than two rows or no sort column leaves
    // everything as it is.
    first = qMax(0, first);
    last = qMin(last, GetItemCount() - 1);
    if (first >= last || m_sortColumn < 0)
        return;
    // Row numbers are sorted instead of rows, so m_rows stays unchanged while cells are compared.
    // The texts "30", "9", "12" in rows 0 to 2 give the order 1, 2, 0.
    QList<int> order;
    for (int row = first; row <= last; ++row)
        order.append(row);
    const int column = m_sortColumn;
    const int sign = m_sortAscending ? 1 : -1;
    QuickSort(order, 0, int(order.size()) - 1, [&](int a, int b) {
        return sign * CompareCells(m_rows[a].texts.value(column), m_rows[b].texts.value(column));
    });
    emit layoutAboutToBeChanged();
    // The rows are copied out in their new order first; writing straight into m_rows would
    // overwrite rows still to be read.
    QList<Satir> sorted;
    sorted.reserve(order.size());
    for (int row : order)
        sorted.append(m_rows[row]);
    for (int i = 0; i < sorted.size(); ++i)
        m_rows[first + i] = std::move(sorted[i]);
    emit layoutChanged();
}

// Both texts must be of the same kind for a step to decide. "12.5" and "9" fail as a hex pair and
// compare as decimals; "10" and "9" compare as hex 16 and 9, which orders plain digits as decimal
// would. "1e3" counts as hex 483 beside another hex text.
int CListeDeposu::CompareCells(const QString& a, const QString& b)
{
    if (!a.isEmpty() && !b.isEmpty()) {
        const auto hexA = HexNumber(a);
        const auto hexB = HexNumber(b);
        if (hexA && hexB)
            return Order(*hexA, *hexB);
        const auto decimalA = DecimalNumber(a);
        const auto decimalB = DecimalNumber(b);
        if (decimalA && decimalB)
            return Order(*decimalA, *decimalB);
    }
    const QDateTime dateA = ParseHandheldDateTime(a);
    const QDateTime dateB = ParseHandheldDateTime(b);
    if (dateA.isValid() && dateB.isValid())
        return Order(dateA, dateB);
    return TurkishCompareText(a, b);
}

int CListeDeposu::rowCount(const QModelIndex& parent) const
{
    // Qt asks with a valid parent for the children of a cell, and a table has none.
    return parent.isValid() ? 0 : GetItemCount();
}

int CListeDeposu::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount();
}

QVariant CListeDeposu::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !IsCell(index.row(), index.column()))
        return {};
    const Satir& row = m_rows[index.row()];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return row.texts.value(column);
    case Qt::ForegroundRole:
        // Selection colours take precedence over the cell's own, which remain stored and show
        // again after deselection.
        return row.selected ? m_selectedText : row.textColors.value(column, m_defaultText);
    case Qt::BackgroundRole:
        return row.selected ? m_selectedBack : row.backColors.value(column, m_defaultBack);
    case Qt::TextAlignmentRole:
        return column < ColumnCount() ? QVariant(QtAlignment(m_columns[column].alignment)) : QVariant();
    case Qt::CheckStateRole:
        if (column == 0 && m_checkMode != CIsaretModu::None)
            return row.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

QVariant CListeDeposu::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant(QtAlignment(m_columns[section].alignment));
    return {};
}

} // namespace zd
