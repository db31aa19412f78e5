/*
 * Drives the route editor and the route list through their own actions and compares the editor's
 * temporary copy with the stored tables. The copy holds one status per customer: 0 as stored, 1
 * added, 2 changed, 3 removed. Buttons and typing move these states, and SaveAndClose carries them
 * into TBLBOLGECARILER. Rows reads the copy and Stored the saved table, so a test can check both
 * sides of a save. Answers and dialog handlers have to be given to the presenter before the action
 * that asks for them.
 */
#include "exchange/terminal/rootedit.h"

#include "exchange/terminal/registerterminal.h"
#include "exchange/terminal/roottanimlari.h"
#include "exchange/terminal/routecustomers.h"
#include "exchange/terminal/tests/terminalfixture.h"
#include "framework/operations/selectform.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"
#include "testsupport/screenshot.h"

#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Accounts 1 to 4; route 1 "A1" of salesman 7 with the stored customers 1 and 2.
class RootEditTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        RegisterTerminal();
        Insert(QStringLiteral("TBLPERSONEL"),
               {{"KARTNO", 7}, {"AD", "Ali"}, {"SOYAD", "Işık"}, {"PERSONELTIP", 1}, {"DELETED", 0}});
        for (int i = 1; i <= 4; ++i)
            AddCari(i, QStringLiteral("C%1").arg(i));
        // Customer 1 has a barcode and EKSTRE 1, customer 2 has neither, so both kinds of stored
        // row are at hand. Accounts 3 and 4 stay free for the picker.
        AddRoute(1, QStringLiteral("A1"), {{"PLASIYER", 7}});
        AddRouteCustomer(1, 1, QStringLiteral("0000000000019"), 1);
        AddRouteCustomer(1, 2);
    }
    std::unique_ptr<TrootEditFrm> Editor(TEditType type, const QVariant& id = QVariant())
    {
        auto editor = std::make_unique<TrootEditFrm>(main.get());
        editor->SetEditType(type);
        editor->SetIndexValue(id);
        editor->show();
        return editor;
    }
    // The card's copy: "CARIKARTNO:STATUS:BARKOD" by account.
    QStringList Rows(TrootEditFrm& editor)
    {
        // Reads the temporary table directly rather than cariQ, so rows with status 3 show up here
        // although the grid's query no longer counts them.
        return Column(QStringLiteral("Select CAST(CARIKARTNO AS TEXT) || ':' || STATUS || ':' || IFNULL(BARKOD, '') From ") +
                      editor.Customers().TempTable() + QStringLiteral(" Order By CARIKARTNO"));
    }
    QStringList Stored(int route)
    {
        // The middle part is EKSTRE here, not STATUS as in Rows: "1:1:" means a statement flag in
        // this list but an added row in the other. NULL flags read as 0 and NULL barcodes as
        // empty.
        return Column(QStringLiteral("Select CAST(CARIKARTNO AS TEXT) || ':' || IFNULL(EKSTRE, 0) || ':' || IFNULL(BARKOD, '') "
                                     "From TBLBOLGECARILER Where BOLGEID = %1 Order By CARIKARTNO")
                          .arg(route));
    }
    // Static, so that the case lambdas, which capture nothing, can call it. A failed ASSERT_TRUE
    // leaves only this helper, not the test that called it.
    static void Tick(TrootEditFrm& editor, int kartNo, const char* field = "SEC", const QVariant& value = 1)
    {
        ASSERT_TRUE(editor.cariQ->Locate(QStringLiteral("CARIKARTNO"), {kartNo}));
        editor.cariQ->Edit();
        editor.cariQ->FieldByName(QLatin1String(field)).SetValue(value);
        editor.cariQ->Post();
    }
    static void SetCode(TrootEditFrm& editor, const QString& code)
    {
        // The row is left in edit mode without a Post, so the typed code is still pending when
        // SaveAndClose runs.
        editor.mainQ->Edit();
        editor.mainQ->FieldByName(QStringLiteral("BOLGEKODU")).SetValue(code);
    }
public:
    // The next picker ticks and takes every account it offers; the offered ones afterwards.
    std::shared_ptr<QStringList> PickAll()
    {
        // The list is shared because the handler runs only when a picker opens, after this method
        // has returned; until then the list is empty. The method is public because case lambdas
        // call it through a RootEditTest reference, which C++ refuses for a protected member when
        // the caller is a derived class.
        auto offered = std::make_shared<QStringList>();
        presenter.OnDialog(QStringLiteral("TselectForm"), [offered](QDialog& dialog) {
            auto& form = static_cast<TselectForm&>(dialog);
            form.show();
            for (int row = 0; row < form.Query().RecordCount(); ++row)
                *offered << form.Query().RawValueAt(row, form.Query().FieldByName(QStringLiteral("KARTNO")).Index()).toString();
            form.SetShownChecked(true);
            form.cmdOK->trigger();
            return form.result();
        });
        return offered;
    }
};

