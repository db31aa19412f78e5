/*
 * Runs a TcxGrid over the SALES query of the base fixture and checks what it shows and stores:
 * summaries, grouping, filters, layouts, exports, focus and editing. SetUp hands the grid a raw
 * pointer to the query; the tests then change the grid, its view or the data set and read the
 * result from the model, a written file or, through conn, the table itself. The expected numbers
 * rest on five rows which in ID order have the amounts 1250.50, 99.25, 10, empty and 2000 and the
 * quantities 3, 1, 7, 2 and 5. The last test calls LikeMatches without a grid.
 */
#include "gridfixture.h"

#include "platform/ui/cxgrid.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/gridlayout.h"
#include "platform/ui/gridrows.h"
#include "platform/text/codepage.h"

#include <QFile>
#include <QSettings>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class GridTest : public SalesGridTest {
protected:
    void SetUp() override
    {
        SalesGridTest::SetUp();
        grid = std::make_unique<TcxGrid>();
        grid->SetDataSet(query.get());
    }
    void TearDown() override
    {
        // The grid was given the raw query pointer, so it has to go before the base class takes
        // the query down.
        grid.reset();
        SalesGridTest::TearDown();
    }
    // Walks the flattened tree and writes each group row as its text plus its record count, for
    // example "CITY : Ankara x2". Whatever column is grouped appears here, not only the city;
    // record and footer nodes are skipped by their kind.
    QStringList CityGroups()
    {
        QStringList texts;
        for (const GridNode* node : FlattenGridTree(grid->Model().Root()))
            if (node->kind == GridNode::Group)
                texts << GroupRowText(grid->View(), *node) + QStringLiteral(" x") + QString::number(node->records.size());
        return texts;
    }

    std::unique_ptr<TcxGrid> grid;
};

TEST_F(GridTest, SummariesOfEveryKindUseTheDisplayFormatter)
{
    struct Case {
        const char* field;
        GridSummaryKind kind;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"AMOUNT", GridSummaryKind::Sum, "", "3.359,75"},
        {"AMOUNT", GridSummaryKind::Average, "", "839,94"},  // the empty amount is not counted
        {"AMOUNT", GridSummaryKind::Min, "", "10,00"},
        {"AMOUNT", GridSummaryKind::Max, ",0.00 TL", "2.000,00 TL"},
        {"QTY", GridSummaryKind::Sum, "", "18"},
        {"QTY", GridSummaryKind::Count, "", "5"},
        {"QTY", GridSummaryKind::Average, "", "3,60"},
        {"CITY", GridSummaryKind::Min, "", "Ankara"},
        {"CITY", GridSummaryKind::Max, "", "İzmir"},  // Turkish order: Ç before İ, not after it
        {"DAY", GridSummaryKind::Min, "dd.mm.yyyy", "31.12.2023"},
    };
    for (const Case& c : cases) {
        // Setting a summary replaces the one the field had, so each case reads its own result. The
        // four amounts add up to 3359.75, and 3359.75 / 4 = 839.9375 is shown as 839,94; the
        // quantities give 18 / 5 = 3,60.
        grid->SetFooterSummary(QString::fromLatin1(c.field), c.kind, QString::fromUtf8(c.format));
        EXPECT_EQ(grid->FooterText(QString::fromLatin1(c.field)), QString::fromUtf8(c.expected)) << c.field << int(c.kind);
    }
    // The last QTY case left an average in the footer; None has to take it away again.
    grid->SetFooterSummary(QStringLiteral("QTY"), GridSummaryKind::None);
    EXPECT_TRUE(grid->FooterText(QStringLiteral("QTY")).isEmpty());
}

