#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zd {

// Row state bits of the list: what the counting, finding, setting and deleting operations
// take as filter. A row matches a filter when the filter is kRowAny or the row has every bit.
enum CListeDurum : int {
    kRowAny = 1,
    kRowSelected = 2,
    kRowNotSelected = 4,
    kRowChecked = 8,
    kRowNotChecked = 16,
    kRowFocused = 32,
    kRowNotFocused = 64,
};

enum class CKolonHizasi { Left, Center, Right };
Qt::Alignment QtAlignment(CKolonHizasi alignment);

// Check boxes of a list: none, free, at most one row checked, shown but not changed by clicks.
enum class CIsaretModu { None = 0, Free = 1, Single = 2, ReadOnly = 3 };

// The platform's set-item: the parts present are written.
struct CListeOgesi {
    int row = -1;
    int column = 0;
    std::optional<QString> text;
    std::optional<int> value;  // the caller's value of the row
    std::optional<int> states; // kRowSelected ... kRowNotFocused
};

// The rows of the handheld's list control: per row the caller's value, the state bits and per
// cell the text and its two colours; the columns; the check rule and the column sort. The
// list control shows it; everything here works without a screen.
class CListeDeposu : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Kolon {
        QString caption;
        int width = 100;
        CKolonHizasi alignment = CKolonHizasi::Left;
    };

    explicit CListeDeposu(QObject* parent = nullptr);

    // "Caption, width, alignment" parts separated by ";" (alignment 1 centre, 2 right, else left;
    // width 100 when missing); rows and columns go first. True when a column was added.
    bool SetColumns(const QString& layout);
    // The index of the new column, or -1.
    int InsertColumn(int index, const QString& caption, CKolonHizasi alignment, int width);
    bool DeleteColumn(int index);
    int ColumnCount() const { return int(m_columns.size()); }
    const Kolon& ColumnAt(int index) const { return m_columns.at(index); }

    // The new row's index (beyond the end: appended), or -1. It starts with value 0 and the
    // default colours; the sort is reset.
    int InsertItem(int index, const QString& text);
    // Rows appended at once, each with its cell texts from the first column on and the
    // caller's value: what a search that fills the whole list uses.
    void AppendItems(const QList<QStringList>& texts, const QList<int>& values);
    bool SetItemText(int row, int column, const QString& text); // resets the sort
    QString GetItemText(int row, int column) const;
    bool SetItem(const CListeOgesi& item);
    bool SetItemData(int row, int value);
    int GetItemData(int row) const; // 0 for a row that does not exist
    int GetItemCount() const { return int(m_rows.size()); }

    void SetCellColors(int row, int column, const QColor& text, const QColor& back);
    QColor CellTextColor(int row, int column) const;
    QColor CellBackColor(int row, int column) const;
    // The colours of new rows and of selected rows (the control gives its palette's).
    void SetDefaultColors(const QColor& text, const QColor& back);
    void SetSelectionColors(const QColor& text, const QColor& back);

    int CountItems(int filter) const;
    int GetNextRow(int filter, int afterRow) const;
    int GetRowStates(int row) const;
    bool SetRowStates(int row, int bits);
    int SetRowStatesAll(int filter, int bits);

    bool DeleteItem(int row, bool selectNext);
    int DeleteItems(int filter);

    void SetCheckMode(CIsaretModu mode);
    CIsaretModu CheckMode() const { return m_checkMode; }

    int SortColumn() const { return m_sortColumn; }
    bool SortAscending() const { return m_sortAscending; }
    void ResetSort();
    // The direction a click on the column's header sorts in: down when it is the current
    // ascending sort column, else up.
    bool DirectionForClick(int column) const;
    // Stores column and direction and sorts every row; false when the column does not exist.
    bool SortByColumn(int column, bool ascending);
    // Orders rows first to last by the sort column; each row keeps its value, colours and states.
    void SortRows(int first, int last);
    // Hex numbers, then decimal numbers (a "%" may follow), then handheld dates, then Turkish
    // alphabetical order: negative, zero or positive. Not transitive over mixed columns.
    static int CompareCells(const QString& a, const QString& b);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Satir {
        int value = 0;
        QStringList texts;
        // Per column; empty while the row has the default colours.
        QList<QColor> textColors;
        QList<QColor> backColors;
        bool selected = false;
        bool checked = false;
        bool focused = false;
    };

    Satir NewRow() const;
    bool IsCell(int row, int column) const;
    bool Matches(const Satir& row, int filter) const;
    static int StatesOf(const Satir& row);
    void ApplyStates(int row, int bits);
    void RowChanged(int row);
    void RemoveRows(const QList<int>& rows);

    QList<Kolon> m_columns;
    QList<Satir> m_rows;
    CIsaretModu m_checkMode = CIsaretModu::None;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
    QColor m_defaultText = Qt::black;
    QColor m_defaultBack = Qt::white;
    QColor m_selectedText = Qt::white;
    QColor m_selectedBack = Qt::darkBlue;
};

} // namespace zd
