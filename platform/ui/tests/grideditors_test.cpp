/*
 * Checks editing and searching in the grid through its view, comparing what the cells show with
 * what the table holds. The first fixture has a tick column beside read-only ones, so key presses
 * can be tried as toggles and as incremental search; it also serves bit columns, cell colours and
 * header filters. The second has a picture combo and a short text column, and its helper opens an
 * editor in the view, fills it and hands the value to the model. Stored values are read by a
 * separate select on the connection, so they show posted data and not the query's buffer.
 */
#include "gridfixture.h"

#include "platform/ui/calcedit.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/gridrows.h"
#include "platform/ui/imagecombobox.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/maskedit.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// The SALES rows with a tick column, in a grid that edits only the ticks.
class GridEditorTest : public SalesGridTest {
protected:
    void SetUp() override
    {
        SalesGridTest::SetUp();
        // Existing rows are set to 0 explicitly, so no tick starts as NULL.
        conn.Execute(QStringLiteral("Alter Table SALES Add PICK SMALLINT DEFAULT 0; Update SALES Set PICK = 0"));
        query->Close();
        query->SetKeyFields(QStringLiteral("ID"));
        query->SetUpdateTableName(QStringLiteral("SALES"));
        query->Open();
        grid = std::make_unique<TcxGrid>();
        GridColumn pick;
        pick.fieldName = QStringLiteral("PICK");
        pick.caption = QStringLiteral("Seç");
        pick.checkBox = true;
        grid->View().columns << pick;
        for (const char* name : {"CITY", "KIND", "AMOUNT"}) {
            GridColumn column;
            column.fieldName = QString::fromLatin1(name);
            column.caption = column.fieldName;
            // Read-only columns leave typed letters to the incremental search, since no editor
            // opens to take them.
            column.readOnly = true;
            grid->View().columns << column;
        }
        grid->SetEditable(true);
        grid->SetIncSearch(true);
        grid->SetDataSet(query.get());
        grid->resize(500, 300);
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }
    void TearDown() override
    {
        grid.reset();
        SalesGridTest::TearDown();
    }
    // A model index counts sections, so the column index is looked up in Sections() first.
    QModelIndex Cell(int row, const QString& field) const
    {
        return grid->Model().index(row, static_cast<int>(grid->Model().Sections().indexOf(grid->ColumnIndex(field))));
    }
    void Focus(int row, const QString& field)
    {
        grid->Site()->setFocus();
        grid->Site()->setCurrentIndex(Cell(row, field));
    }
    // Reads the ticked IDs from the table itself, so a tick counts once it has been posted.
    QList<int> Picked()
    {
        QList<int> ids;
        for (const auto& row : conn.Fetch(QStringLiteral("Select ID from SALES Where PICK = 1 Order By ID")).rows)
            ids << row.value(0).toInt();
        return ids;
    }
    // Typed letters by letter, Turkish ones too (QTest types ASCII only).
    void Type(const QString& text)
    {
        for (const QChar ch : text) {
            // The key code is the same for every letter; the character travels in the event's
            // text, which is the part the search has to read.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(grid->Site(), &press);
        }
    }
    // The query's current record follows the focused row, so this field tells where a search has
    // landed.
    QString FocusedCity() const
    {
        return query->FieldByName(QStringLiteral("CITY")).AsString();
    }

    std::unique_ptr<TcxGrid> grid;
};

