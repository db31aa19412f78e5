/*
 * Drives the vertical grid against the records of the shared fixture, and the calculator editor on
 * its own. Most tests build a grid, bind it to the query or add unbound rows, change something
 * through the model, the delegate or the dataset, and then read the result from the row, the model
 * or the placed widgets. Two tests guard how little work a change may cause: one compares widget
 * pointers before and after a post, the other counts paint events. In the model used throughout,
 * column 0 holds captions and column 1 values.
 */
#include "gridfixture.h"

#include "platform/ui/calcedit.h"
#include "platform/ui/verticalgrid.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <QTableView>
#include <functional>
#include <gtest/gtest.h>

using namespace zd;

namespace {

using VerticalGridTest = SalesGridTest;

TEST_F(VerticalGridTest, BoundRowsShowAndEditTheCurrentRecord)
{
    TcxVerticalGrid grid;
    grid.SetDataSet(query.get());
    grid.CreateAllRows();
    TcxEditorRow* amount = grid.RowByName(QStringLiteral("AMOUNTRow"));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->Kind(), TcxEditorRow::Float);
    EXPECT_EQ(amount->DisplayText(), QStringLiteral("1.250,50"));
    query->Next();
    // CreateAllRows adds rows in field order, so model row 3 is the fourth field, here AMOUNT. The
    // text comes from the second record because a bound row reads its field at the moment it is
    // asked.
    EXPECT_EQ(grid.View()->model()->index(3, 1).data().toString(), QStringLiteral("99,25"));
    EXPECT_EQ(grid.RowByName(QStringLiteral("DAYRow"))->DisplayText(), QStringLiteral("06.01.2024 00:00"));
    // Writing through the model puts the browsing dataset into edit by itself; the value reaches
    // the table with the Post below, which is why the check runs a query of its own.
    ASSERT_TRUE(grid.View()->model()->setData(grid.View()->model()->index(3, 1), 12.5));
    query->Post();
    EXPECT_DOUBLE_EQ(conn.Fetch(QStringLiteral("Select AMOUNT from SALES Where ID = 2")).rows.front().value(0).toDouble(), 12.5);
}

TEST_F(VerticalGridTest, UnboundRowsKeepTheirValuesAndCaptionsComeFromTheProperty)
{
    TcxVerticalGrid grid;
    TcxEditorRow* row = grid.AddRow(QStringLiteral("ALAN1"), QStringLiteral("Alan 1"), TcxEditorRow::PickList);
    row->SetItems({QStringLiteral("Evet"), QStringLiteral("Hayır")});
    EXPECT_TRUE(row->SetValue(QStringLiteral("Hayır")));
    EXPECT_EQ(row->Value().toString(), QStringLiteral("Hayır"));
    // The caption is set as a Qt property, by name, and must still reach the model's caption
    // column.
    row->setProperty("rowCaption", QStringLiteral("Onay"));
    EXPECT_EQ(grid.View()->model()->index(0, 0).data().toString(), QStringLiteral("Onay"));
    row->SetVisible(false);
    // Model rows count shown rows, so hiding the single row leaves an empty model although the
    // grid still owns the row.
    EXPECT_EQ(grid.View()->model()->rowCount(), 0);
}

