/*
 * Checks the pivot grid by comparing its whole visible text with tables worked out by hand. Four
 * stock records feed a query, Make puts a grid with a known set of fields over it, and Lines turns
 * the grid into one string per row, so a single comparison covers headers, sums, totals and order.
 * The tests then collapse, filter, sort, move fields, drill down, store the layout or export, and
 * read the lines again. After a change made behind the grid's back, such as new data or an
 * expansion set in the summary, LayoutChanged must be called before reading.
 */
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/pivotgrid.h"
#include "testsupport/programfolderfixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace zd;

namespace {

// Stock quantities per group, stock and warehouse on a fresh SQLite file.
class PivotGridTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        conn.Settings().driver = DbDriver::SQLite;
        conn.Settings().database = pathInProgramFolder(QStringLiteral("pivot.db"));
        // The quantities add up to 19: stock A has 10 + 5, B has 3 and C has 1, so group G1 holds
        // 18 and Ğ2 holds 1. The Turkish initials Ç and Ğ test the sort order, and the warehouses
        // without a record for a stock test empty cells.
        conn.Execute(QStringLiteral(
            "Create Table Q(STOKID INTEGER, GRUP NVARCHAR(10), STOKKODU NVARCHAR(10), DEPOADI NVARCHAR(20), DEPO REAL);"
            "Insert Into Q Values(1, 'G1', 'A', 'MERKEZ', 10);"
            "Insert Into Q Values(1, 'G1', 'A', 'ARAÇ 1', 5);"
            "Insert Into Q Values(2, 'G1', 'B', 'ARAÇ 1', 3);"
            "Insert Into Q Values(3, 'Ğ2', 'C', 'ÇARŞI', 1);"));
        query = std::make_unique<TQuery>(&conn);
        query->SetSQLText(QStringLiteral("Select * from Q"));
        query->Open();
    }
    void TearDown() override
    {
        // Torn down from the user to the used: the grid reads the query, and the query works on
        // the connection.
        grid.reset();
        query.reset();
        conn.Close();
        ProgramFolderTest::TearDown();
    }
    // Rows STOKKODU (GRUP first when asked), columns DEPOADI, data DEPO; STOKID hidden.
    void Make(bool grouped)
    {
        // A new grid replaces the former one, so a second call in the same test starts without
        // earlier filters, sorts or collapsed values.
        grid = std::make_unique<TcxPivotGrid>();
        if (grouped)
            grid->AddField("GRUP", "Grup", PivotArea::Row);
        grid->AddField("STOKKODU", "Stok Kodu", PivotArea::Row);
        grid->AddField("DEPOADI", "Depo", PivotArea::Column);
        // AddField returns a reference to the new field, which lets the format be set in place.
        // With "0.#" a whole sum reads 5 and not 5.0.
        grid->AddField("DEPO", "Miktar", PivotArea::Data).displayFormat = "0.#";
        // Known to the grid but given no place in the rows, so its values can still serve as a
        // filter.
        grid->AddField("STOKID", "Stok", PivotArea::Row).visible = false;
        // Without the header areas the first line holds the column values, which keeps the
        // expected tables short.
        for (PivotArea area : {PivotArea::Row, PivotArea::Column, PivotArea::Data})
            grid->SetShowHeaders(area, false);
        grid->SetDataSet(query.get());
    }
    // One string per grid row, header rows included, with the cells joined by bars. An empty cell
    // stays visible as two bars in a row: "A|5||10|15" says that A has nothing in ÇARŞI.
    QStringList Lines() const
    {
        QStringList lines;
        for (int r = 0; r < grid->RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->ColumnCount(); ++c)
                cells << grid->Text(r, c);
            lines << cells.join("|");
        }
        return lines;
    }

    Connection conn;
    std::unique_ptr<TQuery> query;
    std::unique_ptr<TcxPivotGrid> grid;
};

