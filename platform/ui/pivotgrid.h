#pragma once

#include "platform/ui/gridmodel.h"

#include <QHash>
#include <QSet>
#include <QVariant>
#include <QWidget>

class QTableWidget;

namespace zd {

class TDataSet;

// The summary of a pivot: the row and column values as trees in Turkish order, the sums
// of every data field for every pair of row and column value paths (an empty path is the
// grand total), and which values are expanded. Computed apart from any view.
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
    static void Sort(Node& node);
    static QString Key(const QVariantList& path);
    static void CollectKeys(const Node& node, QVariantList& path, int levels, QSet<QString>& keys);

    Axis m_rows, m_columns;
    QList<PivotField> m_data;
    QHash<QString, QVariantList> m_sums;  // row key + '\x1E' + column key
};

// A read-only pivot grid over a dataset: the field list of Pivot() (each field's area and
// position) is its whole layout. Row and column values expand and collapse by a double
// click on them or all at once; field headers are shown or hidden per area.
class TcxPivotGrid : public QWidget {
    Q_OBJECT
public:
    explicit TcxPivotGrid(QWidget* parent = nullptr);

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
    // The first field bound to the name (case ignored) moved to the area at the position
    // (-1: last there); false when there is none.
    bool MoveField(const QString& fieldName, PivotArea area, int areaIndex = -1);
    void SetShowHeaders(PivotArea area, bool show);
    bool ShowHeaders(PivotArea area) const { return !m_hiddenHeaders.contains(int(area)); }

    // The summary computed again from the dataset and the layout (expansion kept).
    void LayoutChanged();
    void FullExpand();
    void FullCollapse();
    // Toggles the value a header cell shows; false when the cell shows none that expands.
    bool ToggleCell(int row, int column);

    // What the view shows, cell by cell, header rows and columns included.
    int RowCount() const;
    int ColumnCount() const;
    QString Text(int row, int column) const;
    int HeaderRowCount() const { return m_headerRows; }
    int HeaderColumnCount() const { return m_headerColumns; }
    QTableWidget* Table() const { return m_table; }

private:
    void Render();
    QString HeaderText(const TPivotSummary::Header& header, int level) const;

    TPivotGrid m_pivot;
    TPivotSummary m_summary;
    QSet<int> m_hiddenHeaders;
    QTableWidget* m_table;
    QList<TPivotSummary::Header> m_rowHeaders, m_columnHeaders;
    int m_headerRows = 0;
    int m_headerColumns = 0;
    int m_valueRowStart = 0;  // the first header row of column values
    int m_dataCount = 1;      // view columns per column header
};

}  // namespace zd