// A document's save sets several fields of its header: the placed widgets show each new
// value in place, none is built anew (an editor being committed must stay valid).
TEST_F(VerticalGridTest, ANewFieldValueShowsInThePlacedWidgetsWithoutBuildingThemAgain)
{
    TcxVerticalGrid grid;
    grid.SetDataSet(query.get());
    grid.CreateAllRows();
    TcxEditorRow* city = grid.RowByName(QStringLiteral("CITYRow"));
    TcxEditorRow* qty = grid.RowByName(QStringLiteral("QTYRow"));
    TcxEditorRow* day = grid.RowByName(QStringLiteral("DAYRow"));
    // The button gives the city row a placed cell with a label, and the partner gives the quantity
    // row a cell with two editors: the two kinds of widget that have to follow a new value.
    city->SetHasButton(true);
    qty->SetPartner(day, 25, 55);
    grid.resize(360, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // Finds the widget in a row's value cell. Hidden rows and partners take no model row, so the
    // shown rows before the wanted one are counted instead of using its place in Rows().
    const auto cellOf = [&](TcxEditorRow* row) {
        int shown = 0;
        for (TcxEditorRow* r : grid.Rows()) {
            if (r == row)
                break;
            shown += r->Shown() ? 1 : 0;
        }
        return grid.View()->indexWidget(grid.View()->model()->index(shown, 1));
    };
    QWidget* cityCell = cellOf(city);
    QWidget* pairCell = cellOf(qty);
    ASSERT_TRUE(cityCell && pairCell);
    query->Edit();
    query->FieldByName(QStringLiteral("CITY")).SetValue(QStringLiteral("Muğla"));
    query->FieldByName(QStringLiteral("QTY")).SetValue(9);
    query->FieldByName(QStringLiteral("DAY")).SetValue(QDateTime(QDate(2024, 4, 2), QTime(0, 0)));
    query->Post();
    // Equal pointers prove that the cells were kept; the texts below prove that they were
    // refreshed.
    EXPECT_EQ(cellOf(city), cityCell);
    EXPECT_EQ(cellOf(qty), pairCell);
    EXPECT_EQ(cityCell->findChild<QLabel*>()->text(), QStringLiteral("Muğla"));
    EXPECT_EQ(pairCell->findChild<QLineEdit*>(QStringLiteral("QTYRowEditor"))->text(), QStringLiteral("9"));
    EXPECT_EQ(pairCell->findChild<QDateEdit*>(QStringLiteral("DAYRowEditor"))->date(), QDate(2024, 4, 2));
    query->Next();
    // The cell is looked up again here, because moving to another record may rebuild the placed
    // widgets and leave cityCell pointing at a dropped one.
    EXPECT_EQ(cellOf(city)->findChild<QLabel*>()->text(), QStringLiteral("Ankara"));
}

// A post that stores the record as it stands paints nothing again; a new value does.
TEST_F(VerticalGridTest, APostOfTheShownValuesPaintsNothingAgain)
{
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // The comparison adds 1 for a paint event and 0 for others; returning false lets the
            // event go on to the viewport.
            paints += event->type() == QEvent::Paint;
            return false;
        }
    };
    TcxVerticalGrid grid;
    grid.SetDataSet(query.get());
    grid.CreateAllRows();
    grid.resize(300, 300);
    grid.show();
    // Lets the first paints of the new window run before the counter is installed, so they are not
    // counted.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
    PaintCounter counter;
    grid.View()->viewport()->installEventFilter(&counter);
    // Runs a step, then the events it queued, and gives the number of paints. Without
    // processEvents the count would be read too early, since update() only schedules a paint.
    const auto paintsAfter = [&](const std::function<void()>& step) {
        counter.paints = 0;
        step();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
        return counter.paints;
    };
    EXPECT_GT(paintsAfter([&] {
                  query->Edit();
                  query->FieldByName(QStringLiteral("QTY")).SetValue(9);
              }),
              0);
    // The edit above has already shown the 9, so the post brings no new dataset generation and the
    // grid returns before it asks for a repaint.
    EXPECT_EQ(paintsAfter([&] { query->Post(); }), 0);
    EXPECT_EQ(grid.RowByName(QStringLiteral("QTYRow"))->DisplayText(), QStringLiteral("9"));
    EXPECT_GT(paintsAfter([&] { query->Next(); }), 0);
}

TEST(CalcEditTest, WorksOutWhatIsTyped)
{
    // A comma is the decimal sign and a dot before it groups thousands, so "1.234,5" is 1234.5,
    // while a lone dot as in "2.5" is read as a decimal sign. Products bind before sums: 12,5*4+1
    // is 50+1. Empty, unfinished or undefined input gives no value instead of 0.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12,5", 12.5},
        {"1.234,5", 1234.5},
        {"2.5", 2.5},
        {"12,5*4+1", 51},
        {"-(2+3)*2", -10},
        {" 10 / 4 ", 2.5},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"5/0", std::nullopt},
        {"(1+2", std::nullopt},
        {"3+", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcxCalcEdit::Evaluate(QString::fromUtf8(c.text)), c.value) << c.text;

    TcxCalcEdit edit;
    edit.setText(QStringLiteral("2*3,5"));
    // The equals key replaces the sum by its result in place: 2*3,5 becomes 7.
    QTest::keyClick(&edit, Qt::Key_Equal, Qt::NoModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("7"));
}