TEST_F(PivotGridTest, CellsRowAndColumnTotalsAndTheGrandTotalInTurkishOrder)
{
    Make(false);
    EXPECT_EQ(Lines(), QStringList({"|ARAÇ 1|ÇARŞI|MERKEZ|Genel Toplam", "A|5||10|15", "B|3|||3", "C||1||1",
                                    "Genel Toplam|8|1|10|19"}));
    const TPivotSummary& s = grid->Summary();
    // The arguments are the row values, the column values and the number of the data field. An
    // empty list stands for the total over that side: A over all warehouses is 5 + 10 = 15, and
    // ARAÇ 1 over all stocks is 5 + 3 = 8.
    EXPECT_EQ(s.Value({"A"}, {}, 0).toDouble(), 15);
    EXPECT_EQ(s.Value({}, {"ARAÇ 1"}, 0).toDouble(), 8);
    EXPECT_EQ(s.Value({}, {}, 0).toDouble(), 19);
    // A pair without records gives null and not 0, which is why its cell is empty.
    EXPECT_TRUE(s.Value({"C"}, {"MERKEZ"}, 0).isNull());
}

TEST_F(PivotGridTest, ACollapsedOuterValueShowsItsSumsOnOneRow)
{
    Make(true);
    // The first two cells are the row fields. "- " marks an open outer value, which is written on
    // the first of its lines and left blank on the others; its total follows on a line of its own.
    const QStringList expanded{"||ARAÇ 1|ÇARŞI|MERKEZ|Genel Toplam", "- G1|A|5||10|15", "|B|3|||3", "G1 Toplam||8||10|18",
                               "- Ğ2|C||1||1", "Ğ2 Toplam|||1||1", "Genel Toplam||8|1|10|19"};
    EXPECT_EQ(Lines(), expanded);
    // The first row below the headers is G1. Collapsing it folds the lines of A, B and the total
    // into one "+ G1" line that carries the total's sums, 8 and 10, making 18.
    ASSERT_TRUE(grid->ToggleCell(grid->HeaderRowCount(), 0));
    EXPECT_EQ(Lines(), QStringList({"||ARAÇ 1|ÇARŞI|MERKEZ|Genel Toplam", "+ G1||8||10|18", "- Ğ2|C||1||1",
                                    "Ğ2 Toplam|||1||1", "Genel Toplam||8|1|10|19"}));
    // One row down and one column in lies stock B, which has nothing below it to fold, so the call
    // reports false and changes nothing.
    EXPECT_FALSE(grid->ToggleCell(grid->HeaderRowCount() + 1, 1));  // an innermost value
    ASSERT_TRUE(grid->ToggleCell(grid->HeaderRowCount(), 0));
    EXPECT_EQ(Lines(), expanded);

    grid->FullCollapse();
    EXPECT_EQ(Lines(), QStringList({"||ARAÇ 1|ÇARŞI|MERKEZ|Genel Toplam", "+ G1||8||10|18", "+ Ğ2|||1||1",
                                    "Genel Toplam||8|1|10|19"}));
    // Comparing with the very first table shows that collapsing loses neither lines nor order.
    grid->FullExpand();
    EXPECT_EQ(Lines(), expanded);
}

TEST_F(PivotGridTest, ColumnValuesCollapseAndHeadersShowPerArea)
{
    grid = std::make_unique<TcxPivotGrid>();
    grid->AddField("DEPOADI", "Depo", PivotArea::Row);
    grid->AddField("GRUP", "Grup", PivotArea::Column);
    grid->AddField("STOKKODU", "Stok Kodu", PivotArea::Column);
    grid->AddField("DEPO", "Miktar", PivotArea::Data);
    grid->SetShowHeaders(PivotArea::Data, false);
    grid->SetDataSet(query.get());
    EXPECT_EQ(Lines().mid(0, 3), QStringList({"Depo|Grup / Stok Kodu|||||", "|- G1||G1 Toplam|- Ğ2|Ğ2 Toplam|Genel Toplam",
                                              "|A|B||C||"}));
    // Row 1 is the line of groups and column 1 the first one after the row field, so this hits G1.
    // Its three columns become one, and ARAÇ 1 shows 5 + 3 = 8 there.
    ASSERT_TRUE(grid->ToggleCell(1, 1));
    EXPECT_EQ(Lines(), QStringList({"Depo|Grup / Stok Kodu|||", "|+ G1|- Ğ2|Ğ2 Toplam|Genel Toplam", "||C||",
                                    "ARAÇ 1|8|||8", "ÇARŞI||1|1|1", "MERKEZ|10|||10", "Genel Toplam|18|1|1|19"}));
    grid->SetShowHeaders(PivotArea::Row, false);
    grid->SetShowHeaders(PivotArea::Column, false);
    EXPECT_EQ(Lines().first(), "|+ G1|- Ğ2|Ğ2 Toplam|Genel Toplam");
    // Data captions take a line of their own below the column values, so they appear at index 2.
    grid->SetShowHeaders(PivotArea::Data, true);
    EXPECT_EQ(Lines()[2], "|Miktar|Miktar|Miktar|Miktar");
}

