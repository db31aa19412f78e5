/*
 * Checks how grid columns of different kinds show, edit and store their values, and how rows of a
 * vertical grid behave. One fixture extends the SALES table and reopens the query, so an edit runs
 * from a cell's editor through the delegate and the model into the table, where a separate select
 * reads it back. A second fixture types through a plain three-column grid to follow the Enter key
 * from cell to cell. The vertical grid tests build their own grid on the base fixture, because
 * rows are described per test.
 */
#include "gridfixture.h"

#include "platform/ui/cxgrid.h"
#include "platform/ui/gridrows.h"
#include "platform/ui/imagecombobox.h"
#include "platform/ui/verticalgrid.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Encodes a one-colour picture in memory, so the tests need no image file. The buffer writes into
// bytes through a pointer, which is why bytes is declared first and outlives it.
QByteArray Jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// SALES with a tick kept as a whole value (NULL on one row), a kind number, a note and a
// picture, in an editable grid.
class ColumnKindTest : public SalesGridTest {
protected:
    void SetUp() override
    {
        SalesGridTest::SetUp();
        // Leaves PICK as 1, 0 and NULL for IDs 1, 2 and 3, and TIP as 2 for ID 1 but NULL
        // elsewhere, so set, cleared and empty cells can be told apart.
        conn.Execute(QStringLiteral("Alter Table SALES Add PICK SMALLINT; Alter Table SALES Add TIP INTEGER;"
                                    "Alter Table SALES Add NOTE TEXT; Alter Table SALES Add PHOTO BLOB;"
                                    "Update SALES Set PICK = 1, TIP = 2 Where ID = 1; Update SALES Set PICK = 0 Where ID = 2"));
        conn.Execute(QStringLiteral("Update SALES Set PHOTO = :P Where ID = 1"), {{QStringLiteral("P"), Jpeg(400, 200)}});
        // The query has to be opened again to bring in the columns just added to the table; its
        // key field and update table are set while it is closed.
        query->Close();
        query->SetKeyFields(QStringLiteral("ID"));
        query->SetUpdateTableName(QStringLiteral("SALES"));
        query->Open();
        grid = std::make_unique<TcxGrid>();
        Add(QStringLiteral("PICK")).checkBox = true;
        // The reference points into the column list, so it is used up before the next Add, which
        // may move the elements.
        GridColumn& tip = Add(QStringLiteral("TIP"));
        tip.editor = GridCellEditor::ImageCombo;
        tip.comboItems = {{QStringLiteral("Karekter"), 1, 0}, {QStringLiteral("Sayı"), 2, 1}, {QStringLiteral("Tarih"), 3, 2}};
        GridColumn& kind = Add(QStringLiteral("KIND"));
        kind.editor = GridCellEditor::Combo;
        // These items carry no value of their own, so the caption itself is what gets stored,
        // unlike the TIP items, which store their number.
        kind.comboItems = {{QStringLiteral("A"), {}, -1}, {QStringLiteral("B"), {}, -1}, {QStringLiteral("C"), {}, -1}};
        Add(QStringLiteral("NOTE")).editor = GridCellEditor::Memo;
        GridColumn& photo = Add(QStringLiteral("PHOTO"));
        photo.editor = GridCellEditor::Picture;
        photo.width = 104;
        photo.pictureHeight = 40;
        Add(QStringLiteral("CITY")).readOnly = true;
        grid->SetEditable(true);
        // Attached after the columns are described. A grid without columns takes them from the
        // query's fields instead, which is what EnterGridTest relies on.
        grid->SetDataSet(query.get());
        grid->resize(700, 300);
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }
    void TearDown() override
    {
        // The grid was handed a plain pointer to the query, so it goes before the base fixture is
        // torn down.
        grid.reset();
        SalesGridTest::TearDown();
    }
    // Appends a column captioned with its field name and returns the element inside the list
    // rather than the local copy, so settings made by the caller reach the grid.
    GridColumn& Add(const QString& field)
    {
        GridColumn column;
        column.fieldName = field;
        column.caption = field;
        grid->View().columns << column;
        return grid->View().columns.last();
    }
    // Goes from field name to column index and from there to the position in Sections(), because a
    // model index counts sections, not entries of the column list.
    QModelIndex Cell(int row, const QString& field) const
    {
        return grid->Model().index(row, static_cast<int>(grid->Model().Sections().indexOf(grid->ColumnIndex(field))));
    }
    // Reads the table through the connection instead of the grid's query, so a value seen here has
    // really been posted. The row must exist, as the first one is taken unchecked.
    QVariant Stored(int id, const QString& field)
    {
        return conn.Fetch(QStringLiteral("Select %1 from SALES Where ID = %2").arg(field).arg(id)).rows.at(0).at(0);
    }
    // Edits a cell through its editor as the view does: open, set, take.
    template <typename Editor>
    void EditCell(const QModelIndex& cell, const std::function<void(Editor&)>& set)
    {
        QAbstractItemDelegate* delegate = grid->Site()->itemDelegate();
        // The editor is made directly by the delegate and owned here, so no focus or key press is
        // needed and it is gone when the helper returns.
        std::unique_ptr<QWidget> editor(delegate->createEditor(grid->Site()->viewport(), QStyleOptionViewItem(), cell));
        auto* typed = dynamic_cast<Editor*>(editor.get());
        // A failed assertion leaves this helper but not the calling test, whose later checks still
        // run.
        ASSERT_NE(typed, nullptr);
        delegate->setEditorData(editor.get(), cell);
        set(*typed);
        delegate->setModelData(editor.get(), &grid->Model(), cell);
    }

