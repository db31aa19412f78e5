/*
 * Drives the unit details dialog from the side of the stock card editor. The fixture owns the unit
 * query and the currency query and lends both to each dialog, which edits the current row in place
 * and leaves posting to its caller. Because the row stays in edit state, values carry over from
 * one dialog to the next within a test. The tests cover the multiplier and unit name at OK, the
 * rights on purchase prices and the barcode menu.
 */
#include "framework/core/userrights.h"
#include "masterdata/stock/birimedit.h"
#include "masterdata/stock/tests/stockfixture.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "testsupport/screenshot.h"

#include <QComboBox>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Dialog grants the tested rights on this module, the one that guards the purchase prices.
constexpr int kAlisFiyatModul = 26;

// The stock card editor's side: its unit work table with one row, and the currency list.
class BirimEditTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        QStringList columns{"ID INTEGER PRIMARY KEY", "KARTNO INTEGER", "STOKID INTEGER", "BIRIMADI NVARCHAR(16)",
                            "BARKOD NVARCHAR(40)", "PLUNO INTEGER", "MINUMUMFIYATPB INTEGER", "MAXIMUMFIYATPB INTEGER"};
        for (const char* number : {"CARPAN", "EN", "BOY", "YUKSEKLIK", "MINUMUMFIYAT", "MAXIMUMFIYAT"})
            columns << QLatin1String(number) + QStringLiteral(" NUMERIC(18, 4)");
        // Each round adds a sale and a purchase price with their currencies; for n = 1 that is
        // SATISFIYATI1, SATISFIYATIPB1, ALISFIYATI1 and ALISFIYATIPB1.
        for (int n = 1; n <= 4; ++n)
            columns << QStringLiteral("SATISFIYATI%1 NUMERIC(18, 4)").arg(n) << QStringLiteral("SATISFIYATIPB%1 INTEGER").arg(n)
                    << QStringLiteral("ALISFIYATI%1 NUMERIC(18, 4)").arg(n) << QStringLiteral("ALISFIYATIPB%1 INTEGER").arg(n);
        Conn().Execute("CREATE TEMP TABLE TMPBIRIMLEREX(" + columns.join(", ") + ")");
        // CARPAN starts at 0, so that a test can see OK replace it.
        Conn().Execute("INSERT INTO TMPBIRIMLEREX(ID, KARTNO, STOKID, BIRIMADI, BARKOD, CARPAN, SATISFIYATI1) "
                       "VALUES(1, 11, 1, 'ADET', '', 0, 12.5)");
        Insert("TBLDOVIZLER", {{"KARTNO", 1}, {"SEMBOL", "USD"}});
        birimQ = std::make_unique<TQuery>(&Conn());
        birimQ->SetSQLText("SELECT * FROM TMPBIRIMLEREX");
        birimQ->SetKeyFields("ID");
        birimQ->SetUpdateTableName("TMPBIRIMLEREX");
        birimQ->Open();
        // The dialog is handed a row that is already being edited.
        birimQ->Edit();
        dovizQ = std::make_unique<TQuery>(&Conn());
        // Number 0 stands for TL, which the fixture does not insert into TBLDOVIZLER, so the list
        // adds it by hand.
        dovizQ->SetSQLText("SELECT 0 AS KARTNO, 'TL' AS SEMBOL UNION ALL SELECT KARTNO, SEMBOL FROM TBLDOVIZLER");
        dovizQ->Open();
    }
    void TearDown() override
    {
        birimQ.reset();
        dovizQ.reset();
        StockTest::TearDown();
    }
    // Rights are granted before the dialog is built, so it finds them whenever it reads them. The
    // queries are set before the edit type and the first show. The dialog receives plain pointers,
    // and the fixture must outlive it.
    std::unique_ptr<TBirimEditFrm> Dialog(int rights)
    {
        GiveRight(kAlisFiyatModul, rights);
        auto dialog = std::make_unique<TBirimEditFrm>(main.get());
        dialog->FBirimExQ = birimQ.get();
        dialog->FDovizQ = dovizQ.get();
        dialog->FBirimExTable = "TMPBIRIMLEREX";
        dialog->SetEditType(edEdit);
        dialog->show();
        return dialog;
    }
    // Line edits tell their own state, while currency combos tell it through their data binding.
    // An unknown or unsupported control fails the test, so a misspelt name cannot pass as
    // editable.
    bool ReadOnly(TBirimEditFrm& dialog, const char* name)
    {
        QWidget* control = dialog.findChild<QWidget*>(QLatin1String(name));
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            return edit->isReadOnly();
        if (auto* combo = qobject_cast<TcxDBLookupComboBox*>(control))
            return combo->DataBinding().ReadOnly();
        ADD_FAILURE() << name;
        return false;
    }

    std::unique_ptr<TQuery> birimQ;
    std::unique_ptr<TQuery> dovizQ;
};