TEST_F(PivotGridTest, HiddenFieldsTakeNoPlaceAndAnEmptyDatasetShowsOnlyTheGrandTotal)
{
    Make(false);
    // STOKID was added to the rows as well, but a field that is not visible is left out of the
    // area's list.
    EXPECT_EQ(grid->Pivot().AreaFields(PivotArea::Row), QStringList({"STOKKODU"}));
    conn.Execute("Delete From Q");
    query->Close();
    query->Open();
    // The query was read again behind the grid, so the grid is told to rebuild from the now empty
    // data.
    grid->LayoutChanged();
    // Without records there are no row or column values; the two grand total captions remain and
    // their common cell is empty.
    EXPECT_EQ(Lines(), QStringList({"|Genel Toplam", "Genel Toplam|"}));
}

// Each switch takes away exactly its part of the sums and gives it back.
TEST_F(PivotGridTest, TotalSwitchesHideAndShowTheirRowsAndColumns)
{
    Make(true);
    const QStringList all = Lines();
    struct Case {
        const char* name;
        // The lambdas reach the grid through the fixture's member, so they act on the grid that
        // Make created above.
        std::function<void(bool)> set;
        QStringList off;
    };
    const Case cases[] = {
        {"row totals", [&](bool on) { grid->SetShowTotals(PivotArea::Row, on); },
         {"||ARAÇ 1|ÇARŞI|MERKEZ|Genel Toplam", "- G1|A|5||10|15", "|B|3|||3", "- Ğ2|C||1||1", "Genel Toplam||8|1|10|19"}},
        {"row grand total", [&](bool on) { grid->SetShowGrandTotals(PivotArea::Row, on); },
         {"||ARAÇ 1|ÇARŞI|MERKEZ|Genel Toplam", "- G1|A|5||10|15", "|B|3|||3", "G1 Toplam||8||10|18", "- Ğ2|C||1||1",
          "Ğ2 Toplam|||1||1"}},
        {"column grand total", [&](bool on) { grid->SetShowGrandTotals(PivotArea::Column, on); },
         {"||ARAÇ 1|ÇARŞI|MERKEZ", "- G1|A|5||10", "|B|3||", "G1 Toplam||8||10", "- Ğ2|C||1|", "Ğ2 Toplam|||1|",
          "Genel Toplam||8|1|10"}},
    };
    // Each switch is turned back on before the next one is tried. The comparison with the full
    // table shows that nothing stays hidden, and it keeps the cases independent.
    for (const Case& c : cases) {
        c.set(false);
        EXPECT_EQ(Lines(), c.off) << c.name;
        c.set(true);
        EXPECT_EQ(Lines(), all) << c.name;
    }
    // column totals: the groups move to the columns
    grid = std::make_unique<TcxPivotGrid>();
    grid->AddField("DEPOADI", "Depo", PivotArea::Row);
    grid->AddField("GRUP", "Grup", PivotArea::Column);
    grid->AddField("STOKKODU", "Stok Kodu", PivotArea::Column);
    grid->AddField("DEPO", "Miktar", PivotArea::Data);
    for (PivotArea area : {PivotArea::Row, PivotArea::Column, PivotArea::Data})
        grid->SetShowHeaders(area, false);
    grid->SetDataSet(query.get());
    EXPECT_EQ(Lines().first(), "|- G1||G1 Toplam|- Ğ2|Ğ2 Toplam|Genel Toplam");
    // The totals of G1 and Ğ2 lose their columns while A, B, C and the grand total stay, so the
    // last line reads 15, 3, 1 and 19.
    grid->SetShowTotals(PivotArea::Column, false);
    EXPECT_EQ(Lines().first(), "|- G1||- Ğ2|Genel Toplam");
    EXPECT_EQ(Lines().last(), "Genel Toplam|15|3|1|19");
}

