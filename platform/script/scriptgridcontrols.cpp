// Script classes of the grid: its table view, columns, data controller, summaries and
// records, shaped as the suite's scripts name them.
#include "platform/script/scriptuicontrols.h"
#include "platform/script/scriptuimembers.h"

#include "platform/ui/cxgrid.h"
#include "platform/ui/gridrows.h"

#include <QTreeView>

namespace zd {

namespace {

// Gives scripts access to a TcxGrid through small wrapper objects that hold the grid and at most
// one index. The class name passed at creation decides which of the members registered in
// RegisterView a wrapper offers. Scripts walk from wrapper to wrapper, for example from the view
// to its data controller and on to the summary, and the getters read the grid at that moment
// instead of keeping copies. In the other direction, ConnectGrid turns the grid's signals into
// script events, fired under the same part name that GridViewObject uses for the view.
const QString kViewPart = QStringLiteral("View");

// A piece of a grid: the view and its option, data and summary objects, a column (by its
// index in the view) or a record (by its row in the dataset). The view is the grid's one
// part with events.
class GridPart : public ScriptControlPart {
public:
    // The index is stored unchecked. It stays -1 for parts that concern the view as a whole, so
    // only record, column and data binding wrappers may use members that read it.
    GridPart(const char* className, TcxGrid* grid, int index = -1)
        : ScriptControlPart(ClassNamed(className), grid, kViewPart, index) {}
    TcxGrid& Grid() const { return As<TcxGrid>(); }
    TGridTableView& View() const { return Grid().View(); }
    GridColumn& Column() const;
};

// Builds a new wrapper on each call, so reading Columns[0] twice gives two objects over the same
// column. Nothing may be kept in the wrapper itself.
ScriptValue Part(const char* className, TcxGrid& grid, int index = -1)
{
    return ObjectValue(std::make_shared<GridPart>(className, &grid, index));
}

// A negative record means that no record is focused and becomes an empty value, which the event
// handlers must expect.
ScriptValue RecordValue(TcxGrid& grid, int record)
{
    return record < 0 ? ScriptValue() : Part("TcxCustomGridRecord", grid, record);
}

// The check runs on the 64-bit number before it is narrowed: 4294967296 cast first would turn into
// 0 and pass for a valid row.
int CheckedRecord(const TcxGrid& grid, qint64 record)
{
    if (record < 0 || record >= grid.View().RecordCount())
        OutOfRange(QStringLiteral("Kayıt"), record);
    return static_cast<int>(record);
}

int CheckedColumn(const TcxGrid& grid, qint64 column)
{
    if (column < 0 || column >= grid.View().columns.size())
        OutOfRange(QStringLiteral("Sütun"), column);
    return static_cast<int>(column);
}

// The index is checked again on each use, because a script can keep the wrapper while the view's
// columns change.
GridColumn& GridPart::Column() const
{
    return View().columns[CheckedColumn(Grid(), Index())];
}

// Both indices are checked while the arguments are evaluated, an order the language leaves open,
// so when both are out of range either one may be the one reported.
ScriptValue CellValue(TcxGrid& grid, qint64 record, qint64 column)
{
    const TGridTableView& view = grid.View();
    return ScriptValue::FromVariant(view.Value(CheckedRecord(grid, record), view.columns[CheckedColumn(grid, column)]));
}

// A grouped column keeps its place among the grouping columns; -1 takes it out.
void SetGroupIndex(TcxGrid& grid, int column, int position)
{
    // Taken out first, so that the position counts among the other grouping columns and the column
    // is not listed twice.
    grid.UngroupColumn(column);
    if (position < 0)
        return;
    QList<int> order = grid.View().GroupedColumns();
    // A position past the end is cut to the end. With columns 4 and 2 grouped, putting column 7 at
    // 1 gives 4, 7, 2, and putting it at 9 gives 4, 2, 7.
    order.insert(std::min<qsizetype>(position, order.size()), column);
    // Renumbers the whole order from 0, so group indices stay without gaps or duplicates after the
    // insertion.
    for (int i = 0; i < order.size(); ++i)
        grid.View().columns[order[i]].groupIndex = i;
    grid.LayoutChanged();
}

// Expands or collapses the top-level groups, or every group.
void SetGroupsExpanded(TcxGrid& grid, bool expanded, bool recurse)
{
    if (recurse) {
        expanded ? grid.ExpandAll() : grid.CollapseAll();
        return;
    }
    // Only rows directly under the model's root are touched, so nested groups keep their own
    // expanded state and show it again when their parent opens.
    const QAbstractItemModel& model = grid.Model();
    for (int row = 0; row < model.rowCount(); ++row)
        grid.Site()->setExpanded(model.index(row, 0), expanded);
}

void RegisterView()
{
    // The record is the wrapper's own index, so Values takes just the column here, while the data
    // controller's Values takes record and column.
    MembersOf<GridPart>("TcxCustomGridRecord")
        .Property("RecordIndex", "Integer", [](GridPart& p) { return ScriptValue(p.Index()); })
        .Indexed("Values", "Variant", 1,
                 [](GridPart& p, const ScriptArgList& i) { return CellValue(p.Grid(), p.Index(), i[0].ToInt()); });

    MembersOf<GridPart>("TcxGridItemDBDataBinding")
        .Property("FieldName", "String", [](GridPart& p) { return ScriptValue(p.Column().fieldName); });

    MembersOf<GridPart>("TcxGridDBColumn")
        .Property("Index", "Integer", [](GridPart& p) { return ScriptValue(p.Index()); })
        .Property("Caption", "String", [](GridPart& p) { return ScriptValue(p.Column().caption); },
                  [](GridPart& p, const ScriptValue& v) {
                      // The column setters write a plain field, which tells the grid nothing by
                      // itself; the LayoutChanged call after it passes the change on.
                      p.Column().caption = v.ToString();
                      p.Grid().LayoutChanged();
                  })
        .Property("Visible", "Boolean", [](GridPart& p) { return ScriptValue(p.Column().visible); },
                  [](GridPart& p, const ScriptValue& v) {
                      p.Column().visible = v.ToBool();
                      p.Grid().LayoutChanged();
                  })
        .Property("Width", "Integer", [](GridPart& p) { return ScriptValue(p.Column().width); },
                  [](GridPart& p, const ScriptValue& v) {
                      // Negative widths become 0, so -20 is stored as 0.
                      p.Column().width = std::max(0, v.ToInt32());
                      p.Grid().LayoutChanged();
                  })
        .Property("GroupIndex", "Integer", [](GridPart& p) { return ScriptValue(p.Column().groupIndex); },
                  [](GridPart& p, const ScriptValue& v) {
                      // SetGroupIndex uses the column number to index the list without a check of
                      // its own, so it has to be checked here.
                      SetGroupIndex(p.Grid(), CheckedColumn(p.Grid(), p.Index()), v.ToInt32());
                  })
        .Property("DataBinding", "TcxGridItemDBDataBinding",
                  [](GridPart& p) { return Part("TcxGridItemDBDataBinding", p.Grid(), p.Index()); })
        .Method("procedure ApplyBestFit", [](GridPart& p, ScriptArgList&) {
            p.Grid().BestFit(CheckedColumn(p.Grid(), p.Index()));
            return ScriptValue();
        });

    MembersOf<GridPart>("TcxDataSummary")
        .Indexed("FooterSummaryValues", "Variant", 1, [](GridPart& p, const ScriptArgList& i) {
            const QList<GridSummaryItem>& items = p.View().footerSummaries;
            const qint64 index = i[0].ToInt();
            if (index < 0 || index >= items.size())
                OutOfRange(QStringLiteral("Özet"), index);
            // Computed anew on each read over the records of the model's root, so the value covers
            // the whole grid and not a single group.
            return ScriptValue::FromVariant(
                GridSummaryValue(p.View(), items[static_cast<int>(index)], p.Grid().Model().Root().records));
        });

    MembersOf<GridPart>("TcxGridDataController")
        .Property("RecordCount", "Integer", [](GridPart& p) { return ScriptValue(p.View().RecordCount()); })
        .Property("FocusedRecordIndex", "Integer", [](GridPart& p) { return ScriptValue(p.Grid().FocusedRecord()); },
                  [](GridPart& p, const ScriptValue& v) {
                      TcxGrid& grid = p.Grid();
                      // The record number is turned into a model index because grouping makes a
                      // record's place in the tree differ from its row in the dataset. A value of
                      // -1 is out of range, so scripts can't clear the focus this way.
                      grid.Site()->setCurrentIndex(grid.Model().IndexOfRecord(CheckedRecord(grid, v.ToInt())));
                  })
        .Indexed("Values", "Variant", 2,
                 [](GridPart& p, const ScriptArgList& i) { return CellValue(p.Grid(), i[0].ToInt(), i[1].ToInt()); })
        .Property("Summary", "TcxDataSummary", [](GridPart& p) { return Part("TcxDataSummary", p.Grid()); });

    MembersOf<GridPart>("TcxGridViewData")
        .Method("procedure Expand(ARecurse: Boolean)", [](GridPart& p, ScriptArgList& a) {
            SetGroupsExpanded(p.Grid(), true, a[0].ToBool());
            return ScriptValue();
        })
        .Method("procedure Collapse(ARecurse: Boolean)", [](GridPart& p, ScriptArgList& a) {
            SetGroupsExpanded(p.Grid(), false, a[0].ToBool());
            return ScriptValue();
        });

    MembersOf<GridPart>("TcxGridTableOptionsView")
        .Property("Footer", "Boolean", [](GridPart& p) { return ScriptValue(p.Grid().ShowFooter()); },
                  [](GridPart& p, const ScriptValue& v) { p.Grid().SetShowFooter(v.ToBool()); })
        .Property("GroupByBox", "Boolean", [](GridPart& p) { return ScriptValue(p.Grid().ShowGroupBox()); },
                  [](GridPart& p, const ScriptValue& v) { p.Grid().SetShowGroupBox(v.ToBool()); })
        .Property("ColumnAutoWidth", "Boolean", [](GridPart& p) { return ScriptValue(p.Grid().ColumnAutoWidth()); },
                  [](GridPart& p, const ScriptValue& v) { p.Grid().SetColumnAutoWidth(v.ToBool()); });

    MembersOf<GridPart>("TcxGridDBTableView")
        .Property("ColumnCount", "Integer", [](GridPart& p) { return ScriptValue(static_cast<int>(p.View().columns.size())); })
        .Indexed("Columns", "TcxGridDBColumn", 1,
                 [](GridPart& p, const ScriptArgList& i) {
                     return Part("TcxGridDBColumn", p.Grid(), CheckedColumn(p.Grid(), i[0].ToInt()));
                 })
        .Method("function GetColumnByFieldName(AFieldName: String): TcxGridDBColumn",
                [](GridPart& p, ScriptArgList& a) {
                    // An unknown field name gives an empty value instead of an error, so a script
                    // can test the result.
                    const int column = p.Grid().ColumnIndex(a[0].ToString());
                    return column < 0 ? ScriptValue() : Part("TcxGridDBColumn", p.Grid(), column);
                })
        .Property("DataController", "TcxGridDataController", [](GridPart& p) { return Part("TcxGridDataController", p.Grid()); })
        .Property("ViewData", "TcxGridViewData", [](GridPart& p) { return Part("TcxGridViewData", p.Grid()); })
        .Property("OptionsView", "TcxGridTableOptionsView", [](GridPart& p) { return Part("TcxGridTableOptionsView", p.Grid()); })
        .Method("procedure ApplyBestFit", [](GridPart& p, ScriptArgList&) {
            p.Grid().BestFit(-1);
            return ScriptValue();
        })
        .Event("OnDblClick", "Sender: TObject")
        .Event("OnFocusedRecordChanged", "Sender: TObject; APrevFocusedRecord, AFocusedRecord: TcxCustomGridRecord; "
                                         "ANewItemRecordFocusingChanged: Boolean");
}

void ConnectGrid(QWidget* widget)
{
    auto* grid = static_cast<TcxGrid*>(widget);
    // The signal carries only the new record, so the last one is remembered here. It is shared
    // because the lambda's captures are const, and it starts from the record focused at connection
    // time.
    auto previous = std::make_shared<int>(grid->FocusedRecord());
    QObject::connect(grid, &TcxGrid::FocusedRecordChanged, grid, [grid, previous](int record) {
        // Updated before the event fires: if the handler moves the focus itself, the nested signal
        // already finds the right previous record. Moving from 3 to 5 and then to 8 reports 3, 5
        // and then 5, 8.
        const int before = std::exchange(*previous, record);
        ScriptControls::FirePart(grid, kViewPart, QStringLiteral("OnFocusedRecordChanged"), ObjectValue(GridViewObject(grid)),
                                 {RecordValue(*grid, before), RecordValue(*grid, record), ScriptValue(false)});
    });
    QObject::connect(grid, &TcxGrid::RecordDoubleClicked, grid, [grid](int) {
        ScriptControls::FirePart(grid, kViewPart, QStringLiteral("OnDblClick"), ObjectValue(GridViewObject(grid)));
    });
}

} // namespace

// Both the view properties and the event senders get the view here, under the name that FirePart
// also receives; the lambda supplies the object when ScriptControls needs one.
std::shared_ptr<ScriptObject> GridViewObject(TcxGrid* grid)
{
    return ScriptControls::Part(grid, kViewPart, [grid] { return std::make_shared<GridPart>("TcxGridDBTableView", grid); });
}

void RegisterGridScriptClasses()
{
    RegisterView();
    // The grid has a single view, so FocusedView and ActiveView share one getter.
    const auto view = [](TcxGrid& grid) { return ObjectValue(GridViewObject(&grid)); };
    ControlClass<TcxGrid>("TcxGrid", "TControl", &ConnectGrid)
        .Property("FocusedView", "TcxGridDBTableView", view)
        .Property("ActiveView", "TcxGridDBTableView", view);
}

} // namespace zd