TEST_F(GridTest, GroupingOrdersGroupsTurkishAndClosesThemWithFooters)
{
    // A group summary makes each group end in a footer node. Without one the last child of a group
    // is a record, which the focus test relies on.
    grid->View().groupSummaries << GridSummaryItem{QStringLiteral("AMOUNT"), GridSummaryKind::Sum, QString()};
    grid->GroupByColumn(grid->ColumnIndex(QStringLiteral("CITY")));
    // "İzmir" and "izmir" are one group: Turkish case is ignored.
    EXPECT_EQ(CityGroups(), (QStringList{"CITY : Ankara x2", "CITY : Çorum x1", "CITY : İzmir x2"}));
    const GridNode& ankara = *grid->Model().Root().children.front();
    // Two records and the footer. The footer text checked below is their sum, 99.25 + 2000 =
    // 2099.25.
    ASSERT_EQ(ankara.children.size(), 3u);
    EXPECT_EQ(ankara.children.back()->kind, GridNode::GroupFooter);
    // Sections() holds view column indexes in the order shown, so the position of a column in that
    // list is its model column.
    const int amount = grid->Model().Sections().indexOf(grid->ColumnIndex(QStringLiteral("AMOUNT")));
    EXPECT_EQ(grid->Model().data(grid->Model().IndexOfNode(ankara.children.back().get(), amount)).toString(),
              QStringLiteral("2.099,25"));
    // A grouped column is shown by its group rows and gives up its section, hence the -1.
    EXPECT_EQ(grid->Model().Sections().indexOf(grid->ColumnIndex(QStringLiteral("CITY"))), -1);

    grid->GroupByColumn(grid->ColumnIndex(QStringLiteral("KIND")));
    EXPECT_EQ(grid->View().GroupedColumns().size(), 2);
    // KIND was the second grouping level. With CITY gone it moves up to level 0, and the records
    // fall into A (IDs 1, 4 and 5) and B (IDs 2 and 3).
    grid->UngroupColumn(grid->ColumnIndex(QStringLiteral("CITY")));
    EXPECT_EQ(grid->View().columns[grid->ColumnIndex(QStringLiteral("KIND"))].groupIndex, 0);
    EXPECT_EQ(CityGroups(), (QStringList{"KIND : A x3", "KIND : B x2"}));
}

TEST_F(GridTest, FilterConditionsAndFindText)
{
    struct Case {
        QList<GridFilterCondition> conditions;
        bool orJoin;
        int rows;
    };
    // Counts are out of five rows. NotEqual 10 leaves four, because the row with the empty amount
    // counts as different. In the last case KIND B or QTY of at least 5 takes IDs 2, 3 and 5; ID 3
    // meets both conditions and is counted once.
    const QList<Case> cases = {
        {{{"CITY", GridFilterOperator::Equal, QStringLiteral("İZMİR")}}, false, 2},
        {{{"CITY", GridFilterOperator::Like, QStringLiteral("%ank%")}}, false, 2},
        {{{"CITY", GridFilterOperator::NotLike, QStringLiteral("_zmir")}}, false, 3},
        {{{"AMOUNT", GridFilterOperator::Greater, QStringLiteral("100")}}, false, 2},
        {{{"AMOUNT", GridFilterOperator::IsNull, QVariant()}}, false, 1},
        {{{"AMOUNT", GridFilterOperator::NotEqual, 10}}, false, 4},
        {{{"DAY", GridFilterOperator::Less, QStringLiteral("2024-01-06")}}, false, 2},
        {{{"KIND", GridFilterOperator::Equal, QStringLiteral("A")}, {"QTY", GridFilterOperator::GreaterEqual, 3}}, false, 2},
        {{{"KIND", GridFilterOperator::Equal, QStringLiteral("B")}, {"QTY", GridFilterOperator::GreaterEqual, 5}}, true, 3},
    };
    for (int i = 0; i < cases.size(); ++i) {
        grid->Filter().conditions = cases[i].conditions;
        grid->Filter().orJoin = cases[i].orJoin;
        grid->Filter().active = true;
        // Filter() is edited in place and ApplyFilter makes the rows follow it. The condition list
        // is replaced whole, so nothing of the previous case is carried over.
        grid->ApplyFilter();
        EXPECT_EQ(grid->Model().rowCount(), cases[i].rows) << "case " << i;
    }
    grid->Filter().active = false;
    // The conditions of the last case are still stored. Were they still active, only ID 3 would
    // pass both them and the find text, so a count of two shows that they are off.
    grid->SetFindText(QStringLiteral("İZMİR"));
    EXPECT_EQ(grid->Model().rowCount(), 2);
    grid->SetFindText(QStringLiteral("1.250,50"));  // as the cell shows it
    EXPECT_EQ(grid->Model().rowCount(), 1);
    grid->SetFindText(QString());
    EXPECT_EQ(grid->Model().rowCount(), 5);
}