TEST_F(PivotGridTest, FieldsMoveBetweenAreasAndAlongOneFromTheHeaderAreas)
{
    Make(true);
    // A field the grid does not know is refused with false.
    EXPECT_FALSE(grid->MoveField("YOK", PivotArea::Row));
    // STOKKODU before GRUP in the rows
    ASSERT_TRUE(grid->MoveField("stokkodu", PivotArea::Row, 0));
    // The call used small letters, so field names are matched without regard to case. Position 0
    // puts the field in front of GRUP.
    EXPECT_EQ(grid->Pivot().AreaFields(PivotArea::Row), QStringList({"STOKKODU", "GRUP"}));
    // GRUP to the columns, before the warehouses
    ASSERT_TRUE(grid->MoveField("GRUP", PivotArea::Column, 0));
    EXPECT_EQ(grid->Pivot().AreaFields(PivotArea::Row), QStringList({"STOKKODU"}));
    EXPECT_EQ(grid->Pivot().AreaFields(PivotArea::Column), QStringList({"GRUP", "DEPOADI"}));
    // Under G1 come ARAÇ 1 with 8, MERKEZ with 10 and the total 18; under Ğ2 come ÇARŞI with 1 and
    // the total 1; the grand total 19 ends the line.
    EXPECT_EQ(Lines().last(), "Genel Toplam|8|10|18|1|1|19");

    // a field dropped on another header area, as a drag leaves the lists
    QListWidget* columns = grid->HeaderArea(PivotArea::Column);
    QListWidget* filter = grid->HeaderArea(PivotArea::Filter);
    ASSERT_EQ(columns->count(), 2);
    // Moving the item by hand leaves both lists as a finished drag would. The posted events are
    // then run so that the grid can take the new arrangement over before its fields are read.
    filter->addItem(columns->takeItem(0));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->Pivot().AreaFields(PivotArea::Column), QStringList({"DEPOADI"}));
    EXPECT_EQ(grid->Pivot().AreaFields(PivotArea::Filter), QStringList({"GRUP"}));
    // In the filter area GRUP no longer splits the columns, so the plain table of stocks and
    // warehouses is back.
    EXPECT_EQ(Lines(), QStringList({"|ARAÇ 1|ÇARŞI|MERKEZ|Genel Toplam", "A|5||10|15", "B|3|||3", "C||1||1",
                                    "Genel Toplam|8|1|10|19"}));
    EXPECT_EQ(grid->HeaderArea(PivotArea::Filter)->item(0)->data(Qt::UserRole).toString(), QStringLiteral("GRUP"));
}

