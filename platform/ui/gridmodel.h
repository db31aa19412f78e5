#pragma once

#include "platform/db/connection.h"
#include "platform/ui/gridbuttoncolumn.h"
#include "platform/ui/gridlookupcolumn.h"
#include "platform/ui/imagecombobox.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace zd {

class TDataSet;
class TField;

enum class GridSummaryKind { None, Sum, Count, Average, Min, Max };

class TImageList;

// How a cell of the column is edited: the field's own editor, a text box, a list of
// described values with pictures, a look-up into a list dataset, a text with a button,
// a fixed list of texts, a picture (only shown), a long text, a number in the calculator
// entry or a date in a calendar box.
enum class GridCellEditor { Default, Text, ImageCombo, Lookup, Button, Combo, Picture, Memo, Calc, Date };

struct GridColumn {
    QString caption;
    QString fieldName;   // the bound field; empty for an unbound column
    int width = 64;      // pixels
    bool visible = true;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString displayFormat;
    int groupIndex = -1; // position among the grouping columns; -1: not grouped
    bool readOnly = false; // never edited, even in an editable grid
    bool focusable = true; // false: passed over by the cursor and never edited
    bool checkBox = false; // a check box: ticked stores 1, cleared 0
    int checkBit = 0;      // a check box over this bit of an integer field: ticked sets it, cleared clears it
    GridCellEditor editor = GridCellEditor::Default;
    int maxLength = 0;     // a text editor: the most characters taken; 0: no limit
    QString mask;          // a text editor: the regular expression the whole text must match
    // An image combo: the cell shows the description and picture of the item of its value.
    // A combo offers the descriptions and stores the chosen one.
    QList<TcxImageComboBoxItem> comboItems;
    bool comboEditable = false;  // a combo also takes a text none of its items has
    const TImageList* comboImages = nullptr;
    GridLookupProperties lookup;  // a look-up column
    GridButtonProperties button;  // a button column
    int pictureHeight = 48; // a picture: the height it is scaled into, in pixels
    int band = -1;          // the band whose header stands over it; -1: none
};

struct GridSummaryItem {
    QString fieldName; // of the column the summary stands under
    GridSummaryKind kind = GridSummaryKind::Sum;
    QString format;
};

// A grid's table view over a dataset: columns, grouping, footer and group summaries, and
// a filter. A grouped column is shown in the group rows, not among the columns.
class TGridTableView {
public:
    TDataSet* dataSet = nullptr;
    QList<GridColumn> columns;
    QList<GridSummaryItem> footerSummaries;
    QList<GridSummaryItem> groupSummaries;
    bool showGroupFooters = true;
    std::function<bool(int record)> filter; // the view's filter; empty passes every record
    QStringList bands;  // band captions, each over the columns naming it

    QList<int> VisibleColumns() const;  // visible and not grouped, left to right
    QList<int> GroupedColumns() const;  // by group index, outermost first
    bool IsGrouped() const { return !GroupedColumns().isEmpty(); }
    int RecordCount() const;            // records of the dataset
    // The records that pass the filter in the view's order: grouped views keep them
    // ordered by the grouping columns (Turkish order for texts), otherwise as fetched.
    QList<int> ViewRecords() const;
    TField* BoundField(const GridColumn& column) const;
    QVariant Value(int record, const GridColumn& column) const;
};

enum class PivotArea { Filter, Row, Column, Data };

struct PivotField {
    QString fieldName;
    QString caption;
    PivotArea area = PivotArea::Filter;
    int areaIndex = 0;
    QString displayFormat;  // a data field's sums
    bool visible = true;    // a hidden field takes no place in its area
    Qt::SortOrder sortOrder = Qt::AscendingOrder;  // of a row or column field's values
    QStringList hiddenValues;  // the value texts the field's filter leaves out, in any area
    int width = 0;             // pixels of its view columns; 0: as fitted
};

// The order grids and pivots sort values in: nulls first, texts in Turkish order.
int CompareGridValues(const QVariant& a, const QVariant& b);

// A pivot grid over a dataset; its summary dataset has one row per distinct pair of
// row and column values, with the data fields summed.
class TPivotGrid {
public:
    struct SummaryData {
        QList<ColumnInfo> fields;
        QList<QVariantList> rows;
    };

    TDataSet* dataSet = nullptr;
    QList<PivotField> fields;

    // Field names of an area by position, hidden fields left out; a position no field holds
    // gives an empty name.
    QStringList AreaFields(PivotArea area) const;
    // The data set's records that the fields' value filters let through.
    QList<int> FilteredRecords() const;
    // A data field that is not a number is counted, not summed.
    static bool Counts(const TField& field);
    // The text a value is filtered by.
    static QString ValueText(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }
    SummaryData SummaryDataSet() const;
};

} // namespace zd