TEST_F(VerticalGridTest, CalculatorRowsStoreTheResultAndRefuseNonsense)
{
    TcxVerticalGrid grid;
    grid.SetDataSet(query.get());
    TcxEditorRow* amount = grid.AddRow(QStringLiteral("AMOUNTRow"), QStringLiteral("Tutar"), TcxEditorRow::Calc);
    amount->SetFieldName(QStringLiteral("AMOUNT"));
    grid.show();
    const QModelIndex cell = grid.View()->model()->index(0, 1);
    grid.View()->setCurrentIndex(cell);
    grid.View()->edit(cell);
    auto* editor = grid.View()->findChild<TcxCalcEdit*>();
    ASSERT_NE(editor, nullptr);
    // The editor shows the bare number, without the thousands dot and the padded decimals of the
    // display text "1.250,50".
    EXPECT_EQ(editor->text(), QStringLiteral("1250,5"));
    grid.View()->itemDelegate()->setEditorData(editor, cell);
    editor->setText(QStringLiteral("100*2"));
    grid.View()->itemDelegate()->setModelData(editor, grid.View()->model(), cell);
    EXPECT_DOUBLE_EQ(amount->Value().toDouble(), 200);
    editor->setText(QStringLiteral("iki yüz"));
    // The words give no number, so the delegate stores nothing and the 200 from the step before
    // stays.
    grid.View()->itemDelegate()->setModelData(editor, grid.View()->model(), cell);
    EXPECT_DOUBLE_EQ(amount->Value().toDouble(), 200);
    EXPECT_EQ(amount->DisplayText(), QStringLiteral("200,00"));
}

TEST_F(VerticalGridTest, AHighlightedRowShowsItsValueBoldOnTheHighlightColour)
{
    TcxVerticalGrid grid;
    TcxEditorRow* plain = grid.AddRow(QStringLiteral("plainRow"), QStringLiteral("Devir"));
    TcxEditorRow* total = grid.AddRow(QStringLiteral("totalRow"), QStringLiteral("Toplam"));
    total->SetHighlighted(true);
    const QAbstractItemModel& model = *grid.View()->model();
    EXPECT_TRUE(model.index(1, 1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(model.index(1, 1).data(Qt::BackgroundRole).isValid());
    // An invalid variant makes the view fall back to its own font and background, so a plain row
    // must not answer these roles.
    EXPECT_FALSE(model.index(0, 1).data(Qt::FontRole).isValid());
    EXPECT_FALSE(model.index(0, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(plain->Highlighted());
}

TEST_F(VerticalGridTest, RowsWithoutFocusAreNeitherSelectedNorEdited)
{
    TcxVerticalGrid grid;
    grid.SetDataSet(query.get());
    grid.CreateAllRows();
    TcxEditorRow* amount = grid.RowByName(QStringLiteral("AMOUNTRow"));
    TcxEditorRow* first = grid.Rows().first();
    amount->SetFocusable(false);
    // Every row made by CreateAllRows is shown here, so the place in Rows() is also the model row.
    const int shown = int(grid.Rows().indexOf(amount));
    EXPECT_EQ(grid.View()->model()->flags(grid.View()->model()->index(shown, 1)), Qt::ItemIsEnabled);
    EXPECT_FALSE(grid.View()->model()->setData(grid.View()->model()->index(shown, 1), 1.0));
    // The request is ignored for such a row: the focus stays where it was.
    grid.FocusRow(amount);
    EXPECT_NE(grid.FocusedRow(), amount);
    grid.FocusRow(first);
    EXPECT_EQ(grid.FocusedRow(), first);
}

TEST_F(VerticalGridTest, EnterAndSpaceReportTheFocusedRow)
{
    TcxVerticalGrid grid;
    grid.SetDataSet(query.get());
    grid.CreateAllRows();
    // The grid normally opens an editor as soon as a cell gets the focus, and that editor would
    // take the keys. With the triggers off they reach the view, where the grid watches for them.
    grid.View()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.show();
    QSignalSpy keys(&grid, &TcxVerticalGrid::EditKey);
    TcxEditorRow* first = grid.Rows().first();
    grid.FocusRow(first);
    QTest::keyClick(grid.View(), Qt::Key_Return);
    QTest::keyClick(grid.View(), Qt::Key_Space);
    QTest::keyClick(grid.View(), Qt::Key_A);
    // Return and Space are reported, the letter is not.
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys.at(0).at(0).value<TcxEditorRow*>(), first);
    EXPECT_EQ(keys.at(0).at(1).toInt(), int(Qt::Key_Return));
    EXPECT_EQ(keys.at(1).at(1).toInt(), int(Qt::Key_Space));
}

} // namespace