TEST_F(RootEditTest, AStoredRouteLoadsItsCustomersAndOffersOnlyTheOthers)
{
    auto editor = Editor(edEdit, 1);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Root Detayları"));
    EXPECT_EQ(Rows(*editor), (QStringList{"1:0:0000000000019", "2:0:"}));
    EXPECT_EQ(editor->plasiyerCB->currentText(), QStringLiteral("Ali Işık"));

    // The answer is queued first because the deletion asks while cmdDeleteExecute is still
    // running.
    presenter.QueueAnswer(0);  // "Evet" to the deletion
    ASSERT_TRUE(editor->cariQ->Locate(QStringLiteral("CARIKARTNO"), {2}));
    editor->cmdDeleteExecute();
    EXPECT_EQ(editor->cariQ->RecordCount(), 1);

    const auto offered = PickAll();
    editor->cxButton1Click();
    // Account 2 is not offered again although it was just removed: its row is still in the copy
    // with status 3, and the picker leaves out accounts found there.
    EXPECT_EQ(*offered, (QStringList{"3", "4"}));
    EXPECT_EQ(Rows(*editor), (QStringList{"1:0:0000000000019", "2:3:", "3:1:", "4:1:"}));
}

TEST_F(RootEditTest, OneCandidateIsTakenWithoutThePicker)
{
    // Deleted accounts are no candidates, so account 1 is the only one left for the new route.
    Conn().Execute(QStringLiteral("UPDATE TBLCARI SET DELETED = 1 WHERE KARTNO IN (2, 3, 4)"));
    bool shown = false;
    presenter.OnDialog(QStringLiteral("TselectForm"), [&](QDialog&) {
        shown = true;
        return int(QDialog::Rejected);
    });
    auto editor = Editor(edAdd);
    editor->cxButton1Click();
    EXPECT_FALSE(shown);
    // The second press finds account 1 already in the copy, so it neither opens a picker nor adds
    // the row twice.
    EXPECT_EQ(Rows(*editor), QStringList{"1:1:"});
    editor->cxButton1Click();  // nothing left to offer
    EXPECT_EQ(Rows(*editor), QStringList{"1:1:"});
}

