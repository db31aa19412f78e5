/*
 * Checks editing in a TcxGrid and in the rows of a TcxVerticalGrid, both over the SALES query.
 * SetUp reopens the query with a key field and an update table, then builds a grid with three
 * editable columns. The tests open real editors, commit them through the item delegate or a key
 * press, and read the outcome from the table or the data set. Lookup and image combo rows are
 * checked for the text they show as well as for the value they store.
 */
#include "gridfixture.h"

#include "platform/ui/calcedit.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// The SALES rows in an editable grid: the amount in the calculator entry, the day in a
// calendar box, the city as typed text.
class GridColumnEditingTest : public SalesGridTest {
protected:
    void SetUp() override
    {
        SalesGridTest::SetUp();
        query->Close();
        // The key field and table name are set while the query is closed; edits are then written
        // to SALES by ID.
        query->SetKeyFields(QStringLiteral("ID"));
        query->SetUpdateTableName(QStringLiteral("SALES"));
        query->Open();
        grid = std::make_unique<TcxGrid>();
        grid->AddColumn(QStringLiteral("CITY"), QStringLiteral("Şehir")).editor = GridCellEditor::Text;
        grid->AddColumn(QStringLiteral("AMOUNT"), QStringLiteral("Tutar")).editor = GridCellEditor::Calc;
        grid->AddColumn(QStringLiteral("DAY"), QStringLiteral("Gün")).editor = GridCellEditor::Date;
        grid->SetEditable(true);
        grid->SetDataSet(query.get());
        grid->show();
    }
    void TearDown() override
    {
        grid.reset();
        SalesGridTest::TearDown();
    }
    // Takes a record index from 0 and a section. No column is hidden or grouped, so the sections
    // are 0 for CITY, 1 for AMOUNT and 2 for DAY.
    QModelIndex Cell(int record, int column) const { return grid->Model().IndexOfRecord(record).siblingAtColumn(column); }
    bool Editable(int record, int column) const { return grid->Model().flags(Cell(record, column)) & Qt::ItemIsEditable; }
    // Makes the cell current, starts editing and returns the widget the view placed there, or null
    // when no editor opened. Callers check for null before using it.
    QWidget* OpenEditor(int record, int column)
    {
        grid->Site()->setCurrentIndex(Cell(record, column));
        grid->Site()->edit(Cell(record, column));
        return grid->Site()->indexWidget(Cell(record, column));
    }
    // Takes the first value of the first row, so the statement must return at least one row.
    QVariant Stored(const QString& sql) { return conn.Fetch(sql).rows.front().value(0); }

    std::unique_ptr<TcxGrid> grid;
};

}  // namespace

TEST_F(GridColumnEditingTest, CalculatorAndDateCellsStoreWhatTheyWorkOut)
{
    auto* calc = dynamic_cast<TcxCalcEdit*>(OpenEditor(1, 1));
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->text(), QStringLiteral("99,25"));
    calc->setText(QStringLiteral("10*3"));
    // Calls the delegate directly, so storing the value is tested without depending on keys or
    // focus. The text 10*3 must arrive as 30.
    grid->Site()->itemDelegate()->setModelData(calc, &grid->Model(), Cell(1, 1));
    EXPECT_DOUBLE_EQ(Stored("Select AMOUNT from SALES Where ID = 2").toDouble(), 30);
    calc->setText(QStringLiteral("otuz"));
    // The word cannot be worked out as a number, so the stored 30 has to stay.
    grid->Site()->itemDelegate()->setModelData(calc, &grid->Model(), Cell(1, 1));
    EXPECT_DOUBLE_EQ(Stored("Select AMOUNT from SALES Where ID = 2").toDouble(), 30);
    grid->Site()->closePersistentEditor(Cell(1, 1));

    auto* date = dynamic_cast<QDateEdit*>(OpenEditor(1, 2));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->date(), QDate(2024, 1, 6));
    date->setDate(QDate(2024, 2, 29));
    grid->Site()->itemDelegate()->setModelData(date, &grid->Model(), Cell(1, 2));
    // The column keeps a time as well; a date picked in the editor is stored with midnight.
    EXPECT_EQ(Stored("Select DAY from SALES Where ID = 2").toString(), QStringLiteral("2024-02-29 00:00:00"));
}