TEST_F(BirimEditTest, OkLeavesTheEditedRowUnpostedWithAPositiveMultiplier)
{
    auto dialog = Dialog(RightAll);
    EXPECT_EQ(dialog->windowTitle(), "Birim Detayları");
    EXPECT_FALSE(dialog->saveAndNewBtn->isVisible());
    EXPECT_EQ(dialog->birimAdiCB->currentText(), "ADET");
    QStringList suggestions;
    for (int i = 0; i < dialog->birimAdiCB->count(); ++i)
        suggestions << dialog->birimAdiCB->itemText(i);
    EXPECT_EQ(suggestions, TBirimEditFrm::BirimAdlari());
    EXPECT_EQ(suggestions.size(), 15);
    SaveScreenshot(*dialog, "birimedit");
    auto* price = dialog->findChild<QLineEdit*>("SATISFIYATI2");
    // The comma is the decimal separator here, so the field must read 7.5.
    QTest::keyClicks(price, "7,5");
    dialog->okButton->click();
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    // OK accepts the dialog but does not post: the row is still in edit state, and the count below
    // finds no stored CARPAN of 1.
    EXPECT_EQ(birimQ->State(), dsEdit);
    EXPECT_DOUBLE_EQ(birimQ->FieldByName("CARPAN").AsFloat(), 1);
    EXPECT_DOUBLE_EQ(birimQ->FieldByName("SATISFIYATI2").AsFloat(), 7.5);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TMPBIRIMLEREX WHERE CARPAN = 1"), 0);

    // A negative multiplier is replaced by 1 just as 0 was, while the positive 2.5 further down is
    // kept.
    birimQ->FieldByName("CARPAN").SetValue(-3);
    auto again = Dialog(RightAll);
    again->cmdOK->trigger();
    EXPECT_DOUBLE_EQ(birimQ->FieldByName("CARPAN").AsFloat(), 1);
    birimQ->FieldByName("CARPAN").SetValue(2.5);
    auto third = Dialog(RightAll);
    third->cmdOK->trigger();
    EXPECT_DOUBLE_EQ(birimQ->FieldByName("CARPAN").AsFloat(), 2.5);
}

TEST_F(BirimEditTest, OkWaitsForAUnitNameWhichIsUpperCase)
{
    auto dialog = Dialog(RightAll);
    EXPECT_TRUE(dialog->okButton->isEnabled());
    dialog->birimAdiCB->lineEdit()->clear();
    QTest::keyClick(dialog->birimAdiCB->lineEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(birimQ->FieldByName("BIRIMADI").AsString().isEmpty());
    EXPECT_FALSE(dialog->okButton->isEnabled());
    // The action is triggered directly, because a disabled button alone would not prove that OK is
    // blocked by other routes.
    dialog->cmdOK->trigger();
    EXPECT_NE(dialog->result(), int(QDialog::Accepted));
    QTest::keyClicks(dialog->birimAdiCB->lineEdit(), "koli");
    // Upper-casing follows Turkish rules: the i becomes a dotted İ, where the general rule would
    // give KOLI.
    EXPECT_EQ(birimQ->FieldByName("BIRIMADI").AsString().toStdString(), "KOLİ");
    EXPECT_TRUE(dialog->okButton->isEnabled());
}

TEST_F(BirimEditTest, PurchasePricesFollowTheRightsOfTheirModule)
{
    // The guarded list goes beyond purchase prices: BOY, YUKSEKLIK, PLUNO and the minimum price
    // follow the same right, while EN does not.
    const QList<const char*> guarded = {"ALISFIYATI1", "ALISFIYATI4", "MAXIMUMFIYAT", "BOY", "YUKSEKLIK", "PLUNO",
                                        "MINUMUMFIYAT", "ALISFIYATIPB1", "ALISFIYATIPB4", "MINUMUMFIYATPB",
                                        "MAXIMUMFIYATPB"};
    const QList<const char*> free = {"BARKOD", "CARPAN", "EN", "SATISFIYATI1", "SATISFIYATIPB1"};
    struct Case {
        int rights;
        bool tabShown, guardedEditable;
    };
    // The two rights act separately. View alone shows the purchase tab with its fields locked;
    // edit alone hides the tab but leaves the fields editable.
    for (const Case& c : QList<Case>{{RightAll, true, true}, {RightView, true, false}, {0, false, false},
                                     {RightEdit, false, true}}) {
        SCOPED_TRACE(c.rights);
        auto dialog = Dialog(c.rights);
        EXPECT_EQ(dialog->pages->isTabVisible(dialog->pages->indexOf(dialog->alisPage)), c.tabShown);
        EXPECT_EQ(dialog->pages->currentIndex(), 0);
        for (const char* name : guarded)
            EXPECT_EQ(ReadOnly(*dialog, name), !c.guardedEditable) << name;
        for (const char* name : free)
            EXPECT_FALSE(ReadOnly(*dialog, name)) << name;
    }
    auto viewed = Dialog(RightAll);
    // View mode locks even the fields that no right guards, although all rights are granted.
    viewed->SetEditType(edView);
    for (const char* name : free)
        EXPECT_TRUE(ReadOnly(*viewed, name)) << name;
}

TEST_F(BirimEditTest, TheBarcodeMenuWorksOnTheEditedRow)
{
    auto dialog = Dialog(RightAll);
    const QList<QAction*> items = dialog->barkodMenu->actions();
    ASSERT_EQ(items.size(), 5);
    // The fifth item makes a scale code. Nothing is stored yet, so it is 00001, and it must reach
    // both the field and the visible edit.
    items[4]->trigger();
    EXPECT_EQ(birimQ->FieldByName("BARKOD").AsString(), "00001");
    EXPECT_EQ(dialog->barkodEdit->text(), "00001");
}

}  // namespace
