#pragma once

#include "platform/ui/gridexport.h"
#include "platform/ui/gridmodel.h"

#include <QHash>
#include <QSet>
#include <QVariant>
#include <QWidget>
#include <memory>

class QIODevice;
class QListWidget;
class QTableWidget;

namespace zd {

class TDataSet;

// The summary of a pivot: the row and column values as trees in each field's order
// (Turkish order for texts), the sums (counts for fields that are not numbers) of every
// data field for every pair of row and column value paths (an empty path is the grand
// total) over the records the value filters let through, and which values are expanded.
// Computed apart from any view.
class TPivotSummary {
public:
    // A row or column the view shows: a value path (a collapsed or innermost value), the
    // total of an expanded value after its inner values, or the grand total (empty path).
    struct Header {
        QVariantList path;
        bool total = false;
        bool expandable = false;  // has inner values
        bool expanded = false;
    };

    void Build(const TPivotGrid& pivot);
    int Levels(PivotArea area) const;
    const QList<PivotField>& DataFields() const { return m_data; }
    const QList<PivotField>& AreaFields(PivotArea area) const;
    // The headers shown, in order, the grand total last.
    QList<Header> Headers(PivotArea area) const;
    // The sum of a data field over the records under both paths; null when none.
    QVariant Value(const QVariantList& rowPath, const QVariantList& columnPath, int data) const;

    bool Expanded(PivotArea area, const QVariantList& path) const;
    void SetExpanded(PivotArea area, const QVariantList& path, bool expanded);
    void ExpandAll(PivotArea area);
    void CollapseAll(PivotArea area);
    // The collapsed values of an area as keys (Key), for storing the layout.
    QStringList CollapsedKeys(PivotArea area) const;
    void SetCollapsedKeys(PivotArea area, const QStringList& keys);
    // The key of a value path: the same for the same value texts.
    static QString Key(const QVariantList& path);

private:
    struct Node {
        QVariant value;
        QList<Node> children;
        QHash<QString, int> index;
    };
    struct Axis {
        QList<PivotField> fields;
        Node root;
        QSet<QString> collapsed;
    };
    Axis& AxisOf(PivotArea area) { return area == PivotArea::Row ? m_rows : m_columns; }
    const Axis& AxisOf(PivotArea area) const { return area == PivotArea::Row ? m_rows : m_columns; }
    void AddHeaders(const Axis& axis, const Node& node, QVariantList& path, QList<Header>& headers) const;
    static void Insert(Node& root, const QVariantList& values);
    static void Sort(Node& node, const QList<PivotField>& fields, int level);
    static void CollectKeys(const Node& node, QVariantList& path, int levels, QSet<QString>& keys);

    Axis m_rows, m_columns;
    QList<PivotField> m_data;
    QHash<QString, QVariantList> m_sums;  // row key + '\x1E' + column key
};

// A read-only pivot grid over a dataset: the field list of Pivot() (each field's area,
// position, order, value filter and width) with the view's switches is its whole layout.
// Above the cells the header areas of the filter, row, data and column fields show the
// fields as buttons: a user drags them between the areas and along one, double-clicks one
// to turn its order round and filters its values from its menu. Row and column values
// expand and collapse by a double click on them or all at once.
class TcxPivotGrid : public QWidget {
    Q_OBJECT
public:
    explicit TcxPivotGrid(QWidget* parent = nullptr);
    ~TcxPivotGrid() override;

    void SetDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return m_pivot.dataSet; }
    TPivotGrid& Pivot() { return m_pivot; }
    TPivotSummary& Summary() { return m_summary; }
    // Adds a field to the layout; areaIndex -1 appends it to its area.
    PivotField& AddField(const QString& fieldName, const QString& caption, PivotArea area, int areaIndex = -1);
    // A field in the filter area for every field of the dataset, captioned by its display
    // label; a data field later sums with the dataset field's display format.
    void CreateAllFields();
    void RemoveAllFields();
    // The first field bound to the name (case ignored); nullptr when there is none.
    PivotField* FieldByName(const QString& fieldName);
    // That field moved to the area at the position (-1: last there); false when there is none.
    bool MoveField(const QString& fieldName, PivotArea area, int areaIndex = -1);
    void SetSortOrder(const QString& fieldName, Qt::SortOrder order);
    // The value texts of a field over the whole dataset, in its order; and the ones its
    // filter leaves out.
    QStringList FieldValues(const QString& fieldName) const;
    void SetHiddenValues(const QString& fieldName, const QStringList& values);