TEST_F(PivotGridTest, ValueFiltersSortsAndCountsOfTexts)
{
    Make(false);
    EXPECT_EQ(grid->FieldValues("DEPOADI"), QStringList({"ARAÇ 1", "ÇARŞI", "MERKEZ"}));
    // Stock B has its one record in ARAÇ 1, so its line vanishes with that column. A keeps 10 and
    // C keeps 1, which makes 11.
    grid->SetHiddenValues("DEPOADI", {"ARAÇ 1"});
    EXPECT_EQ(Lines(), QStringList({"|ÇARŞI|MERKEZ|Genel Toplam", "A||10|10", "C|1||1", "Genel Toplam|1|10|11"}));
    // the print's cross-tab sees the same records
    double printed = 0;
    // The quantity is the last value of each summary row, and adding them up must give the same 11
    // as the grid.
    for (const QVariantList& row : grid->Pivot().SummaryDataSet().rows)
        printed += row.last().toDouble();
    EXPECT_DOUBLE_EQ(printed, 11);
    // a filter on a field of no area still filters
    grid->SetHiddenValues("DEPOADI", {});
    // The hidden value is given as text although STOKID is an integer. It removes stock C and with
    // it the ÇARŞI column, leaving 8 + 10 = 18.
    grid->SetHiddenValues("STOKID", {"3"});
    EXPECT_EQ(Lines().last(), "Genel Toplam|8|10|18");
    grid->SetHiddenValues("STOKID", {});

    grid->SetSortOrder("STOKKODU", Qt::DescendingOrder);
    grid->SetSortOrder("DEPOADI", Qt::DescendingOrder);
    // Descending order reverses the values, but the grand totals stay last.
    EXPECT_EQ(Lines(), QStringList({"|MERKEZ|ÇARŞI|ARAÇ 1|Genel Toplam", "C||1||1", "B|||3|3", "A|10||5|15",
                                    "Genel Toplam|10|1|8|19"}));
    // a text in the data area is counted
    grid->MoveField("DEPO", PivotArea::Filter);
    // GRUP holds texts, which cannot be summed, so the cells count records: A has two, B and C one
    // each, four in total.
    grid->AddField("GRUP", "Grup", PivotArea::Data);
    grid->SetSortOrder("STOKKODU", Qt::AscendingOrder);
    grid->SetSortOrder("DEPOADI", Qt::AscendingOrder);
    EXPECT_EQ(Lines(), QStringList({"|ARAÇ 1|ÇARŞI|MERKEZ|Genel Toplam", "A|1||1|2", "B|1|||1", "C||1||1",
                                    "Genel Toplam|2|1|1|4"}));
}

TEST_F(PivotGridTest, TheDrillDownOfACellHoldsExactlyItsRecords)
{
    Make(true);
    // Row numbers include the header lines, so the first line of data starts at this count.
    // Columns 0 and 1 hold the row fields, which makes column 2 the first warehouse.
    const int header = grid->HeaderRowCount();
    // row "- G1 | A", column "ARAÇ 1"
    const auto cell = grid->CreateDrillDownDataSet(header, 2);
    ASSERT_EQ(cell->RecordCount(), 1);
    EXPECT_EQ(cell->FieldByName("STOKKODU").AsString(), QStringLiteral("A"));
    EXPECT_EQ(cell->FieldByName("DEPOADI").AsString(), QStringLiteral("ARAÇ 1"));
    EXPECT_DOUBLE_EQ(cell->FieldByName("DEPO").AsFloat(), 5);
    // G1's total under every warehouse: three records
    const auto total = grid->CreateDrillDownDataSet(header + 2, grid->ColumnCount() - 1);
    // Two lines below A comes the total of G1, and the last column covers all warehouses, so the
    // records with 10, 5 and 3 are returned. They keep the query's full set of fields, including
    // those the pivot does not show.
    EXPECT_EQ(total->RecordCount(), 3);
    EXPECT_EQ(total->FieldCount(), query->FieldCount());
    EXPECT_TRUE(total->ReadOnly());
    // the grand total cell: all four; the corner: none
    EXPECT_EQ(grid->CreateDrillDownDataSet(grid->RowCount() - 1, grid->ColumnCount() - 1)->RecordCount(), 4);
    EXPECT_EQ(grid->CreateDrillDownDataSet(0, 0)->RecordCount(), 0);
}