TEST_F(GridEditorTest, SpaceTogglesTheTickOfTheFocusedRowWhateverColumnIsFocused)
{
    EXPECT_TRUE(grid->Model().flags(Cell(0, QStringLiteral("PICK"))) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(grid->Model().flags(Cell(0, QStringLiteral("CITY"))) & Qt::ItemIsEditable);
    Focus(1, QStringLiteral("CITY"));
    QTest::keyClick(grid->Site(), Qt::Key_Space);
    // Row 1 holds ID 2: the tick changes although CITY is the focused column.
    EXPECT_EQ(Picked(), QList<int>{2});
    EXPECT_EQ(grid->Model().data(Cell(1, QStringLiteral("PICK")), Qt::CheckStateRole).toInt(), Qt::Checked);
    Focus(3, QStringLiteral("PICK"));
    QTest::keyClick(grid->Site(), Qt::Key_Space);
    Focus(1, QStringLiteral("AMOUNT"));
    QTest::keyClick(grid->Site(), Qt::Key_Space);
    // Space on row 1 a second time clears ID 2 again, which leaves the tick set on row 3, ID 4.
    EXPECT_EQ(Picked(), QList<int>{4});
}

TEST_F(GridEditorTest, BitColumnsTickAndClearTheirOwnBitAndPostAtOnce)
{
    // 5 is bits 1 and 4, so every row starts with two of the four ticks set.
    conn.Execute(QStringLiteral("Alter Table SALES Add YETKI INTEGER DEFAULT 0; Update SALES Set YETKI = 5"));
    query->Close();
    query->Open();
    const int bits[] = {1, 2, 4, 8};
    for (int bit : bits) {
        GridColumn column;
        column.fieldName = QStringLiteral("YETKI");
        column.caption = QString::number(bit);
        column.checkBox = true;
        column.checkBit = bit;
        column.readOnly = bit == 2;
        grid->View().columns << column;
    }
    // The columns were added after the data set was attached, so the grid has to be told to
    // rebuild its sections before cells are looked up.
    grid->LayoutChanged();
    const int first = grid->View().columns.size() - 4;
    auto cell = [&](int row, int bit) {
        // Four columns share the field YETKI, so a lookup by field name cannot tell them apart;
        // the bit's place in the array gives the column instead.
        const int c = first + int(std::find(std::begin(bits), std::end(bits), bit) - std::begin(bits));
        return grid->Model().index(row, static_cast<int>(grid->Model().Sections().indexOf(c)));
    };
    auto stored = [&](int id) {
        return conn.Fetch(QStringLiteral("Select YETKI from SALES Where ID = %1").arg(id)).rows.at(0).at(0).toInt();
    };
    struct Step {
        int bit;
        Qt::CheckState state;
        int expected;
    };
    EXPECT_EQ(grid->Model().data(cell(0, 4), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(grid->Model().data(cell(0, 8), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // From 5, ticking 8 gives 13, clearing 1 gives 12, and ticking 4, which is already set, leaves
    // 12. An implementation that added instead of combining bits would end at 16.
    for (const Step& step : {Step{8, Qt::Checked, 13}, Step{1, Qt::Unchecked, 12}, Step{4, Qt::Checked, 12}}) {
        EXPECT_TRUE(grid->Model().setData(cell(0, step.bit), step.state, Qt::CheckStateRole));
        EXPECT_EQ(stored(1), step.expected) << step.bit;
    }
    EXPECT_FALSE(grid->Model().flags(cell(0, 2)) & Qt::ItemIsUserCheckable);
    // The column for bit 2 is read-only, so the model refuses the tick even when called directly,
    // and the stored 12 stays.
    EXPECT_FALSE(grid->Model().setData(cell(0, 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(stored(1), 12);
    // The other rows keep their 5: an edit touches its own record alone.
    EXPECT_EQ(stored(2), 5);
}

TEST_F(GridEditorTest, TypingSearchesTheFocusedColumnAndAPauseStartsOver)
{
    Focus(0, QStringLiteral("CITY"));
    Type(QStringLiteral("ç"));
    // A small letter finds the capitalised city, so the comparison ignores case for Turkish
    // letters too.
    EXPECT_EQ(FocusedCity(), QStringLiteral("Çorum"));
    Type(QStringLiteral("x"));  // no city starts "çx": stays
    EXPECT_EQ(FocusedCity(), QStringLiteral("Çorum"));
    // The letter that led nowhere is dropped from the search text, so the next one is tried after
    // "ç" and not after "çx".
    EXPECT_EQ(grid->IncSearchText(), QStringLiteral("ç"));
    // Has to last longer than the grid's search pause; otherwise "İZ" would be added to the "ç"
    // typed before.
    QTest::qWait(1100);
    Type(QStringLiteral("İZ"));
    EXPECT_EQ(FocusedCity(), QStringLiteral("İzmir"));
    QTest::keyClick(grid->Site(), Qt::Key_Backspace);
    // Backspace takes one letter off the search text instead of clearing it.
    EXPECT_EQ(grid->IncSearchText(), QStringLiteral("İ"));

    Focus(0, QStringLiteral("KIND"));
    QTest::qWait(1100);
    Type(QStringLiteral("b"));
    EXPECT_EQ(FocusedCity(), QStringLiteral("Ankara"));  // the first row of kind B
    EXPECT_EQ(Picked(), QList<int>{});                   // typing edits nothing
}

TEST_F(GridEditorTest, CellColourHookPaintsChosenCellsOnly)
{
    grid->CellColor = [&](int record, int column) {
        // The hook receives a record and a column index. An invalid colour means no background of
        // its own, so the role stays empty for other cells.
        return grid->View().Value(record, grid->View().columns[column]).toString() == QStringLiteral("Ankara") ? QColor(Qt::red)
                                                                                                              : QColor();
    };
    EXPECT_EQ(grid->Model().data(Cell(1, QStringLiteral("CITY")), Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(grid->Model().data(Cell(0, QStringLiteral("CITY")), Qt::BackgroundRole).isValid());
}

TEST_F(GridEditorTest, EveryHeaderHasAFilterButtonThatFiltersByAShownValue)
{
    grid->SetHeaderFilterButtons(true);
    const int city = grid->ColumnIndex(QStringLiteral("CITY"));
    const QStringList cities = grid->HeaderFilterValues(city);
    // Five rows give four entries, because Ankara occurs twice and is listed once.
    ASSERT_EQ(cities.size(), 4);  // "izmir" and "İzmir" are shown apart, side by side
    EXPECT_EQ(cities.mid(0, 2), (QStringList{QStringLiteral("Ankara"), QStringLiteral("Çorum")}));
    QSignalSpy clicked(grid.get(), &TcxGrid::HeaderFilterClicked);
    for (int column : grid->View().VisibleColumns()) {
        const QRect button = grid->HeaderFilterButtonRect(column);
        ASSERT_TRUE(button.isValid());
        QTest::mouseClick(grid->Site()->header()->viewport(), Qt::LeftButton, {}, button.center());
        ASSERT_FALSE(clicked.isEmpty());
        // takeLast also removes the signal from the spy, so the next round cannot pass on an old
        // click.
        EXPECT_EQ(clicked.takeLast().at(0).toInt(), column);
    }
    auto* menu = grid->findChild<QMenu*>(QStringLiteral("qt_gridfiltermenu"));
    ASSERT_NE(menu, nullptr);
    // The clicks leave a filter menu open; it is closed before the filters are set from code.
    menu->close();

    const int amount = grid->ColumnIndex(QStringLiteral("AMOUNT"));
    // The filter is given the text as shown in the cell, number format included, which is why it
    // is taken from GridCellText.
    grid->FilterColumnByValue(amount, GridCellText(grid->View(), 0, grid->View().columns[amount]));
    EXPECT_EQ(grid->View().ViewRecords(), QList<int>{0});
    // An empty string lifts the filter from the column.
    grid->FilterColumnByValue(grid->ColumnIndex(QStringLiteral("AMOUNT")), QString());
    grid->FilterColumnByValue(city, QStringLiteral("Ankara"));
    EXPECT_EQ(grid->View().ViewRecords(), (QList<int>{1, 4}));
    grid->FilterColumnByValue(city, QString());
    EXPECT_EQ(grid->View().ViewRecords().size(), 5);
    EXPECT_FALSE(grid->Filter().active);
}

}  // namespace

namespace {

// The SALES rows in a grid whose QTY is chosen from described values and whose KIND is
// typed into a short text box; new rows may be appended.
class GridCellEditorTest : public SalesGridTest {
protected:
    void SetUp() override
    {
        SalesGridTest::SetUp();
        query->Close();
        query->SetKeyFields(QStringLiteral("ID"));
        query->SetUpdateTableName(QStringLiteral("SALES"));
        query->Open();
        // One picture is enough, as both items use index 0; its content does not matter because
        // the tests just look for an icon that is not null.
        images.Add(QPixmap(16, 16));
        grid = std::make_unique<TcxGrid>();
        // AddColumn returns a reference into the grid's columns, so QTY is fully described before
        // KIND is added.
        GridColumn& qty = grid->AddColumn(QStringLiteral("QTY"), QStringLiteral("Adet"));
        qty.editor = GridCellEditor::ImageCombo;
        qty.comboItems = {{QStringLiteral("Bir"), 1, 0}, {QStringLiteral("Üç"), 3, 0}};
        qty.comboImages = &images;
        GridColumn& kind = grid->AddColumn(QStringLiteral("KIND"), QStringLiteral("Tür"));
        kind.editor = GridCellEditor::Text;
        kind.maxLength = 2;
        grid->SetEditable(true);
        grid->SetAppendable(true);
        // A new row is posted as soon as its first cell gets a value, which the append test
        // depends on.
        grid->SetPostNewRowByCell(true);
        grid->SetDataSet(query.get());
        grid->show();
    }
    void TearDown() override
    {
        grid.reset();
        SalesGridTest::TearDown();
    }
    // Takes the column number as the section: both columns are visible and in the order they were
    // added.
    QModelIndex Cell(int record, int column) const { return grid->Model().IndexOfRecord(record).siblingAtColumn(column); }
    // Opens the cell's editor, lets the test fill it and stores it as leaving the cell does.
    template <class Editor>
    void Edit(int record, int column, const std::function<void(Editor&)>& fill)
    {
        const QModelIndex cell = Cell(record, column);
        grid->Site()->setCurrentIndex(cell);
        grid->Site()->edit(cell);
        // The view keeps the open editor as the cell's index widget. An editor of another type
        // gives null, and the assertion then leaves this helper but not the test.
        auto* editor = dynamic_cast<Editor*>(grid->Site()->indexWidget(cell));
        ASSERT_NE(editor, nullptr);
        fill(*editor);
        // The value is stored explicitly before the editor is closed, so storing does not depend
        // on focus changes in the test window.
        grid->Site()->itemDelegate()->setModelData(editor, &grid->Model(), cell);
        grid->Site()->closePersistentEditor(cell);
    }
    QVariant Stored(const QString& sql) { return conn.Fetch(sql).rows.front().value(0); }

    // The QTY column points at this list. It is declared before the grid, so it is destroyed after
    // it.
    TImageList images;
    std::unique_ptr<TcxGrid> grid;
};

}  // namespace

TEST_F(GridCellEditorTest, ImageComboCellsShowTheDescriptionAndPictureOfTheirValue)
{
    EXPECT_EQ(Cell(0, 0).data().toString(), "Üç");
    EXPECT_FALSE(Cell(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(Cell(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // A value no item holds shows as it is, without a picture.
    EXPECT_EQ(Cell(2, 0).data().toString(), "7");
    EXPECT_FALSE(Cell(2, 0).data(Qt::DecorationRole).isValid());

    Edit<TcxImageComboBox>(0, 0, [](TcxImageComboBox& combo) {
        ASSERT_EQ(combo.ItemCount(), 2);
        EXPECT_EQ(combo.currentText(), "Üç");
        // Index 0 is "Bir", so the stored 3 becomes 1.
        combo.setCurrentIndex(0);
    });
    EXPECT_EQ(Stored("Select QTY from SALES Where ID = 1").toInt(), 1);
    EXPECT_EQ(Cell(0, 0).data().toString(), "Bir");
}

TEST_F(GridCellEditorTest, TextCellsTakeNoMoreThanTheirLength)
{
    Edit<QLineEdit>(1, 1, [](QLineEdit& edit) {
        EXPECT_EQ(edit.text(), "B");
        EXPECT_EQ(edit.maxLength(), 2);
        // The line edit cuts text set by code as well as typed text, so "XYZ" is already "XY"
        // before it is stored.
        edit.setText("XYZ");
        EXPECT_EQ(edit.text(), "XY");
    });
    EXPECT_EQ(Stored("Select KIND from SALES Where ID = 2").toString(), "XY");
}

// Values written under disabled controls keep the laid-out rows; an editor open on the
// current cell shows its cell's new value.
TEST_F(GridCellEditorTest, AnOpenEditorShowsAValueWrittenUnderDisabledControls)
{
    const QModelIndex cell = Cell(1, 1);
    grid->Site()->setCurrentIndex(cell);
    grid->Site()->edit(cell);
    auto* editor = dynamic_cast<QLineEdit*>(grid->Site()->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->text(), "B");
    {
        // The guard's scope ends before the check, so the controls are enabled again when the
        // editor is expected to show "Y".
        ControlsGuard guard(*query);
        query->FieldByName(QStringLiteral("KIND")).WriteBuffer(QStringLiteral("Y"));
    }
    EXPECT_EQ(editor->text(), "Y");
}

TEST_F(GridCellEditorTest, InsertAndDownOnTheLastRowAppendARowPostedByItsFirstValue)
{
    grid->Site()->setCurrentIndex(Cell(4, 0));
    // Down on record 4, the last one, opens record 5, which is not yet posted.
    QTest::keyClick(grid->Site(), Qt::Key_Down);
    ASSERT_EQ(query->RecordCount(), 6);
    EXPECT_EQ(grid->FocusedRecord(), 5);
    Edit<TcxImageComboBox>(5, 0, [](TcxImageComboBox& combo) { combo.setCurrentIndex(1); });
    // Item 1 has value 3, which record 0 already holds, so two rows match once the new one is
    // posted by this first value.
    EXPECT_EQ(Stored("Select COUNT(*) from SALES Where QTY = 3").toInt(), 2);
    Edit<QLineEdit>(5, 1, [](QLineEdit& edit) { edit.setText("C"); });
    // Record 0 has KIND A, so the single match is the new row: the second edit updated it instead
    // of adding another.
    EXPECT_EQ(Stored("Select COUNT(*) from SALES Where QTY = 3 And KIND = 'C'").toInt(), 1);

    grid->Site()->setCurrentIndex(Cell(0, 1));
    QTest::keyClick(grid->Site(), Qt::Key_Down);
    EXPECT_EQ(query->RecordCount(), 6);  // not on the last row: moves only
    // Insert works from a row in the middle too, while Down appends from the last row only.
    QTest::keyClick(grid->Site(), Qt::Key_Insert);
    EXPECT_EQ(query->RecordCount(), 7);
    grid->SetAppendable(false);
    // Cancel drops the unposted row and brings the count back to 6; with appending off, the next
    // Insert must leave it there.
    query->Cancel();
    QTest::keyClick(grid->Site(), Qt::Key_Insert);
    EXPECT_EQ(query->RecordCount(), 6);
}

TEST_F(GridCellEditorTest, ARefusedValueIsReportedAndTheRowStaysAsItWas)
{
    // Stands in for a server or business rule refusing the row. The grid has to catch the
    // exception and pass its text on through EditFailed.
    query->BeforePost = [](TDataSet&) { throw DbError(QStringLiteral("Bu değer kabul edilmez")); };
    QSignalSpy failed(grid.get(), &TcxGrid::EditFailed);
    Edit<QLineEdit>(0, 1, [](QLineEdit& edit) { edit.setText("Z"); });
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), "Bu değer kabul edilmez");
    EXPECT_EQ(Stored("Select KIND from SALES Where ID = 1").toString(), "A");
    // The cell must return to the old value as well; otherwise the grid would show a "Z" the table
    // does not hold.
    EXPECT_EQ(Cell(0, 1).data().toString(), "A");
}

TEST_F(GridCellEditorTest, MaskedCellsTakeOnlyWhatTheExpressionMatches)
{
    grid->View().columns[1].mask = QStringLiteral("[AB]\\d?");
    Edit<TcxMaskEdit>(1, 1, [](TcxMaskEdit& edit) {
        // The editor opens with the stored "B", which would become part of what the mask is
        // matched against.
        edit.clear();
        // C is refused, 1 is refused because a letter must come first, then A and 2 fit the
        // expression, leaving "A2".
        QTest::keyClicks(&edit, QStringLiteral("C1A2"));
        EXPECT_EQ(edit.text(), "A2");
    });
    EXPECT_EQ(Stored("Select KIND from SALES Where ID = 2").toString(), "A2");
    EXPECT_TRUE(TcxMaskEdit::MaskAccepts(QStringLiteral("[AB]\\d?"), QStringLiteral("B")));
    // The expression has to cover the whole text: "B" passes because the digit is optional, "B12"
    // has one digit too many.
    EXPECT_FALSE(TcxMaskEdit::MaskAccepts(QStringLiteral("[AB]\\d?"), QStringLiteral("B12")));
}

TEST_F(GridCellEditorTest, CalculatorCellsStoreTheWorkedOutSumAndKeepTheValueForNoSum)
{
    grid->View().columns[0].editor = GridCellEditor::Calc;
    // 2*4+1 is worked out when the value is stored, so the table receives 9.
    Edit<TcxCalcEdit>(1, 0, [](TcxCalcEdit& edit) { edit.setText(QStringLiteral("2*4+1")); });
    EXPECT_EQ(Stored("Select QTY from SALES Where ID = 2").toInt(), 9);
    Edit<TcxCalcEdit>(1, 0, [](TcxCalcEdit& edit) { edit.setText(QStringLiteral("abc")); });
    EXPECT_EQ(Stored("Select QTY from SALES Where ID = 2").toInt(), 9);
}

TEST_F(GridCellEditorTest, TheCellKeyHookSeesTheEditedTextAndMaySwallowTheKey)
{
    QList<std::tuple<int, int, QString>> seen;
    grid->CellKeyDown = [&seen](int column, int key, const QString& text) {
        seen.append({column, key, text});
        // Returning true for Enter tells the grid that the key has been dealt with; other keys go
        // on as usual.
        return key == Qt::Key_Return;
    };
    // Turned on so that Enter would move to another cell if the hook did not swallow it.
    grid->SetGoToNextCellOnEnter(true);
    const QModelIndex cell = Cell(1, 1);
    grid->Site()->setCurrentIndex(cell);
    grid->Site()->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(grid->Site()->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("X"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_FALSE(seen.isEmpty());
    // The hook is given the editor's current "X", though the cell still stores "B", so it can
    // judge a value before it is written.
    EXPECT_EQ(seen.last(), std::make_tuple(1, int(Qt::Key_Return), QStringLiteral("X")));
    // Swallowed: the cell is still edited and the cursor has not moved on.
    EXPECT_EQ(grid->Site()->currentIndex(), cell);
    EXPECT_EQ(grid->Site()->indexWidget(cell), editor);
}