// The filter keeps the folded cells between searches; an edited row, a refetch and a
// changed display pattern are read anew.
TEST_F(GridTest, RepeatedSearchesReadTheCellsAsTheyAreShownNow)
{
    // Filters by one Like pattern on one field and returns the rows left. The assignment drops the
    // condition of the call before, so patterns never add up.
    const auto rowsLike = [&](const char* field, const char* pattern) {
        grid->Filter().conditions = {{QString::fromLatin1(field), GridFilterOperator::Like, QString::fromUtf8(pattern)}};
        grid->Filter().active = true;
        grid->ApplyFilter();
        return grid->Model().rowCount();
    };
    EXPECT_EQ(rowsLike("CITY", "%izmir%"), 2);
    // RecNo counts from 1, so this is ID 2, one of the two Ankara rows. After the post three
    // cities begin with "izmi" and one Ankara is left.
    query->SetRecNo(2);
    query->Edit();
    query->FieldByName(QStringLiteral("CITY")).SetValue(QStringLiteral("İZMİT"));
    query->Post();
    EXPECT_EQ(rowsLike("CITY", "%izmi%"), 3);
    EXPECT_EQ(rowsLike("CITY", "%ankara%"), 1);

    EXPECT_EQ(rowsLike("AMOUNT", "1.250,50"), 1);
    // Patterns are compared with the shown text. Without the thousands separator the cell reads
    // 1250,50, so the pattern that matched a moment ago must find nothing.
    query->FieldByName(QStringLiteral("AMOUNT")).SetDisplayFormat(QStringLiteral("#0.#0"));
    EXPECT_EQ(rowsLike("AMOUNT", "1.250,50"), 0);
    EXPECT_EQ(rowsLike("AMOUNT", "1250,50"), 1);
    // The format of the column goes before that of the field: the separator is back and three
    // decimals turn the cell into 1.250,500.
    grid->View().columns[grid->ColumnIndex(QStringLiteral("AMOUNT"))].displayFormat = QStringLiteral("#,#0.000");
    EXPECT_EQ(rowsLike("AMOUNT", "1.250,500"), 1);
    EXPECT_EQ(rowsLike("AMOUNT", ""), 0) << "the empty cell is null, not empty text";

    // This statement goes straight to the table, past the data set, so Refresh is needed before
    // the grid can see it. Then IDs 4 and 5 are the Ankara rows.
    conn.Execute(QStringLiteral("Update SALES Set CITY = 'Ankara' Where ID = 4"));
    query->Refresh();
    EXPECT_EQ(rowsLike("CITY", "%ankara%"), 2);

    grid->Filter().active = false;
    // The row edited above is still found after the refresh, because Post had stored it in the
    // table.
    grid->SetFindText(QStringLiteral("izmit"));
    EXPECT_EQ(grid->Model().rowCount(), 1);
}