TEST_F(RootEditTest, RowStatesMoveAsCustomersAreRemovedAndTyped)
{
    // rows is the copy before saving and stored the table after it, so each case checks the state
    // change and its effect separately.
    struct Case {
        const char* name;
        std::function<void(RootEditTest&, TrootEditFrm&)> act;
        QStringList rows;
        QStringList stored;
    };
    const QList<Case> cases{
        {"Kart Çıkart drops added rows and marks stored ones",
         [](RootEditTest& t, TrootEditFrm& e) {
             // Ticking 1 and 3 covers both outcomes of the removal: row 3 was only added and
             // vanishes from the copy, while row 1 is stored and must stay with status 3 so that
             // saving can delete it.
             t.PickAll();
             e.cxButton1Click();
             Tick(e, 1);
             Tick(e, 3);
             e.cxButton2Click();
         },
         {"1:3:0000000000019", "2:0:", "4:1:"},
         {"2:0:", "4:0:"}},
        {"a changed row ticked is removed too",
         [](RootEditTest&, TrootEditFrm& e) {
             // Barcode generation moves row 2 from status 0 to 2 before the removal takes it to 3.
             // The new code stays in the copy, but the row is deleted from the table on saving.
             e.cxButton3Click();
             Tick(e, 2);
             e.cxButton2Click();
         },
         {"1:0:0000000000019", "2:3:0000000000028"},
         {"1:1:0000000000019"}},
        {"a statement flag typed on a stored row is stored",
         [](RootEditTest&, TrootEditFrm& e) { Tick(e, 2, "EKSTRE", 1); },
         {"1:0:0000000000019", "2:2:"},
         {"1:1:0000000000019", "2:1:"}},
        {"ticking alone changes nothing",
         [](RootEditTest&, TrootEditFrm& e) { Tick(e, 2); },
         {"1:0:0000000000019", "2:0:"},
         {"1:1:0000000000019", "2:0:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case has saved its changes to route 1, so the two stored customers are put
        // back before the next editor loads them.
        Conn().Execute(QStringLiteral("DELETE FROM TBLBOLGECARILER"));
        AddRouteCustomer(1, 1, QStringLiteral("0000000000019"), 1);
        AddRouteCustomer(1, 2);
        auto editor = Editor(edEdit, 1);
        c.act(*this, *editor);
        EXPECT_EQ(Rows(*editor), c.rows);
        EXPECT_TRUE(editor->SaveAndClose()) << (presenter.Shown().isEmpty() ? "" : presenter.Last().text.toStdString());
        EXPECT_EQ(Stored(1), c.stored);
    }
}

TEST_F(RootEditTest, ACustomerAddedAndRemovedBeforeSavingIsNeverStored)
{
    auto editor = Editor(edAdd);
    PickAll();
    editor->cxButton1Click();
    presenter.QueueAnswer(0);
    ASSERT_TRUE(editor->cariQ->Locate(QStringLiteral("CARIKARTNO"), {3}));
    // Row 3 has never been stored, so its removal has nothing to delete in the table; the save
    // must simply leave it out.
    editor->cmdDeleteExecute();
    SetCode(*editor, QStringLiteral("B2"));
    ASSERT_TRUE(editor->SaveAndClose());
    const int id = Value(QStringLiteral("Select ID From TBLBOLGELER Where BOLGEKODU = 'B2'")).toInt();
    EXPECT_EQ(Stored(id), (QStringList{"1:0:", "2:0:", "4:0:"}));
}

TEST_F(RootEditTest, GeneratedBarcodesAreTheLowestFreeOnesAndStayOnASecondPress)
{
    Conn().Execute(QStringLiteral("UPDATE TBLBOLGECARILER SET BARKOD = NULL"));
    auto editor = Editor(edEdit, 1);
    PickAll();
    editor->cxButton1Click();
    // A code of blanks counts as none: account 4 gets a generated one, and as a row not yet stored
    // it keeps status 1 instead of moving to 2.
    Tick(*editor, 4, "BARKOD", QStringLiteral("  "));
    presenter.QueueAnswer(0);
    ASSERT_TRUE(editor->cariQ->Locate(QStringLiteral("CARIKARTNO"), {3}));
    editor->cmdDeleteExecute();
    editor->cxButton3Click();
    // Rows 1, 2 and 4 take the codes of counters 1, 2 and 3. Row 3 is marked as removed, so it
    // gets no code and uses up no number.
    const QStringList first{"1:2:0000000000019", "2:2:0000000000028", "3:3:", "4:1:0000000000037"};
    EXPECT_EQ(Rows(*editor), first);
    // Generation walks through the rows but leaves the cursor on the first one.
    EXPECT_EQ(editor->cariQ->RecNo(), 1);
    editor->cxButton3Click();
    EXPECT_EQ(Rows(*editor), first);
    ASSERT_TRUE(editor->SaveAndClose());
    EXPECT_EQ(Stored(1), (QStringList{"1:1:0000000000019", "2:0:0000000000028", "4:0:0000000000037"}));

    // Codes of other routes are taken too.
    AddRoute(2, QStringLiteral("B"));
    // Route 1 now holds the codes of counters 1 to 3, so the four customers of route 2 start at
    // counter 4, whose code ends in 46. The same accounts may be on both routes.
    auto second = Editor(edEdit, 2);
    PickAll();
    second->cxButton1Click();
    second->cxButton3Click();
    EXPECT_EQ(Rows(*second), (QStringList{"1:1:0000000000046", "2:1:0000000000055", "3:1:0000000000064", "4:1:0000000000073"}));
}

TEST_F(RootEditTest, ABlankOrLiveCodeIsRefusedAndTheRouteMayKeepItsOwn)
{
    // The deleted route takes part in the count of 2 below, yet its code is free for a new route.
    AddRoute(2, QStringLiteral("ESKI"), {{"DELETED", 1}});
    const std::pair<QString, QString> refused[] = {
        {QStringLiteral("  "), QStringLiteral("Bölge Kodu boş olamaz.\r\n\r\nLütfen kontrol edin\r\n")},
        {QStringLiteral("A1"), QStringLiteral("Bölge Kodu mevcut.\r\n\r\nLütfen kontrol edin\r\n")}};
    for (const auto& [code, message] : refused) {
        auto editor = Editor(edAdd);
        SetCode(*editor, code);
        EXPECT_FALSE(editor->SaveAndClose());
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı Giriş"));
        EXPECT_EQ(presenter.Last().text, message);
        // A refused save keeps the editor open, so the input can be corrected.
        EXPECT_TRUE(editor->isVisible());
    }
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From TBLBOLGELER")), 2);
    auto editor = Editor(edAdd);
    SetCode(*editor, QStringLiteral("ESKI"));
    EXPECT_TRUE(editor->SaveAndClose());
    // Route 1 still has the code A1; the duplicate check has to leave out the route being edited,
    // or no stored route could be saved again.
    auto own = Editor(edEdit, 1);
    EXPECT_TRUE(own->SaveAndClose());
}

TEST_F(RootEditTest, ACopyKeepsBarcodesAndFlagsUnderItsOwnID)
{
    auto editor = Editor(edCopy, 1);
    SetCode(*editor, QStringLiteral("A2"));
    ASSERT_TRUE(editor->SaveAndClose());
    const int id = Value(QStringLiteral("Select ID From TBLBOLGELER Where BOLGEKODU = 'A2'")).toInt();
    EXPECT_NE(id, 1);
    // Both routes are read after the save: the copy has its own customer rows, and those of the
    // source have not been moved or changed.
    EXPECT_EQ(Stored(id), (QStringList{"1:1:0000000000019", "2:0:"}));
    EXPECT_EQ(Stored(1), (QStringList{"1:1:0000000000019", "2:0:"}));
    EXPECT_EQ(Value(QStringLiteral("Select PLASIYER From TBLBOLGELER Where ID = %1").arg(id)).toInt(), 7);
}

TEST_F(RootEditTest, AFailingHeaderWritesNoCustomerAndKeepsTheInput)
{
    // The trigger aborts the header insert in the database itself, past the editor's own checks,
    // so this tests the save and not the validation.
    Conn().Execute(QStringLiteral("CREATE TRIGGER BOLGE_DOLU BEFORE INSERT ON TBLBOLGELER BEGIN "
                                  "SELECT RAISE(ABORT, 'bölge tablosu dolu'); END"));
    auto editor = Editor(edAdd);
    PickAll();
    editor->cxButton1Click();
    SetCode(*editor, QStringLiteral("B2"));
    EXPECT_FALSE(editor->SaveAndClose());
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("bölge tablosu dolu")));
    // The two customers are those of route 1 from SetUp; none of the four picked ones was written.
    // The copy and the typed code survive, so the user can try again.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From TBLBOLGECARILER")), 2);
    EXPECT_EQ(Rows(*editor).size(), 4);
    EXPECT_EQ(editor->mainQ->FieldByName(QStringLiteral("BOLGEKODU")).AsString(), QStringLiteral("B2"));
}

