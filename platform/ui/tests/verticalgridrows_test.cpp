/*
 * Tests the rows that need more than one plain value: colours, fonts split into parts, and two
 * rows sharing one line. It also holds the case of a handler that changes a row while that row's
 * editor is still committing. Edits go through the model, through simulated keys or through the
 * placed editors, and ValueChanged is watched where the order or number of reports matters.
 * ValueCell is the common step from a row to its cell in the view.
 */
#include "platform/ui/verticalgrid.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Gives the model index of a row's value by counting the shown rows before it, because hidden rows
// and partners have no model row. The index is worked out anew on each call, since a change of
// visibility shifts it. Ask for shown rows: for a hidden one the result is the place of the next
// shown row.
QModelIndex ValueCell(TcxVerticalGrid& grid, TcxEditorRow* row)
{
    int shownRow = 0;
    for (TcxEditorRow* r : grid.Rows()) {
        if (r == row)
            break;
        shownRow += r->Shown() ? 1 : 0;
    }
    return grid.View()->model()->index(shownRow, 1);
}

TEST(VerticalGridRowsTest, AColourRowTakesNamesAndHexTextRefusesOthersAndEmptyMeansNone)
{
    TcxVerticalGrid grid;
    TcxEditorRow* row = grid.AddRow(QStringLiteral("fill"), QStringLiteral("Dolgu"), TcxEditorRow::Color);
    QAbstractItemModel* model = grid.View()->model();
    ASSERT_TRUE(model->setData(ValueCell(grid, row), QStringLiteral("#ff0000")));
    EXPECT_EQ(row->Value().value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(ValueCell(grid, row).data().toString(), QStringLiteral("#ff0000"));
    EXPECT_FALSE(ValueCell(grid, row).data(Qt::DecorationRole).isNull());
    ASSERT_TRUE(model->setData(ValueCell(grid, row), QStringLiteral("blue")));
    // A colour given by name is shown as hex text, so "blue" reads back as #0000ff.
    EXPECT_EQ(row->DisplayText(), QStringLiteral("#0000ff"));
    EXPECT_FALSE(model->setData(ValueCell(grid, row), QStringLiteral("maviş")));
    // The refused name leaves the blue stored before it untouched.
    EXPECT_EQ(row->Value().value<QColor>(), QColor(Qt::blue));
    // Empty text is accepted, unlike an unknown name: it stores an invalid colour, which has no
    // swatch.
    ASSERT_TRUE(model->setData(ValueCell(grid, row), QString()));
    EXPECT_FALSE(row->Value().value<QColor>().isValid());
    EXPECT_TRUE(ValueCell(grid, row).data(Qt::DecorationRole).isNull());
}

TEST(VerticalGridRowsTest, AFontRowIsEditedThroughItsPartsAndShowsAFontSetFromOutside)
{
    TcxVerticalGrid grid;
    TcxEditorRow* font = grid.AddFontRow(QStringLiteral("font"), QStringLiteral("Yazı"));
    QSignalSpy changed(&grid, &TcxVerticalGrid::ValueChanged);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(10);
    ASSERT_TRUE(font->SetValue(arial));
    // Setting the whole font fills its part rows, whose names are the font row's name with a
    // suffix.
    EXPECT_EQ(grid.RowByName(QStringLiteral("fontFamily"))->Value().toString(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(grid.RowByName(QStringLiteral("fontSize"))->Value().toDouble(), 10);

    QAbstractItemModel* model = grid.View()->model();
    TcxEditorRow* bold = grid.RowByName(QStringLiteral("fontBold"));
    EXPECT_FALSE(ValueCell(grid, font).flags() & Qt::ItemIsEditable);
    // Each part edit rebuilds the whole font from the five parts, so the earlier edits must
    // survive the later ones.
    ASSERT_TRUE(model->setData(ValueCell(grid, bold), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(model->setData(ValueCell(grid, grid.RowByName(QStringLiteral("fontSize"))), 12.5));
    ASSERT_TRUE(model->setData(ValueCell(grid, grid.RowByName(QStringLiteral("fontUnderline"))), Qt::Checked, Qt::CheckStateRole));
    const QFont result = font->Value().value<QFont>();
    EXPECT_TRUE(result.bold());
    EXPECT_TRUE(result.underline());
    EXPECT_FALSE(result.italic());
    EXPECT_DOUBLE_EQ(result.pointSizeF(), 12.5);
    // The text lists family, size and then the styles that are on, in a fixed order; italic is off
    // and leaves no gap.
    EXPECT_EQ(font->DisplayText(), QStringLiteral("Arial, 12.5, Kalın, Altı Çizili"));
    // Each part change is reported for the part and then for the font.
    ASSERT_GE(changed.size(), 2);
    EXPECT_EQ(changed.last().at(0).value<TcxEditorRow*>(), font);

    font->SetExpanded(false);
    // The font row acts as the category of its parts, so folding it hides them.
    EXPECT_FALSE(bold->Shown());
}

// A handler that writes the row back while its editor commits (as an inspector that refuses
// a value does) leaves the editor the view's own: the row's cells change, not the whole model.
TEST(VerticalGridRowsTest, ARowWrittenBackWhileItsEditorCommitsKeepsTheEditor)
{
    // A lambda passed as a message handler cannot capture, so the list is static; it is cleared
    // below because it outlives one run of the test.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg && text.contains(QLatin1String("editor")))
            warnings << text;
    });
    {
        // The grid lives in an inner block so that warnings given while it is destroyed are still
        // caught before the old handler returns.
        TcxVerticalGrid grid;
        TcxEditorRow* row = grid.AddRow(QStringLiteral("name"), QStringLiteral("Ad"), TcxEditorRow::Text);
        row->SetValue(QStringLiteral("Memo1"));
        QObject::connect(&grid, &TcxVerticalGrid::ValueChanged, [row](TcxEditorRow* changed) {
            // The check on the value ends the recursion: writing Memo1 back reports a change
            // again, and that second call finds nothing to do.
            if (changed == row && row->Value().toString() != QLatin1String("Memo1"))
                row->SetValue(QStringLiteral("Memo1"));
        });
        grid.resize(300, 200);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.View()->setFocus();
        grid.View()->setCurrentIndex(ValueCell(grid, row)); // the grid edits on every focused cell
        // The editor is reached through the keyboard focus, which shows that it was opened by the
        // focus alone.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Memo2"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits on Return through a queued call, so the events must run before the
        // value is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(row->Value().toString(), QStringLiteral("Memo1"));
        EXPECT_EQ(ValueCell(grid, row).data().toString(), QStringLiteral("Memo1"));
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST(VerticalGridRowsTest, ADoubleRowEditsTwoValuesSideBySideInOneLine)
{
    TcxVerticalGrid grid;
    // A plain row comes first, so the double row sits at model row 1 and not at 0.
    grid.AddRow(QStringLiteral("rowDEPO"), QStringLiteral("Depo"));
    TcxEditorRow* gun = grid.AddRow(QStringLiteral("rowGUN"), QStringLiteral("Gün"), TcxEditorRow::Integer);
    TcxEditorRow* vade = grid.AddRow(QStringLiteral("rowVADE"), QStringLiteral("Ödeme Trh."), TcxEditorRow::Date);
    gun->SetValue(3);
    vade->SetValue(QDateTime(QDate(2024, 3, 7), QTime(0, 0)));
    gun->SetPartner(vade, 25, 55);
    grid.resize(320, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // Three rows were added, but the partner has no line of its own.
    ASSERT_EQ(grid.View()->model()->rowCount(), 2);
    EXPECT_EQ(grid.View()->model()->index(1, 0).data().toString(), QStringLiteral("Gün / Ödeme Trh."));
    QWidget* cell = grid.View()->indexWidget(ValueCell(grid, gun));
    ASSERT_NE(cell, nullptr);
    auto* days = cell->findChild<QLineEdit*>(QStringLiteral("rowGUNEditor"));
    auto* date = cell->findChild<QDateEdit*>(QStringLiteral("rowVADEEditor"));
    ASSERT_TRUE(days && date);
    EXPECT_EQ(days->text(), QStringLiteral("3"));
    EXPECT_EQ(date->date(), QDate(2024, 3, 7));
    EXPECT_LT(days->width(), date->width());
    QSignalSpy changed(&grid, &TcxVerticalGrid::ValueChanged);
    days->setText(QStringLiteral("12"));
    // setText does not emit editingFinished, so leaving the editor is imitated by hand.
    emit days->editingFinished();
    EXPECT_EQ(gun->Value().toInt(), 12);
    // The spy was made after the starting values were set, so the single report is the one for the
    // days.
    EXPECT_EQ(changed.count(), 1);
    QCoreApplication::processEvents();
    date = grid.View()->indexWidget(ValueCell(grid, gun))->findChild<QDateEdit*>(QStringLiteral("rowVADEEditor"));
    date->setDate(QDate(2024, 3, 19));
    emit date->editingFinished();
    // The calendar editor gives a date alone; the row stores it as that day at midnight.
    EXPECT_EQ(vade->Value().toDateTime(), QDateTime(QDate(2024, 3, 19), QTime(0, 0)));
}

} // namespace
