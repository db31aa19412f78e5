/*
 * Drives the currency card editor and the currency list against a real SQLite schema, then reads
 * the tables back to see what was stored. The editor test follows a new card from its reserved
 * number through the enabling of OK to the saved row. The list test checks which cards are shown
 * and that a delete keeps the row.
 */
#include "masterdata/currency/dovizedit.h"
#include "masterdata/currency/dovizlist.h"

#include "framework/messages/presenter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/tables/tablegroups.h"
#include "testsupport/officefixture.h"
#include "testsupport/screenshot.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class DovizEditTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because Conn() is used below to create the tables.
        OfficeMainTest::SetUp();
        const QList<schema::TableDef> tables =
            schema::NumberingTables() + schema::UserLogDesignTables() + schema::CashTables();
        TSQLiteTables schemaTables(tables);
        TDbSchemaConnection target(Conn());
        TSQLiteTable builder;
        schemaTables.CreateTableList(target, builder, tables);
    }
};

TEST_F(DovizEditTest, ANewCurrencyIsSavedOnlyWithASymbolUnderAReservedNumber)
{
    // Card number 3 is taken, so the new card must be offered 4.
    Conn().Execute(QStringLiteral("Insert Into TBLDOVIZLER(SEMBOL, DELETED, KARTNO) Values('USD', 0, 3)"));
    TDovizEditForm editor;
    editor.SetEditType(edAdd);
    // This handler stands in for the user: RunDialog below calls it with the editor open, and its
    // return value becomes the dialog's result.
    presenter.OnDialog(editor.objectName(), [&](QDialog&) {
        editor.show();
        EXPECT_EQ(editor.kartNoEdit->text(), QStringLiteral("4"));
        EXPECT_TRUE(editor.kartNoEdit->isReadOnly());
        EXPECT_FALSE(editor.okButton->isEnabled());
        QTest::keyClicks(editor.sembolEdit, QStringLiteral("EUR"));
        QTest::keyClicks(editor.aciklamaEdit, QStringLiteral("Euro"));
        EXPECT_TRUE(editor.okButton->isEnabled());
        EXPECT_FALSE(SaveScreenshot(editor, QStringLiteral("currency-editor")).isEmpty());
        // A description alone is not enough: emptying the symbol must disable OK again although
        // the other field is still filled.
        editor.sembolEdit->selectAll();
        QTest::keyClick(editor.sembolEdit, Qt::Key_Backspace);
        EXPECT_FALSE(editor.okButton->isEnabled());
        QTest::keyClicks(editor.sembolEdit, QStringLiteral("EUR"));
        editor.okButton->click();
        return editor.result();
    });
    EXPECT_EQ(Presenter().RunDialog(editor), int(QDialog::Accepted));
    const auto rows = Conn().Fetch(QStringLiteral("Select SEMBOL, ACIKLAMA, KAYITTARIHI from TBLDOVIZLER Where KARTNO = 4")).rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("EUR"));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("Euro"));
    // The test never enters a record date, so a value here shows that saving fills it in.
    EXPECT_FALSE(rows[0][2].isNull());
}

// The using declarations make these two members callable from the test.
class TestDovizList : public TdovizForm {
public:
    using TdovizForm::DeleteRecordData;
    using TdovizForm::FormShow;
};

TEST_F(DovizEditTest, TheListShowsTheLiveCurrenciesAndADeleteOnlyMarksTheCard)
{
    Conn().Execute(QStringLiteral("Insert Into TBLDOVIZLER(SEMBOL, ACIKLAMA, DELETED, KARTNO) Values('USD', 'Dolar', 0, 3);"
                                  "Insert Into TBLDOVIZLER(SEMBOL, ACIKLAMA, DELETED, KARTNO) Values('EUR', 'Euro', 0, 4);"
                                  "Insert Into TBLDOVIZLER(SEMBOL, ACIKLAMA, DELETED, KARTNO) Values('DEM', 'Mark', 1, 2)"));
    TestDovizList list;
    list.show();
    list.FormShow();
    // Three cards exist, but DEM is marked deleted, which leaves USD and EUR.
    EXPECT_EQ(list.mainQ->RecordCount(), 2);
    EXPECT_FALSE(SaveScreenshot(list, QStringLiteral("currency-list")).isEmpty());
    const QVariant usd = Conn().Fetch(QStringLiteral("Select ID from TBLDOVIZLER Where SEMBOL = 'USD'")).rows[0][0];
    EXPECT_TRUE(list.DeleteRecordData(usd));
    // Reading the row back by its ID proves both things at once: the card still exists and its
    // mark went from 0 to 1.
    EXPECT_EQ(Conn().Fetch(QStringLiteral("Select DELETED from TBLDOVIZLER Where ID = %1").arg(usd.toInt())).rows[0][0].toInt(), 1);
}

}  // namespace
