#include "gridfixture.h"

#include "platform/db/field.h"
#include "platform/ui/dbcontrols.h"

#include <QTest>

using namespace zd;

namespace {

class DbControlsTest : public SalesGridTest {};

TEST_F(DbControlsTest, AnEditFollowsTheCurrentRowAndTypingEditsTheField)
{
    TcxDBTextEdit edit;
    edit.DataBinding().SetDataField(QStringLiteral("CITY"));
    edit.DataBinding().SetDataSet(query.get());
    EXPECT_EQ(edit.text(), QStringLiteral("İzmir"));
    query->Next();
    EXPECT_EQ(edit.text(), QStringLiteral("Ankara"));

    edit.setCursorPosition(6);
    QTest::keyClicks(&edit, QStringLiteral("li"));
    EXPECT_EQ(query->State(), dsEdit);
    EXPECT_EQ(query->FieldByName(QStringLiteral("CITY")).AsString(), QStringLiteral("Ankarali"));
    EXPECT_EQ(edit.cursorPosition(), 8);
    query->Cancel();
    EXPECT_EQ(edit.text(), QStringLiteral("Ankara"));

    query->Close();
    EXPECT_TRUE(edit.text().isEmpty());
    QTest::keyClicks(&edit, QStringLiteral("x"));
    EXPECT_FALSE(query->Active());
}

TEST_F(DbControlsTest, ANumberFieldTakesTheTypedTextAndAnEmptyEntryClearsIt)
{
    TcxDBTextEdit edit;
    edit.DataBinding().SetDataField(QStringLiteral("QTY"));
    edit.DataBinding().SetDataSet(query.get());
    EXPECT_EQ(edit.text(), QStringLiteral("3"));
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("42"));
    EXPECT_EQ(query->FieldByName(QStringLiteral("QTY")).AsInteger(), 42);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_TRUE(query->FieldByName(QStringLiteral("QTY")).IsNull());
}

TEST_F(DbControlsTest, ALookupShowsTheListTextOfTheKeyAndAChoiceStoresTheKey)
{
    conn.Execute(QStringLiteral("Create Table KINDS(CODE NVARCHAR(10) PRIMARY KEY, NAME NVARCHAR(30));"
                                "Insert Into KINDS Values('A', 'Perakende');"
                                "Insert Into KINDS Values('B', 'Toptan')"));
    TQuery kinds(&conn);
    kinds.SetSQLText(QStringLiteral("Select CODE, NAME from KINDS Order By CODE"));
    TcxDBLookupComboBox combo;
    combo.DataBinding().SetDataField(QStringLiteral("KIND"));
    combo.DataBinding().SetDataSet(query.get());
    combo.SetListSource(&kinds, QStringLiteral("CODE"), QStringLiteral("NAME"));
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);

    kinds.Open();
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Perakende"));
    query->Next();
    EXPECT_EQ(combo.currentText(), QStringLiteral("Toptan"));

    emit combo.activated(0);
    EXPECT_EQ(query->FieldByName(QStringLiteral("KIND")).AsString(), QStringLiteral("A"));
    query->Post();
    EXPECT_EQ(conn.Fetch(QStringLiteral("Select KIND from SALES where ID = 2")).rows.at(0).at(0).toString(),
              QStringLiteral("A"));

    conn.Execute(QStringLiteral("Update SALES set KIND = 'Z' where ID = 3"));
    query->Refresh();
    query->Next();
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(query->FieldByName(QStringLiteral("KIND")).AsString(), QStringLiteral("Z"));
}

}  // namespace