TEST_F(GridTest, LayoutRoundTripKeepsColumnsGroupingSummariesAndFilter)
{
    TGridTableView& view = grid->View();
    // Moving a column shifts the indexes of others, so each later access looks its column up by
    // field name again instead of keeping a number.
    view.columns.move(grid->ColumnIndex(QStringLiteral("AMOUNT")), 0);
    view.columns[grid->ColumnIndex(QStringLiteral("ID"))].visible = false;
    view.columns[grid->ColumnIndex(QStringLiteral("CITY"))].width = 222;
    grid->GroupByColumn(grid->ColumnIndex(QStringLiteral("KIND")));
    grid->SetFooterSummary(QStringLiteral("AMOUNT"), GridSummaryKind::Sum, QStringLiteral("#,#0.#0"));
    view.groupSummaries << GridSummaryItem{QStringLiteral("QTY"), GridSummaryKind::Count, QString()};
    grid->Filter().conditions = {{QStringLiteral("QTY"), GridFilterOperator::Greater, 1}};
    grid->Filter().active = true;
    grid->SetColumnAutoWidth(true);
    {
        // QSettings writes its pending changes when it is destroyed, so the block ends before the
        // file is opened again for reading.
        QSettings settings(pathInProgramFolder(QStringLiteral("layout.ini")), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("GRID/Form/miniGrid"));
        grid->StoreLayout(settings);
    }
    TcxGrid restored;
    restored.SetDataSet(query.get());
    QSettings settings(pathInProgramFolder(QStringLiteral("layout.ini")), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("GRID/Form/miniGrid"));
    // The restoring grid knows only the data set and this settings group, so whatever differs from
    // the defaults below must have come from the file.
    ASSERT_TRUE(restored.RestoreLayout(settings));
    EXPECT_EQ(restored.View().columns.first().fieldName, QStringLiteral("AMOUNT"));
    EXPECT_FALSE(restored.View().columns[restored.ColumnIndex(QStringLiteral("ID"))].visible);
    EXPECT_EQ(restored.View().columns[restored.ColumnIndex(QStringLiteral("CITY"))].width, 222);
    EXPECT_EQ(restored.View().columns[restored.ColumnIndex(QStringLiteral("KIND"))].groupIndex, 0);
    // The full sum is 3359.75. The restored filter QTY greater than 1 drops ID 2 with its 99.25,
    // which leaves 3260.50.
    EXPECT_EQ(restored.FooterText(QStringLiteral("AMOUNT")), QStringLiteral("3.260,50"));  // filter applied: QTY 1 left out
    EXPECT_EQ(restored.View().groupSummaries.size(), 1);
    EXPECT_TRUE(restored.Filter().active);
    EXPECT_TRUE(restored.ColumnAutoWidth());

    // Groups nest in QSettings: without endGroup the next name would be looked up below miniGrid.
    settings.endGroup();
    settings.beginGroup(QStringLiteral("GRID/Form/otherGrid"));
    TcxGrid untouched;
    untouched.SetDataSet(query.get());
    // Nothing was stored under this group, so RestoreLayout returns false and leaves the columns
    // in their first order, beginning with ID.
    EXPECT_FALSE(untouched.RestoreLayout(settings));
    EXPECT_EQ(untouched.View().columns.first().fieldName, QStringLiteral("ID"));
}