TEST_F(PivotGridTest, TheLayoutStreamRestoresAreasOrderSortWidthsSwitchesAndExpansion)
{
    Make(true);
    grid->MoveField("GRUP", PivotArea::Column, 0);
    grid->SetSortOrder("STOKKODU", Qt::DescendingOrder);
    grid->SetHiddenValues("DEPOADI", {"ÇARŞI"});
    grid->SetShowGrandTotals(PivotArea::Column, false);
    grid->SetShowHeaders(PivotArea::Filter, false);
    // The expansion is set in the summary itself and not by ToggleCell, so LayoutChanged has to
    // follow before the lines are read.
    grid->Summary().SetExpanded(PivotArea::Column, {"G1"}, false);
    grid->LayoutChanged();
    grid->FieldByName("STOKKODU")->width = 77;
    const QStringList shown = Lines();
    QBuffer stored;
    stored.open(QIODevice::WriteOnly);
    grid->StoreLayout(stored);

    Make(false);
    // If the fresh grid already looked like the stored one, the equality after restoring would
    // prove nothing.
    ASSERT_NE(Lines(), shown);
    QBuffer reading(&stored.buffer());
    reading.open(QIODevice::ReadOnly);
    ASSERT_TRUE(grid->RestoreLayout(reading));
    EXPECT_EQ(Lines(), shown);
    EXPECT_FALSE(grid->ShowGrandTotals(PivotArea::Column));
    EXPECT_FALSE(grid->ShowHeaders(PivotArea::Filter));
    EXPECT_EQ(grid->FieldByName("STOKKODU")->width, 77);
    EXPECT_EQ(grid->FieldByName("STOKKODU")->sortOrder, Qt::DescendingOrder);

    // a layout naming a field the query lacks restores the rest
    QByteArray text = stored.buffer();
    // The quotes belong to the search text so that a whole name in the stored text is replaced and
    // not a part of a longer one.
    text.replace("\"STOKKODU\"", "\"ESKIKOD\"");
    QBuffer other(&text);
    other.open(QIODevice::ReadOnly);
    ASSERT_TRUE(grid->RestoreLayout(other));
    EXPECT_EQ(grid->FieldByName("ESKIKOD"), nullptr);
    // STOKKODU was the one field in the rows, so leaving out the unknown name empties that area,
    // while the columns are restored in their stored order.
    EXPECT_EQ(grid->Pivot().AreaFields(PivotArea::Row), QStringList());
    EXPECT_EQ(grid->Pivot().AreaFields(PivotArea::Column), QStringList({"GRUP", "DEPOADI"}));
    QByteArray junk("{\"format\": \"baska\"}");
    QBuffer wrong(&junk);
    wrong.open(QIODevice::ReadOnly);
    // Well-formed JSON is not enough: a stream that names another format is refused.
    EXPECT_FALSE(grid->RestoreLayout(wrong));
}

TEST_F(PivotGridTest, TheSpreadsheetExportHoldsEveryCellExpandedAndOpensInLibreOffice)
{
    Make(true);
    grid->FullCollapse();
    const QStringList collapsed = Lines();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pivot.xls"));
    QString error;
    ASSERT_TRUE(grid->ExportToFile(GridExportKind::Excel, file, &error)) << error.toStdString();
    // The export writes the groups expanded, yet the grid on screen must stay as collapsed as it
    // was.
    EXPECT_EQ(Lines(), collapsed);
    const QString text = QString::fromUtf8(grid->ExportBytes(GridExportKind::Html));
    // The group total has a line of its own only when the group is open, so its caption proves
    // that the export expanded it.
    EXPECT_TRUE(text.contains(QStringLiteral("G1 Toplam")));
    QProcess soffice;
    // LibreOffice gets a profile inside the temporary directory, so an instance already running
    // under the user's own profile does not interfere with the conversion.
    soffice.start(QStringLiteral("soffice"), {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                              QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"),
                                              dir.path(), file,
                                              QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("lo"))});
    // Where the program cannot be started the test is skipped, not failed; the checks above have
    // already run by then.
    if (!soffice.waitForStarted(10000))
        GTEST_SKIP() << "LibreOffice yok";
    ASSERT_TRUE(soffice.waitForFinished(120000));
    QFile csv(dir.filePath(QStringLiteral("pivot.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    EXPECT_EQ(lines, QStringList({",,ARAÇ 1,ÇARŞI,MERKEZ,Genel Toplam", "- G1,A,5,,10,15", ",B,3,,,3", "G1 Toplam,,8,,10,18",
                                  "- Ğ2,C,,1,,1", "Ğ2 Toplam,,,1,,1", "Genel Toplam,,8,1,10,19"}));
}

}  // namespace