TEST_F(GridColumnEditingTest, TextAndCalculatorCellsWithAHandlerCarryItsButton)
{
    QList<int> clicked;
    for (int column : {0, 1}) {
        SCOPED_TRACE(column);
        auto* plain = qobject_cast<QLineEdit*>(OpenEditor(1, column));
        ASSERT_NE(plain, nullptr);
        EXPECT_TRUE(plain->actions().isEmpty());
        grid->Site()->closePersistentEditor(Cell(1, column));
        // The handler is set after the first editor was closed, so the button is expected only in
        // the editor opened next, on record 2. Each of the two columns adds that record once.
        grid->View().columns[column].button.onClick = [&](int record) { clicked << record; };
        auto* edit = qobject_cast<QLineEdit*>(OpenEditor(2, column));
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(edit->actions().size(), 1);
        edit->actions().first()->trigger();
        grid->Site()->closePersistentEditor(Cell(2, column));
    }
    EXPECT_EQ(clicked, (QList<int>{2, 2}));
}

TEST_F(GridColumnEditingTest, ColumnsFollowWhatTheFocusedRowAllows)
{
    // The second argument allows editing and the third allows focus. A cell is editable only with
    // both: taking away either one clears the flag.
    grid->SetColumnEditing(QStringLiteral("AMOUNT"), false, true);
    EXPECT_FALSE(Editable(0, 1));
    EXPECT_TRUE(Editable(0, 0));
    // A column that takes no focus is passed over by Enter's move.
    grid->SetColumnEditing(QStringLiteral("AMOUNT"), true, false);
    EXPECT_FALSE(Editable(0, 1));
    grid->Site()->setCurrentIndex(Cell(0, 0));
    ASSERT_TRUE(grid->MoveToNextCell());
    // From CITY in 0 the move skips AMOUNT in 1 and lands on DAY in 2.
    EXPECT_EQ(grid->Site()->currentIndex().column(), 2);
    grid->SetColumnEditing(QStringLiteral("AMOUNT"), true, true);
    EXPECT_TRUE(Editable(0, 1));

    // An editor left open in a column that may no longer be edited stores nothing.
    ASSERT_NE(OpenEditor(2, 1), nullptr);
    // Withdrawing the permission must also remove the open editor, and the amount of ID 3 stays
    // 10.
    grid->SetColumnEditing(QStringLiteral("AMOUNT"), false, false);
    EXPECT_EQ(grid->Site()->indexWidget(Cell(2, 1)), nullptr);
    EXPECT_DOUBLE_EQ(Stored("Select AMOUNT from SALES Where ID = 3").toDouble(), 10);
    // A field without a column must be passed over quietly.
    grid->SetColumnEditing(QStringLiteral("NOSUCH"), false, false);
}