// Every cell text of a parsed export, in order.
QStringList ExportedTexts(GridExportKind kind, const QByteArray& bytes)
{
    QStringList texts;
    if (kind == GridExportKind::Text) {
        // trimmed() strips tabs as well as spaces, so empty cells at either end of a line are
        // lost. The caller therefore drops empty texts from both lists for this kind.
        for (const QString& line : DecodeText(bytes, CodePage::Cp1254).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            texts << line.trimmed().split(QLatin1Char('\t'));
        return texts;
    }
    if (kind == GridExportKind::Html) {
        QString html = QString::fromUtf8(bytes);
        html.remove(0, html.indexOf(QStringLiteral("<table>")));
        // 8 is the length of the closing table tag, which has to stay in for the reader while all
        // text after it goes.
        html.remove(html.indexOf(QStringLiteral("</table>")) + 8, html.size());
        // A br tag that is never closed is not well-formed XML and would stop the reader with an
        // error.
        html.replace(QStringLiteral("<br>"), QString());
        QXmlStreamReader xml(html);
        // readElementText moves on to the end tag of the cell, so the loop continues with the next
        // element. Heading and data cells come out in document order.
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && (xml.name() == u"td" || xml.name() == u"th"))
                texts << xml.readElementText();
        return texts;
    }
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Cell texts are element contents, whereas the headings of the Xml export are taken from
        // the Caption attribute of its Column elements. Child elements are allowed for here,
        // because readElementText by default reports one as an error.
        if ((kind == GridExportKind::Excel && xml.name() == u"Data")
            || (kind == GridExportKind::Xml && (xml.name() == u"Cell" || xml.name() == u"Group")))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.name() == u"Column")
            texts << xml.attributes().value(QStringLiteral("Caption")).toString();
    }
    return texts;
}

TEST_F(GridTest, ExportsReadBackWithEveryRowAndOwnerOnlyFiles)
{
    // With ID and DAY hidden and CITY grouped, three columns remain, so each exported record gives
    // three texts: KIND, AMOUNT under its new caption, and QTY.
    grid->View().columns[grid->ColumnIndex(QStringLiteral("ID"))].visible = false;
    grid->View().columns[grid->ColumnIndex(QStringLiteral("DAY"))].visible = false;
    grid->View().columns[grid->ColumnIndex(QStringLiteral("AMOUNT"))].caption = QStringLiteral("Tutar");
    grid->View().groupSummaries << GridSummaryItem{QStringLiteral("QTY"), GridSummaryKind::Sum, QString()};
    grid->SetFooterSummary(QStringLiteral("AMOUNT"), GridSummaryKind::Sum);
    grid->GroupByColumn(grid->ColumnIndex(QStringLiteral("CITY")));
    grid->CollapseAll();  // exports expand every group all the same

    struct Case {
        GridExportKind kind;
        const char* file;
    };
    for (const Case& c : {Case{GridExportKind::Excel, "out.xls"}, Case{GridExportKind::Xml, "out.xml"},
                          Case{GridExportKind::Text, "out.txt"}, Case{GridExportKind::Html, "out.html"}}) {
        const QString path = pathInProgramFolder(QString::fromLatin1(c.file));
        ASSERT_TRUE(grid->ExportToFile(c.kind, path)) << c.file;
        // The mask picks the read and write bits of the group and of others; a single one left set
        // fails the case.
        EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), 0) << c.file;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QStringList texts = ExportedTexts(c.kind, bytes);
        // numbers as the cells show them; the workbook keeps the values
        const bool values = c.kind == GridExportKind::Excel;
        const QString a99 = values ? "99.25" : "99,25", a2000 = values ? "2000" : "2.000,00";
        const QString a1250 = values ? "1250.5" : "1.250,50", a10 = values ? "10" : "10,00";
        // After the headings each city has its group row, its records in ID order and a footer
        // with the sum of QTY: 1 + 5 = 6 for Ankara, 3 + 7 = 10 for İzmir. The last three texts
        // are the footer of the grid.
        QStringList wanted = {"KIND", "Tutar", "QTY",
                              "CITY : Ankara", "B", a99, "1", "A", a2000, "5", "", "", "6",
                              "CITY : Çorum", "A", "", "2", "", "", "2",
                              "CITY : İzmir", "A", a1250, "3", "B", a10, "7", "", "", "10",
                              "", "3.359,75", ""};
        if (c.kind == GridExportKind::Text)
            wanted.removeAll(QString());
        QStringList got = texts;
        if (c.kind == GridExportKind::Text)
            got.removeAll(QString());
        EXPECT_EQ(got, wanted) << c.file;
    }
}