    std::unique_ptr<TcxGrid> grid;
};

TEST_F(ColumnKindTest, AWholeValueCheckBoxStoresOneAndZeroAndShowsNullUnchecked)
{
    const struct {
        // Row 2 is ID 3, whose PICK is NULL; it has to look the same as the stored 0 in row 1.
        int row;
        Qt::CheckState shown;
    } rows[] = {{0, Qt::Checked}, {1, Qt::Unchecked}, {2, Qt::Unchecked}};
    for (const auto& row : rows)
        EXPECT_EQ(grid->Model().data(Cell(row.row, QStringLiteral("PICK")), Qt::CheckStateRole).toInt(), row.shown) << row.row;
    EXPECT_TRUE(Stored(3, QStringLiteral("PICK")).isNull());
    EXPECT_TRUE(grid->Model().setData(Cell(2, QStringLiteral("PICK")), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(Stored(3, QStringLiteral("PICK")).toInt(), 1);
    // Clearing a tick must write 0 and not NULL, hence the extra isNull check: toInt() would give
    // 0 for both.
    EXPECT_TRUE(grid->Model().setData(Cell(0, QStringLiteral("PICK")), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(Stored(1, QStringLiteral("PICK")).toInt(), 0);
    EXPECT_FALSE(Stored(1, QStringLiteral("PICK")).isNull());
}

TEST_F(ColumnKindTest, AnImageComboShowsTheCaptionOfTheStoredValueLeftAlignedAndStoresTheValue)
{
    const QModelIndex tip = Cell(0, QStringLiteral("TIP"));
    EXPECT_EQ(tip.data().toString(), QStringLiteral("Sayı"));
    EXPECT_EQ(tip.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // TIP is NULL in this row, so no item matches and the cell stays blank.
    EXPECT_EQ(Cell(1, QStringLiteral("TIP")).data().toString(), QString());
    EditCell<TcxImageComboBox>(tip, [](TcxImageComboBox& combo) {
        EXPECT_EQ(combo.currentText(), QStringLiteral("Sayı"));
        // Index 2 is the third item, whose value is 3: the table receives 3 while the cell shows
        // "Tarih".
        combo.setCurrentIndex(2);
    });
    EXPECT_EQ(Stored(1, QStringLiteral("TIP")).toInt(), 3);
    EXPECT_EQ(tip.data().toString(), QStringLiteral("Tarih"));
}

TEST_F(ColumnKindTest, AFixedComboOffersOnlyItsItemsAndStoresTheChosenText)
{
    const QModelIndex kind = Cell(1, QStringLiteral("KIND"));
    EditCell<QComboBox>(kind, [](QComboBox& combo) {
        EXPECT_FALSE(combo.isEditable());
        EXPECT_EQ(combo.count(), 3);
        EXPECT_EQ(combo.currentText(), QStringLiteral("B"));
        combo.setCurrentIndex(2);
    });
    EXPECT_EQ(Stored(2, QStringLiteral("KIND")).toString(), QStringLiteral("C"));
}

TEST_F(ColumnKindTest, AnEditableComboAlsoTakesATextNoneOfItsItemsHas)
{
    // Set on the live column after the grid is shown; it takes effect because EditCell creates a
    // new editor afterwards.
    grid->View().columns[grid->ColumnIndex(QStringLiteral("KIND"))].comboEditable = true;
    const QModelIndex kind = Cell(1, QStringLiteral("KIND"));
    EditCell<QComboBox>(kind, [](QComboBox& combo) {
        EXPECT_TRUE(combo.isEditable());
        EXPECT_EQ(combo.currentText(), QStringLiteral("B"));
        combo.setEditText(QStringLiteral("KOLİ"));
    });
    EXPECT_EQ(Stored(2, QStringLiteral("KIND")).toString(), QStringLiteral("KOLİ"));
}

TEST_F(ColumnKindTest, AMemoKeepsItsLinesAndShowsThemInOneRow)
{
    const QModelIndex note = Cell(0, QStringLiteral("NOTE"));
    EditCell<QPlainTextEdit>(note, [](QPlainTextEdit& memo) { memo.setPlainText(QStringLiteral("birinci satır\nikinci satır")); });
    EXPECT_EQ(Stored(1, QStringLiteral("NOTE")).toString(), QStringLiteral("birinci satır\nikinci satır"));
    // The line break stays in the stored text and becomes a space just for display, in the model
    // and in GridCellText alike.
    EXPECT_EQ(note.data().toString(), QStringLiteral("birinci satır ikinci satır"));
    EXPECT_EQ(GridCellText(grid->View(), 0, grid->View().columns[grid->ColumnIndex(QStringLiteral("NOTE"))]),
              QStringLiteral("birinci satır ikinci satır"));
}

TEST_F(ColumnKindTest, APictureIsShownScaledIntoItsCellAndNeverEdited)
{
    const QModelIndex photo = Cell(0, QStringLiteral("PHOTO"));
    const QPixmap shown = photo.data(Qt::DecorationRole).value<QPixmap>();
    ASSERT_FALSE(shown.isNull());
    // The smaller factor wins: 40/200 = 0.2 against 100/400 = 0.25, which gives 80 × 40 and keeps
    // the proportions.
    EXPECT_EQ(shown.size(), QSize(80, 40));  // 400 × 200 into 100 × 40
    EXPECT_EQ(photo.data().toString(), QString());
    // The second row has no picture, so the decoration is an invalid variant rather than an empty
    // pixmap.
    EXPECT_FALSE(Cell(1, QStringLiteral("PHOTO")).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(grid->Model().flags(photo) & Qt::ItemIsEditable);
    EXPECT_EQ(GridCellText(grid->View(), 0, grid->View().columns[grid->ColumnIndex(QStringLiteral("PHOTO"))]), QString());
}

TEST_F(ColumnKindTest, AReadOnlyColumnRefusesTyping)
{
    const QModelIndex city = Cell(0, QStringLiteral("CITY"));
    EXPECT_FALSE(grid->Model().flags(city) & Qt::ItemIsEditable);
    grid->Site()->setFocus();
    grid->Site()->setCurrentIndex(city);
    QTest::keyClicks(grid->Site(), QStringLiteral("Bursa"));
    QTest::keyClick(grid->Site(), Qt::Key_Return);
    // Typing and Enter must not have created a line edit anywhere below the view; the direct
    // setData further down shows that the model refuses on its own as well.
    EXPECT_EQ(grid->Site()->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(Stored(1, QStringLiteral("CITY")).toString(), QStringLiteral("İzmir"));
    EXPECT_FALSE(grid->Model().setData(city, QStringLiteral("Bursa")));
}

// Rows typed cell by cell: Enter moves on, the last cell of the last row opens a new row
// in its first cell, and every cell opens its editor when reached.
class EnterGridTest : public SalesGridTest {
protected:
    void SetUp() override
    {
        SalesGridTest::SetUp();
        query->Close();
        query->SetSQLText(QStringLiteral("Select ID, CITY, KIND from SALES Order By ID"));
        query->SetKeyFields(QStringLiteral("ID"));
        query->SetUpdateTableName(QStringLiteral("SALES"));
        query->Open();
        grid.SetEditable(true);
        grid.SetAppendable(true);
        grid.SetGoToNextCellOnEnter(true);
        grid.SetAlwaysShowEditor(true);
        grid.SetDataSet(query.get());
        grid.resize(500, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // Translates the current section back to a column, so the checks can name fields whatever the
    // section order is.
    QString FocusedField() const
    {
        const int c = grid.Model().ColumnOfSection(grid.Site()->currentIndex().column());
        return grid.View().columns[c].fieldName;
    }
    TcxGrid grid;
};

TEST_F(EnterGridTest, EnterInTheLastCellOfTheLastRowStartsANewRowInItsFirstCell)
{
    // The fixture's five rows are records 0 to 4. Sections follow the select list here, so column
    // 1 is CITY and column 2 is KIND.
    const QModelIndex last = grid.Model().IndexOfRecord(4);
    grid.Site()->setFocus();
    grid.Site()->setCurrentIndex(last.siblingAtColumn(1));
    auto* editor = grid.Site()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "the editor opens when the cell is reached";
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Bursa"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(FocusedField(), QStringLiteral("KIND"));
    EXPECT_EQ(query->RecordCount(), 5);
    // Sent to the view while KIND, the last cell, is current: the count goes from 5 to 6 and the
    // focus lands on ID of record 5.
    QTest::keyClick(grid.Site(), Qt::Key_Return);
    EXPECT_EQ(query->RecordCount(), 6);
    EXPECT_EQ(grid.FocusedRecord(), 5);
    EXPECT_EQ(FocusedField(), QStringLiteral("ID"));
    EXPECT_EQ(conn.Fetch(QStringLiteral("Select CITY from SALES Where ID = 5")).rows.at(0).at(0).toString(), QStringLiteral("Bursa"));
}

TEST_F(EnterGridTest, WithTheOptionOffEnterOnlyOpensTheCell)
{
    grid.SetGoToNextCellOnEnter(false);
    grid.SetAlwaysShowEditor(false);
    grid.Site()->setFocus();
    grid.Site()->setCurrentIndex(grid.Model().IndexOfRecord(4).siblingAtColumn(2));
    // Checked before the key press, so that the editor found at the end can be put down to Enter.
    EXPECT_EQ(grid.Site()->viewport()->findChild<QLineEdit*>(), nullptr);
    QTest::keyClick(grid.Site(), Qt::Key_Return);
    EXPECT_EQ(query->RecordCount(), 5);
    EXPECT_EQ(FocusedField(), QStringLiteral("KIND"));
    EXPECT_NE(grid.Site()->viewport()->findChild<QLineEdit*>(), nullptr);
}

using VerticalGridKindsTest = SalesGridTest;

TEST_F(VerticalGridKindsTest, ACategoryStartsCollapsedAndExpandsOnAClick)
{
    TcxVerticalGrid grid;
    TcxEditorRow* top = grid.AddRow(QStringLiteral("CITYRow"), QStringLiteral("Şehir"));
    // The last argument starts the category collapsed, so its inner row is left out of the model
    // and the count is 2 instead of 3.
    TcxEditorRow* category = grid.AddCategory(QStringLiteral("detay"), QStringLiteral("Detay"), false);
    TcxEditorRow* inner = grid.AddRow(QStringLiteral("KINDRow"), QStringLiteral("Tür"));
    inner->SetCategoryRow(category);
    top->SetFieldName(QStringLiteral("CITY"));
    inner->SetFieldName(QStringLiteral("KIND"));
    grid.SetDataSet(query.get());
    grid.resize(300, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QAbstractItemModel& model = *grid.View()->model();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_FALSE(inner->Shown());
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("▸ Detay"));
    // A category spans the caption and value columns, and its value cell cannot be edited.
    EXPECT_EQ(grid.View()->columnSpan(1, 0), 2);
    EXPECT_FALSE(model.flags(model.index(1, 1)) & Qt::ItemIsEditable);
    // The click goes to the centre of the category's cell, not to the marker, so the whole row has
    // to react.
    QTest::mouseClick(grid.View()->viewport(), Qt::LeftButton, {}, grid.View()->visualRect(model.index(1, 0)).center());
    EXPECT_TRUE(category->Expanded());
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("▾ Detay"));
    // Once expanded, the inner row follows its category as row 2 and shows KIND of the query's
    // current record.
    EXPECT_EQ(model.index(2, 1).data().toString(), QStringLiteral("A"));
    category->SetExpanded(false);
    EXPECT_EQ(model.rowCount(), 2);
}

TEST_F(VerticalGridKindsTest, APictureRowShowsItsBytesScaledAndAButtonRowReportsItsClick)
{
    TcxVerticalGrid grid;
    grid.SetCaptionWidth(100);
    grid.resize(300, 200);
    TcxEditorRow* picture = grid.AddRow(QStringLiteral("resim"), QStringLiteral("Resim"), TcxEditorRow::Picture);
    picture->SetPictureHeight(50);
    // No data set is attached here, so the rows hold the values given to them directly.
    EXPECT_TRUE(picture->SetValue(Jpeg(100, 100)));
    TcxEditorRow* account = grid.AddRow(QStringLiteral("cari"), QStringLiteral("Cari"));
    account->SetHasButton(true);
    account->SetValue(QStringLiteral("C001"));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QAbstractItemModel& model = *grid.View()->model();
    const QPixmap shown = model.index(0, 1).data(Qt::DecorationRole).value<QPixmap>();
    // The height of 50 is the tighter limit: a 100 × 100 picture is halved to 50 × 50.
    EXPECT_EQ(shown.size(), QSize(50, 50));
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    QSignalSpy clicked(&grid, &TcxVerticalGrid::ButtonClicked);
    // The button is found by its object name, which is the row's name followed by "Button".
    auto* button = grid.findChild<QToolButton*>(QStringLiteral("cariButton"));
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.at(0).at(0).value<TcxEditorRow*>(), account);
}

}  // namespace