TEST_F(GridColumnEditingTest, LookupRowsShowTheListTextOfTheirKey)
{
    // Declared before the rows that refer to it, so it is destroyed after them.
    TQuery cities(&conn);
    cities.SetSQLText(QStringLiteral("Select ID, CITY From SALES Order By ID"));
    cities.Open();
    TcxVerticalGrid rows;
    rows.SetDataSet(query.get());
    TcxEditorRow* city = rows.AddRow(QStringLiteral("qtyRow"), QStringLiteral("Kasa"));
    city->SetFieldName(QStringLiteral("QTY"));
    city->SetLookup(&cities, QStringLiteral("ID"), QStringLiteral("CITY"));
    EXPECT_EQ(city->Kind(), TcxEditorRow::Lookup);
    // QTY serves as the key here: the first record has 3, and ID 3 in the list is "izmir". Record
    // 4 has 2 and record 5 has 5, both Ankara; record 3 has 7, which no ID matches, so its text is
    // empty.
    EXPECT_EQ(city->DisplayText(), QStringLiteral("izmir"));
    query->SetRecNo(4);
    EXPECT_EQ(city->DisplayText(), QStringLiteral("Ankara"));
    query->SetRecNo(5);
    EXPECT_EQ(city->DisplayText(), QStringLiteral("Ankara"));
    query->SetRecNo(3);
    EXPECT_EQ(city->DisplayText(), QString());

    rows.show();
    const int shown = 0;
    const QModelIndex cell = rows.View()->model()->index(shown, 1);
    rows.View()->setCurrentIndex(cell);
    rows.View()->edit(cell);
    auto* combo = rows.View()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 5);
    // The current record still holds the unmatched key 7, so no entry is selected.
    EXPECT_EQ(combo->currentIndex(), -1);
    // The first entry has ID 1, so 1 is what goes into QTY and İzmir is what the row then shows.
    combo->setCurrentIndex(0);
    rows.View()->itemDelegate()->setModelData(combo, rows.View()->model(), cell);
    EXPECT_EQ(city->Value().toInt(), 1);
    EXPECT_EQ(city->DisplayText(), QStringLiteral("İzmir"));
}

TEST_F(GridColumnEditingTest, ImageComboRowsShowTheDescriptionOfTheirValueAndStoreTheChosenOne)
{
    TcxVerticalGrid rows;
    rows.SetDataSet(query.get());
    TcxEditorRow* kind = rows.AddRow(QStringLiteral("qtyRow"), QStringLiteral("Ödeme Şekli"));
    kind->SetFieldName(QStringLiteral("QTY"));
    kind->SetImageComboItems({{QStringLiteral("Nakit"), 0, -1}, {QStringLiteral("Kredi Kartı"), 1, -1}});
    EXPECT_EQ(kind->Kind(), TcxEditorRow::ImageCombo);
    // The first record holds 3, which is not among the items, so it is given a listed value first.
    query->Edit();
    query->FieldByName(QStringLiteral("QTY")).SetValue(1);
    query->Post();
    EXPECT_EQ(kind->DisplayText(), QStringLiteral("Kredi Kartı"));

    rows.show();
    const QModelIndex cell = rows.View()->model()->index(0, 1);
    rows.View()->setCurrentIndex(cell);
    rows.View()->edit(cell);
    auto* combo = rows.View()->findChild<TcxImageComboBox*>();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->ItemCount(), 2);
    EXPECT_EQ(combo->currentIndex(), 1);
    // Choosing the first entry must store its value 0 in the field, not its description.
    combo->setCurrentIndex(0);
    rows.View()->itemDelegate()->setModelData(combo, rows.View()->model(), cell);
    EXPECT_EQ(query->FieldByName(QStringLiteral("QTY")).AsInteger(), 0);
    EXPECT_EQ(kind->DisplayText(), QStringLiteral("Nakit"));
}

TEST_F(GridColumnEditingTest, AnEditorsKeysReachTheHookFirstAndOnlyOnce)
{
    QList<std::tuple<int, int, QString>> seen;
    // Returning true keeps the key from the editor, which happens for the text "no"; otherwise the
    // key goes on to its usual work.
    grid->CellKeyDown = [&](int column, int key, const QString& text) {
        seen.append({column, key, text});
        return text == QStringLiteral("no");
    };
    auto* edit = dynamic_cast<QLineEdit*>(OpenEditor(0, 0));
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("no"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Lets whatever the key press queued run, so the checks see the final state: the editor is
    // still open and the table unchanged.
    QCoreApplication::processEvents();
    EXPECT_NE(grid->Site()->indexWidget(Cell(0, 0)), nullptr);
    EXPECT_EQ(Stored("Select CITY from SALES Where ID = 1").toString(), QStringLiteral("İzmir"));
    edit->setText(QStringLiteral("Van"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Stored("Select CITY from SALES Where ID = 1").toString(), QStringLiteral("Van"));
    // Two key presses, two calls: neither the swallowed key nor the one passed on reaches the hook
    // a second time.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], std::make_tuple(0, int(Qt::Key_Return), QStringLiteral("no")));
}