    // The header area of fields (the filter area has no cells of its own); with the row,
    // column and data areas also the field captions above the cells.
    void SetShowHeaders(PivotArea area, bool show);
    bool ShowHeaders(PivotArea area) const { return !m_hiddenHeaders.contains(int(area)); }
    // Totals of expanded values and the grand total, of rows (PivotArea::Row) or columns.
    void SetShowTotals(PivotArea area, bool show);
    bool ShowTotals(PivotArea area) const { return !m_hiddenTotals.contains(int(area)); }
    void SetShowGrandTotals(PivotArea area, bool show);
    bool ShowGrandTotals(PivotArea area) const { return !m_hiddenGrandTotals.contains(int(area)); }

    // The summary computed again from the dataset and the layout (expansion kept).
    void LayoutChanged();
    void FullExpand();
    void FullCollapse();
    // Every column as wide as its texts; the widths are kept in the fields.
    void BestFit();
    // Toggles the value a header cell shows; false when the cell shows none that expands.
    bool ToggleCell(int row, int column);

    // A read-only dataset of the source records under a cell (a value, a total or a header
    // of values), the dataset's fields in order; empty for a cell under no values.
    std::unique_ptr<TDataSet> CreateDrillDownDataSet(int row, int column) const;

    // The layout as our JSON text (see the top of pivotgrid.cpp); restoring keeps the fields
    // the dataset has and leaves out the others; false for a text that is not a layout.
    void StoreLayout(QIODevice& device) const;
    bool RestoreLayout(QIODevice& device);

    // Every cell with all values expanded, headers included, in the grid export formats.
    QByteArray ExportBytes(GridExportKind kind);
    bool ExportToFile(GridExportKind kind, const QString& fileName, QString* error = nullptr);

    // What the view shows, cell by cell, header rows and columns included.
    int RowCount() const;
    int ColumnCount() const;
    QString Text(int row, int column) const;
    int HeaderRowCount() const { return m_headerRows; }
    int HeaderColumnCount() const { return m_headerColumns; }
    QTableWidget* Table() const { return m_table; }
    QListWidget* HeaderArea(PivotArea area) const { return m_areas[int(area)]; }

signals:
    // A double click on a cell of sums (header cells expand and collapse instead).
    void CellDoubleClicked(int row, int column);

private:
    void Render();
    void FillHeaderAreas();
    void TakeHeaderAreas();
    void ShowFieldMenu(PivotArea area, const QPoint& pos);
    void KeepWidth(int column, int width);
    // Every cell with all values expanded; the expansion is put back afterwards.
    GridCellTable ExpandedCells();
    QString HeaderText(const TPivotSummary::Header& header, int level) const;
    QList<TPivotSummary::Header> ShownHeaders(PivotArea area) const;
    // The row and column value paths of a cell; false for a cell under no values.
    bool CellPaths(int row, int column, QVariantList& rowPath, QVariantList& columnPath) const;

    TPivotGrid m_pivot;
    TPivotSummary m_summary;
    QSet<int> m_hiddenHeaders;
    QSet<int> m_hiddenTotals;
    QSet<int> m_hiddenGrandTotals;
    QTableWidget* m_table;
    QListWidget* m_areas[4] = {};
    bool m_filling = false;
    bool m_takePending = false;
    QList<TPivotSummary::Header> m_rowHeaders, m_columnHeaders;
    int m_headerRows = 0;
    int m_headerColumns = 0;
    int m_valueRowStart = 0;  // the first header row of column values
    int m_dataCount = 1;      // view columns per column header
};

}  // namespace zd