TEST_F(RootEditTest, TheListShowsTheRouteAndDeletesItWithItsCustomers)
{
    AddRoute(2, QStringLiteral("B1"));
    AddRouteCustomer(2, 3, QStringLiteral("0000000000028"));
    TrootTanimlariFrm list(main.get());
    list.show();
    list.resize(1100, 600);
    EXPECT_EQ(list.ModulID(), 20);
    ASSERT_EQ(list.mainQ->RecordCount(), 2);
    list.mainQ->First();
    // The list shows the salesman's name in PLASIYER, where the table holds his number 7.
    EXPECT_EQ(list.mainQ->FieldByName(QStringLiteral("PLASIYER")).AsString(), QStringLiteral("Ali Işık"));
    EXPECT_EQ(list.mainLabel->text(), QStringLiteral("[ A1, A1 bölgesi )]"));
    EXPECT_EQ(main->StatusText(), QStringLiteral("Root: A1, A1 bölgesi"));
    EXPECT_EQ(list.detailQ->RecordCount(), 2);
    EXPECT_EQ(list.mainPage->tabText(list.mainPage->currentIndex()), QStringLiteral("Cari Kartlar"));
    EXPECT_FALSE(SaveScreenshot(list, QStringLiteral("root-liste")).isEmpty());

    presenter.QueueAnswer(0);  // "Evet"
    list.DeleteRecord();
    // The query has no DELETED filter, so it proves that the route's row is gone rather than
    // merely marked.
    EXPECT_EQ(Column(QStringLiteral("Select BOLGEKODU From TBLBOLGELER")), QStringList{"B1"});
    EXPECT_EQ(Stored(1), QStringList());
    EXPECT_EQ(Stored(2), QStringList{"3:0:0000000000028"});
    // After the deletion the list stands on B1, and the detail has followed to its single
    // customer.
    EXPECT_EQ(list.detailQ->RecordCount(), 1);
}

TEST_F(RootEditTest, Screenshot)
{
    auto editor = Editor(edEdit, 1);
    editor->pages->setCurrentIndex(1);
    EXPECT_FALSE(SaveScreenshot(*editor, QStringLiteral("root-kart")).isEmpty());
}

}  // namespace
