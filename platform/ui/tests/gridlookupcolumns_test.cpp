/*
 * Checks the grid's look-up and button columns from the text shown, through the cell editor, to
 * the row stored in the table. The fixture extends the sales table and builds three columns: 0 and
 * 1 show the code and the name of the same CITYNO key, and 2 is a note with a button. EditCell
 * drives an editor the way the view does, and Stored reads the result back with its own select, so
 * a check sees what was posted and not what the grid displays. The button's handler records its
 * calls in clicked.
 */
#include "gridfixture.h"

#include "platform/ui/buttonedit.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/gridrows.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// The SALES rows with a city number looked up in a list of cities by code and by name,
// and a note column with a button.
class GridColumnKindsTest : public SalesGridTest {
protected:
    void SetUp() override
    {
        SalesGridTest::SetUp();
        conn.Execute(QStringLiteral(
            "Create Table CITIES(NO INTEGER, CODE NVARCHAR(8), NAME NVARCHAR(30));"
            "Insert Into CITIES Values(6, 'ANK', 'Ankara'); Insert Into CITIES Values(35, 'İZM', 'İzmir');"
            "Insert Into CITIES Values(19, 'ÇRM', 'Çorum'); Insert Into CITIES Values(34, 'IST', 'ısparta');"
            "Alter Table SALES Add CITYNO INTEGER; Alter Table SALES Add NOTE NVARCHAR(20);"
            "Update SALES Set CITYNO = 35 Where ID In (1, 3); Update SALES Set CITYNO = 6 Where ID In (2, 5);"
            "Update SALES Set CITYNO = 99 Where ID = 4"));
        cities = std::make_unique<TQuery>(&conn);
        cities->SetSQLText(QStringLiteral("Select * from CITIES"));
        cities->Open();
        // The base fixture opened this query before CITYNO and NOTE existed. Opening it again lets
        // the "Select *" pick up both, and the key field and update table that posting edits
        // relies on are set while it is closed.
        query->Close();
        query->SetKeyFields(QStringLiteral("ID"));
        query->SetUpdateTableName(QStringLiteral("SALES"));
        query->Open();
        grid = std::make_unique<TcxGrid>();
        // Both columns edit CITYNO and differ in the list field they show: 0 picks CODE and 1
        // picks NAME from the pair passed below. A key stored through one column therefore changes
        // the text of the other.
        for (int shown : {0, 1}) {
            GridColumn column;
            column.fieldName = QStringLiteral("CITYNO");
            column.caption = shown == 0 ? QStringLiteral("Kod") : QStringLiteral("Şehir");
            SetGridLookupColumn(column, cities.get(), QStringLiteral("NO"), {QStringLiteral("CODE"), QStringLiteral("NAME")},
                                shown);
            grid->View().columns << column;
        }
        GridColumn note;
        note.fieldName = QStringLiteral("NOTE");
        note.caption = QStringLiteral("Not");
        // The handler receives a zero-based record while SetRecNo counts from one, hence the + 1:
        // record 2 becomes record number 3, the row with ID 3.
        SetGridButtonColumn(note, [this](int record) {
            clicked << record;
            query->SetRecNo(record + 1);
            query->Edit();
            query->FieldByName(QStringLiteral("NOTE")).SetValue(QStringLiteral("seçildi"));
            query->Post();
        });
        grid->View().columns << note;
        grid->SetEditable(true);
        grid->SetDataSet(query.get());
        grid->resize(500, 300);
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }
    void TearDown() override
    {
        // The grid goes first because its columns point to the cities query and its data set is
        // the query that the base fixture destroys.
        grid.reset();
        cities.reset();
        SalesGridTest::TearDown();
    }
    QModelIndex Cell(int row, int column) const
    {
        // Turns a position in View().columns into the model's own column through the list of
        // sections, so tests can name a cell by the order in which the columns were added.
        return grid->Model().index(row, static_cast<int>(grid->Model().Sections().indexOf(column)));
    }
    // Opens the cell's editor, lets the test work it and closes it as Enter does.
    template <class Editor, class Work>
    void EditCell(int row, int column, Work work)
    {
        grid->Site()->setFocus();
        grid->Site()->setCurrentIndex(Cell(row, column));
        grid->Site()->edit(Cell(row, column));
        auto* editor = qobject_cast<Editor*>(grid->Site()->indexWidget(Cell(row, column)));
        // A cell whose editor has another type gives a null pointer here. The assertion then
        // leaves this helper alone; the calling test runs on to its own checks.
        ASSERT_NE(editor, nullptr);
        work(*editor);
        QAbstractItemDelegate& delegate = *grid->Site()->itemDelegate();
        // Committing has to precede closing, because the value is read from the editor while it
        // still exists. Item views dispose of a closed editor with deleteLater, so the deferred
        // deletions are sent by hand; no event loop runs here to do it.
        emit delegate.commitData(editor);
        emit delegate.closeEditor(editor);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVariant Stored(int id, const char* field)
    {
        // Takes the first value of the first row, so the id must exist in SALES.
        return conn.Fetch(QStringLiteral("Select %1 from SALES Where ID = %2").arg(QLatin1String(field)).arg(id)).rows.at(0).at(0);
    }

    std::unique_ptr<TQuery> cities;
    std::unique_ptr<TcxGrid> grid;
    QList<int> clicked;
};

TEST_F(GridColumnKindsTest, LookupColumnsShowTheListFieldsOfTheKey)
{
    const TGridTableView& view = grid->View();
    // Row 0 is ID 1 with key 35, which gives İZM in the code column and İzmir in the name column.
    // Row 3 holds key 99, which CITIES does not have.
    EXPECT_EQ(GridCellText(view, 0, view.columns[0]), QStringLiteral("İZM"));
    EXPECT_EQ(GridCellText(view, 0, view.columns[1]), QStringLiteral("İzmir"));
    EXPECT_EQ(GridCellText(view, 1, view.columns[1]), QStringLiteral("Ankara"));
    // A key the list lacks shows empty and stays stored.
    EXPECT_EQ(GridCellText(view, 3, view.columns[1]), QString());
    EXPECT_EQ(view.Value(3, view.columns[1]).toInt(), 99);
    // The list read again is shown at once.
    conn.Execute(QStringLiteral("Update CITIES Set NAME = 'Angora' Where NO = 6"));
    cities->Refresh();
    EXPECT_EQ(GridCellText(view, 1, view.columns[1]), QStringLiteral("Angora"));
    EXPECT_EQ(grid->Model().data(Cell(0, 1), Qt::DisplayRole).toString(), QStringLiteral("İzmir"));
}

// The search keeps no look-up texts: they follow the list, whose changes it does not see.
TEST_F(GridColumnKindsTest, TheFindPanelSearchesTheListTextsShownNow)
{
    // No grid column shows the CITY field, so the hits come from the looked-up name. Key 6 stands
    // in IDs 2 and 5, hence two rows.
    grid->SetFindText(QStringLiteral("ankara"));
    EXPECT_EQ(grid->Model().rowCount(), 2);
    conn.Execute(QStringLiteral("Update CITIES Set NAME = 'Angora' Where NO = 6"));
    cities->Refresh();
    // Clearing the text in between makes the second search for the same word a real change of the
    // find text.
    grid->SetFindText(QString());
    grid->SetFindText(QStringLiteral("ankara"));
    EXPECT_EQ(grid->Model().rowCount(), 0);
    grid->SetFindText(QStringLiteral("angora"));
    EXPECT_EQ(grid->Model().rowCount(), 2);
}

TEST_F(GridColumnKindsTest, TypedTextPicksTheKeyByCodeOrByName)
{
    struct Case {
        int column;
        QString typed;
        QVariant key;  // invalid: nothing matches
    } cases[] = {
        {0, QStringLiteral("ank"), 6},        // a code's start
        {1, QStringLiteral("ÇORUM"), 19},     // a whole name, case ignored
        {1, QStringLiteral("IS"), 34},        // I is the capital of ı
        {1, QStringLiteral("izm"), 35},       // i is İ
        {0, QStringLiteral("XYZ"), QVariant()},
    };
    for (const Case& c : cases) {
        const QVariant key = GridLookupKeyOfText(grid->View().columns[c.column], c.typed);
        // Validity is compared on its own because an invalid QVariant also converts to 0, which
        // would look like a key.
        EXPECT_EQ(key.isValid(), c.key.isValid()) << c.typed.toStdString();
        if (c.key.isValid()) {
            EXPECT_EQ(key.toInt(), c.key.toInt()) << c.typed.toStdString();
        }
    }
}

TEST_F(GridColumnKindsTest, TheLookupEditorStoresThePickedKeyAndKeepsTheValueForAnUnknownText)
{
    // Row 1 is ID 2 with key 6. The editor offers the four rows of CITIES, and "çor" is enough to
    // find Çorum, so 19 is stored and the code column follows with ÇRM.
    EditCell<TGridLookupEditor>(1, 1, [](TGridLookupEditor& editor) {
        EXPECT_EQ(editor.currentText(), QStringLiteral("Ankara"));
        EXPECT_EQ(editor.count(), 4);
        editor.setEditText(QStringLiteral("çor"));
    });
    EXPECT_EQ(Stored(2, "CITYNO").toInt(), 19);
    EXPECT_EQ(GridCellText(grid->View(), 1, grid->View().columns[0]), QStringLiteral("ÇRM"));
    // A text that matches no city must leave key 35 in place instead of clearing the field.
    EditCell<TGridLookupEditor>(0, 0, [](TGridLookupEditor& editor) { editor.setEditText(QStringLiteral("nowhere")); });
    EXPECT_EQ(Stored(1, "CITYNO").toInt(), 35);
    // Entry 0 is Ankara, the first row of the list, so picking it stores key 6.
    EditCell<TGridLookupEditor>(0, 0, [](TGridLookupEditor& editor) { editor.setCurrentIndex(0); });
    EXPECT_EQ(Stored(1, "CITYNO").toInt(), 6);
}

TEST_F(GridColumnKindsTest, TheButtonRunsTheHandlerForTheCellsRecordAndTheTextStaysReadOnly)
{
    EditCell<TcxButtonEdit>(2, 2, [this](TcxButtonEdit& editor) {
        EXPECT_TRUE(editor.isReadOnly());
        // The handler edits and posts the record while this editor is still open, so the editor
        // must take over the new text. Otherwise the commit that follows in EditCell could write
        // the old text back.
        editor.Button(0)->trigger();
        EXPECT_EQ(editor.text(), QStringLiteral("seçildi"));
        EXPECT_EQ(clicked, QList<int>{2});
    });
    EXPECT_EQ(Stored(3, "NOTE").toString(), QStringLiteral("seçildi"));
    grid->Site()->setCurrentIndex(Cell(4, 2));
    // Without an open editor the click goes to the current cell's record, here row 4.
    EXPECT_TRUE(ClickGridColumnButton(*grid, 2));
    EXPECT_EQ(clicked, (QList<int>{2, 4}));
    EXPECT_FALSE(ClickGridColumnButton(*grid, 0));  // not a button column
}

TEST_F(GridColumnKindsTest, ADisabledButtonRunsNothingAndShowsItsHint)
{
    SetGridButtonEnabled(grid->View().columns[2], false, QStringLiteral("Birim seçimi bu sürümde yok"));
    // The column was changed directly in the view's list, so the grid is told to take the change
    // over before the hint is read.
    grid->LayoutChanged();
    EXPECT_EQ(grid->Model().data(Cell(0, 2), Qt::ToolTipRole).toString(), QStringLiteral("Birim seçimi bu sürümde yok"));
    EditCell<TcxButtonEdit>(0, 2, [](TcxButtonEdit& editor) {
        EXPECT_FALSE(editor.Button(0)->isEnabled());
        editor.Button(0)->trigger();
    });
    grid->Site()->setCurrentIndex(Cell(0, 2));
    EXPECT_FALSE(ClickGridColumnButton(*grid, 2));
    EXPECT_TRUE(clicked.isEmpty());
    // Null, and not an empty text, shows two things: the handler did not run, and closing an
    // untouched editor wrote nothing.
    EXPECT_TRUE(Stored(1, "NOTE").isNull());
}

TEST_F(GridColumnKindsTest, AnEditableButtonTextIsStored)
{
    // The preceding tests see a read-only text by default. With the flag off, the typed text is
    // stored by the editor's commit and the button's handler plays no part.
    grid->View().columns[2].button.textReadOnly = false;
    EditCell<TcxButtonEdit>(0, 2, [](TcxButtonEdit& editor) {
        EXPECT_FALSE(editor.isReadOnly());
        editor.setText(QStringLiteral("elle"));
    });
    EXPECT_EQ(Stored(1, "NOTE").toString(), QStringLiteral("elle"));
}

}  // namespace