TEST_F(GridTest, FocusFollowsTheDataSetBothWays)
{
    grid->GroupByColumn(grid->ColumnIndex(QStringLiteral("CITY")));
    // RecNo counts from 1 and FocusedRecord from 0, so record 4 is reported as 3.
    query->SetRecNo(4);  // Çorum
    EXPECT_EQ(grid->FocusedRecord(), 3);
    const GridNode& izmir = *grid->Model().Root().children.back();
    // No group summary is set in this test, so the last child is a record, ID 3, and not a footer.
    grid->Site()->setCurrentIndex(grid->Model().IndexOfNode(izmir.children.back().get()));
    EXPECT_EQ(query->FieldByName(QStringLiteral("ID")).AsInteger(), 3);
    grid->Site()->setCurrentIndex(grid->Model().IndexOfNode(&izmir));  // a group row leaves the record
    EXPECT_EQ(query->FieldByName(QStringLiteral("ID")).AsInteger(), 3);
}

// Leaving a scope of disabled controls that changed values only keeps the rows the view laid
// out and their selection, and shows the new values; one that changed the rows, or a
// grouped view, builds them anew.
TEST_F(GridTest, NewValuesInTheSameRowsKeepTheLaidOutRows)
{
    const struct {
        const char* name;
        bool grouped;
        bool addRow;
        bool kept;
    } cases[] = {{"values", false, false, true}, {"a new row", false, true, false}, {"grouped", true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        query->Refresh();
        grid->ClearGrouping();
        if (c.grouped)
            grid->GroupByColumn(grid->ColumnIndex(QStringLiteral("KIND")));
        query->SetRecNo(2);
        // The address of the root node stands for the whole tree: building the rows anew gives
        // another root, while new values alone leave this one in place.
        const GridNode* before = &grid->Model().Root();
        // Selects the fourth record while the focus is on the second, so a kept selection cannot
        // be mistaken for the focused row.
        grid->Site()->selectionModel()->select(grid->Model().IndexOfRecord(3),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        {
            // The guard has to be destroyed before the checks, because the grid catches up with
            // the data set when the scope is left.
            ControlsGuard guard(*query);
            for (int row = 1; row <= query->RecordCount(); ++row) {
                query->SetRecNo(row);
                // Each row gets a number of its own, so the text checked below also proves the
                // right row: the second one becomes 100 + 2 = 102.
                query->FieldByName(QStringLiteral("QTY")).WriteBuffer(100 + row);
            }
            if (c.addRow) {
                query->Append();
                query->FieldByName(QStringLiteral("ID")).SetValue(6);
                query->Post();
            }
            // The loop and Append moved the current record. Going back to 2 makes the expected
            // focus, index 1, the same in all three cases.
            query->SetRecNo(2);
        }
        EXPECT_EQ(&grid->Model().Root() == before, c.kept);
        EXPECT_EQ(grid->Site()->selectionModel()->isSelected(grid->Model().IndexOfRecord(3)), c.kept);
        EXPECT_EQ(grid->FocusedRecord(), 1);
        // Grouping by KIND takes a section away, so the position of QTY is looked up again for
        // each case.
        const int qty = int(grid->Model().Sections().indexOf(grid->ColumnIndex(QStringLiteral("QTY"))));
        const QModelIndex shown = grid->Model().IndexOfRecord(1);
        EXPECT_EQ(grid->Model().data(shown.siblingAtColumn(qty), Qt::DisplayRole).toString(), QStringLiteral("102"));
    }
}

TEST_F(GridTest, EditableCellsWriteThroughTheDataSet)
{
    // Without grouping, model row 1 is the second record, ID 2.
    const QModelIndex cell = grid->Model().index(1, grid->Model().Sections().indexOf(grid->ColumnIndex(QStringLiteral("QTY"))));
    EXPECT_FALSE(grid->Model().flags(cell) & Qt::ItemIsEditable);
    grid->SetEditable(true);
    ASSERT_TRUE(grid->Model().flags(cell) & Qt::ItemIsEditable);
    // On an existing row setData also posts, so the new value is read from the table and not from
    // the data set.
    ASSERT_TRUE(grid->Model().setData(cell, 42));
    EXPECT_EQ(conn.Fetch(QStringLiteral("Select QTY from SALES Where ID = 2")).rows.front().value(0).toInt(), 42);
}

// A new row takes its cells without being posted; it is posted when the grid leaves it, and
// a post its check refuses keeps the grid on the row.
TEST_F(GridTest, ANewRowIsPostedWhenTheGridLeavesIt)
{
    grid->SetEditable(true);
    bool refuse = true;
    // refuse is captured by reference, so the test can lift the refusal later without a new
    // handler. The text thrown here is the one LastError must return.
    query->BeforePost = [&](zd::TDataSet&) {
        if (refuse)
            throw std::runtime_error("Şehir eksik");
    };
    ASSERT_TRUE(query->Append());
    const int row = query->RecNo() - 1;
    // Builds the index at the moment of use, so none is held while rows are inserted and posted.
    const auto cell = [&](int r, const char* field) {
        return grid->Model().index(r, grid->Model().Sections().indexOf(grid->ColumnIndex(QString::fromLatin1(field))));
    };
    // Unlike on an existing row, the value stays in the inserted record: the state is still
    // dsInsert and the table still has five rows.
    ASSERT_TRUE(grid->Model().setData(cell(row, "QTY"), 9));
    EXPECT_EQ(query->State(), zd::dsInsert);
    EXPECT_EQ(conn.Fetch(QStringLiteral("Select Count(*) from SALES")).rows.front().value(0).toInt(), 5);

    // Leaving the row tries to post it. The handler throws, so both the data set and the current
    // index must be back on the new row.
    grid->Site()->setCurrentIndex(cell(0, "QTY"));
    EXPECT_EQ(query->State(), zd::dsInsert) << "refused: the row stays in edit";
    EXPECT_EQ(query->RecNo() - 1, row);
    EXPECT_EQ(grid->Model().LastError(), QStringLiteral("Şehir eksik"));
    EXPECT_EQ(grid->Site()->currentIndex().row(), cell(row, "QTY").row());

    refuse = false;
    // The refused row still takes values. The last check finds it by this city and reads the 9
    // entered before the refusal, so nothing was lost.
    ASSERT_TRUE(grid->Model().setData(cell(row, "CITY"), QStringLiteral("Muş")));
    grid->Site()->setCurrentIndex(cell(0, "QTY"));
    EXPECT_EQ(query->State(), zd::dsBrowse);
    EXPECT_EQ(conn.Fetch(QStringLiteral("Select QTY from SALES Where CITY = 'Muş'")).rows.front().value(0).toInt(), 9);
}

} // namespace

TEST(LikeMatchesTest, EveryPatternShapeIgnoringTurkishCase)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    // The percent sign stands for any run of characters, even an empty one, the underscore for
    // exactly one, and a backslash makes the next character literal, so the last pattern needs a
    // text ending in "0%". A pattern must cover the whole text: "izmi" does not match "İzmir".
    // Dotted and dotless i stay different letters when case is ignored, which is why "işik%"
    // fails, and a dot is an ordinary character.
    const Case cases[] = {
        {"Işık Lambası", "%ışık lamba%", true}, {"Işık Lambası", "ışık%", true},   {"Işık Lambası", "%ASI", true},
        {"Işık Lambası", "işik%", false},       {"İzmir", "izmir", true},          {"İzmir", "izmi", false},
        {"Kart 10", "%k_rt 1%", true},          {"Kart 10", "k%0", true},          {"Kart 10", "%", true},
        {"", "%", true},                        {"", "%%", true},                  {"a.b", "%.%", true},
        {"ab", "%.%", false},                   {"100%", "%0\\%", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zd::LikeMatches(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.matches)
            << c.text << " / " << c.pattern;
}
