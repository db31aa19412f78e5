/*
 * Checks the account windows against a test database: the summary list, the account statement, the
 * group dialog and the lookup of forms by class name. Fixtures build on each other: the summary
 * fixture inserts cards and movements, and the statement fixture reuses those rows but swaps in a
 * main form whose document operations are only recorded. Tests drive the windows through their
 * public queries, buttons and actions, then compare the displayed text or the stored rows. Message
 * boxes and dialogs are answered by the presenter, so an answer or handler has to be registered
 * before the call that opens the box.
 */
#include "masterdata/accounts/carigruplar.h"
#include "masterdata/accounts/cariekstre.h"
#include "masterdata/accounts/cariozet.h"

#include "framework/core/appoptions.h"
#include "framework/core/islemler.h"
#include "framework/data/dm.h"
#include "framework/forms/miniform.h"
#include "framework/mainwindow/formclasses.h"
#include "masterdata/accounts/cariedit.h"
#include "masterdata/accounts/tests/accountsfixture.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Cards with known balances: even (movements that balance out), a debtor whose stored
// balance is ahead of its movements, a creditor, a representative and a deleted card.
class SummaryListTest : public AccountsTest {
protected:
    // The inserted rows are the numbers the tests count on. Three cards are listed (1, 2 and 3);
    // card 4 with FIRMATIPI 4 and card 5 with DELETED 1 are expected to stay out. Card 1 has 100
    // debit and 100 credit, card 2 has 30 debit against a stored 40, and card 3 has a stored -250
    // with no movement at all. Changing a row here shifts the expectations of the statement tests
    // too.
    void SetUp() override
    {
        AccountsTest::SetUp();
        AddCard({{"KARTNO", 1}, {"FIRMAKODU", "C1"}, {"FIRMAADI", "Ahmet Ticaret"}, {"BAKIYE", 0}, {"KOD1", "A"}});
        AddCard({{"KARTNO", 2}, {"FIRMAKODU", "C2"}, {"FIRMAADI", "Borçlu Ltd"}, {"BAKIYE", 40}, {"TLBAKIYE", 40},
                 {"KOD1", "B"}});
        AddCard({{"KARTNO", 3}, {"FIRMAKODU", "C3"}, {"FIRMAADI", "Cem Alacaklı"}, {"BAKIYE", -250}, {"TLBAKIYE", -250},
                 {"KOD1", "A"}});
        AddCard({{"KARTNO", 4}, {"FIRMAKODU", "T4"}, {"FIRMAADI", "Temsilci"}, {"FIRMATIPI", 4}});
        AddCard({{"KARTNO", 5}, {"FIRMAKODU", "S5"}, {"FIRMAADI", "Silinmiş"}, {"DELETED", 1}});
        Move(1, 1, 100, 0);
        Move(2, 1, 0, 100);
        Move(3, 2, 30, 0);
    }
    // The id also serves as the card number of the movement row and as the day in its dates, so
    // Move(3, 2, 30, 0) books a debit of 30 to account 2, dated 2024-01-03. Each amount goes in
    // twice, as BORC and CARIBORC or as ALACAK and CARIALACAK.
    void Move(int id, int cari, double borc, double alacak)
    {
        Insert("CARIDOKUM", {{"ID", id}, {"CARIID", cari}, {"KARTNO", id}, {"ISLEMTIPI", 0}, {"BORC", borc},
                             {"ALACAK", alacak}, {"CARIBORC", borc}, {"CARIALACAK", alacak},
                             {"TARIH", QString("2024-01-0%1 00:00:00").arg(id)},
                             {"KAYITTARIHI", QString("2024-01-0%1 09:00:00").arg(id)}});
    }
    // The list is shown before it is returned, so callers can read its rows straight away. The
    // caller owns it, although main is its parent.
    std::unique_ptr<TcariKartlarOzetFrm> List()
    {
        auto list = std::make_unique<TcariKartlarOzetFrm>(main.get());
        list->show();
        return list;
    }
    // The card editor, when it opens, saves the new card under the name.
    void SaveNewCardAs(const QString& name)
    {
        // Call this before the action that opens the editor, since it only registers a handler.
        // The handler fills in the name and saves through the card's own SaveAndClose, then hands
        // back the dialog's result as if a user had closed it. The cast relies on the object name
        // belonging to TcariKartEditDialog alone.
        presenter.OnDialog("cariKartEditDialog", [name](QDialog& dialog) {
            auto& card = static_cast<TcariKartEditDialog&>(dialog);
            card.show();
            card.mainQ->FieldByName("FIRMAADI").SetValue(name);
            card.SaveAndClose();
            return card.result();
        });
    }
};

TEST_F(SummaryListTest, TotalsComeFromTheMovementsAndTheStateFromTheStoredBalance)
{
    // Card 2 tells the two sources apart: its debit column shows 30,00 from the movement, while
    // its balance shows 40,00 from the card. Balances appear without a sign, so -250 reads 250,00
    // and only DURUM gives the direction: B above zero, A below zero, - at zero.
    auto list = List();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Cari Kartlar (Özet)"));
    EXPECT_FALSE(list->okButton->isVisible());
    TcxGrid& grid = *list->miniGrid;
    EXPECT_EQ(Shown(grid, "FIRMAADI"), QStringList({"Ahmet Ticaret", "Borçlu Ltd", "Cem Alacaklı"}));
    EXPECT_EQ(Shown(grid, "BORC"), QStringList({"100,00", "30,00", "0,00"}));
    EXPECT_EQ(Shown(grid, "ALACAK"), QStringList({"100,00", "0,00", "0,00"}));
    EXPECT_EQ(Shown(grid, "BAKIYE"), QStringList({"0,00", "40,00", "250,00"}));
    EXPECT_EQ(Shown(grid, "TLBAKIYE"), QStringList({"0,00", "40,00", "250,00"}));
    EXPECT_EQ(Shown(grid, "DURUM"), QStringList({"-", "B", "A"}));
    EXPECT_EQ(grid.FindEdit()->placeholderText(), QStringLiteral("Aranacak Firma Blgisini Girin"));
    EXPECT_TRUE(grid.FindPanelVisible());
    EXPECT_TRUE(grid.ShowFooter());

    // Choice 1 keeps the zero balances, 2 the positive, 3 the negative and 0 all of them. Choice 0
    // comes last to prove that a narrowed list widens again.
    struct Case {
        int choice;
        QStringList names;
    } const cases[] = {
        {1, {"Ahmet Ticaret"}},
        {2, {"Borçlu Ltd"}},
        {3, {"Cem Alacaklı"}},
        {0, {"Ahmet Ticaret", "Borçlu Ltd", "Cem Alacaklı"}},
    };
    for (const Case& c : cases) {
        list->listelemeButtons->button(c.choice)->click();
        EXPECT_EQ(Shown(grid, "FIRMAADI"), c.names) << c.choice;
    }
    list->SetListeleme(2);
    list->resize(1100, 420);
    EXPECT_FALSE(SaveScreenshot(*list, QStringLiteral("cari-ozet")).isEmpty());
}

TEST_F(SummaryListTest, ARestrictedUserSeesOnlyTheFilteredAccounts)
{
    // The filter is set before the list is built, so the first read already has to respect it.
    // Cards 1 and 3 carry KOD1 A; card 2 carries B and drops out.
    App().activeUser->SetCariFiltre(QStringLiteral("KOD1 = 'A'"));
    auto list = List();
    EXPECT_EQ(Shown(*list->miniGrid, "FIRMAKODU"), QStringList({"C1", "C3"}));
}

TEST_F(SummaryListTest, AnAccountWithMovementsIsNeverDeletedAndAnotherOnlyMarked)
{
    auto list = List();
    // Card 2 has one movement, so the deletion ends in a refusal and DELETED stays 0. Card 3 below
    // can be deleted despite its stored -250: movements decide, not the balance.
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {2}));
    list->DeleteRecord();
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Cari Kart İşlem Görmüş"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("İşlem Gören Cari Silinemez"));
    EXPECT_EQ(Value("Select DELETED from TBLCARI Where KARTNO = 2").toInt(), 0);

    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {3}));
    // Answers are button positions, 1 for no and 0 for yes. After a no the card has to be
    // unchanged and still in the list, which the second Locate proves. After a yes the row remains
    // in TBLCARI with DELETED set to 1, nothing is written to TBLLOG, and the list no longer shows
    // it.
    presenter.QueueAnswer(1);  // "Hayır"
    list->DeleteRecord();
    EXPECT_EQ(Value("Select DELETED from TBLCARI Where KARTNO = 3").toInt(), 0);
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {3}));
    presenter.QueueAnswer(0);  // "Evet"
    list->DeleteRecord();
    EXPECT_EQ(Value("Select DELETED from TBLCARI Where KARTNO = 3").toInt(), 1);
    EXPECT_EQ(Count("Select COUNT(*) from TBLLOG"), 0);
    EXPECT_EQ(Shown(*list->miniGrid, "FIRMAKODU"), QStringList({"C1", "C2"}));
}

TEST_F(SummaryListTest, AMovementPostedWhileAskingStopsTheDeletion)
{
    auto list = List();
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {3}));
    // Card 3 has no movement when the deletion starts; one is inserted while the question is on
    // screen. Although the answer is yes, the card has to survive, so a check made only before
    // asking would fail this test.
    presenter.whenShown = [this](const MessageRequest&) {
        presenter.whenShown = nullptr;
        Move(9, 3, 10, 0);
    };
    presenter.QueueAnswer(0);  // "Evet"
    list->DeleteRecord();
    EXPECT_EQ(Value("Select DELETED from TBLCARI Where KARTNO = 3").toInt(), 0);
    EXPECT_EQ(presenter.Last().text, QStringLiteral("İşlem Gören Cari Silinemez"));
}

TEST_F(SummaryListTest, TheListIsReadAgainWhenTheWindowIsShownAndAfterTheEditor)
{
    auto list = List();
    AddCard({{"KARTNO", 7}, {"FIRMAKODU", "C7"}, {"FIRMAADI", "Deniz"}});
    // The card is inserted behind the list's back, so only a fresh read can raise the count from 3
    // to 4. Events are processed before counting, to let the posted request run.
    PostRestorePosition(list.get());
    QApplication::processEvents();
    EXPECT_EQ(list->mainQ->RecordCount(), 4);

    SaveNewCardAs("Zeytin");
    // The handler from SaveNewCardAs runs inside this trigger. Afterwards the list has to hold the
    // fifth card and stand on it, not on the row that was current before.
    list->cmdNew->trigger();
    EXPECT_EQ(list->mainQ->RecordCount(), 5);
    EXPECT_EQ(list->mainQ->FieldByName("FIRMAADI").AsString(), QStringLiteral("Zeytin"));
}

TEST_F(SummaryListTest, ACardAddedFromTheMainWindowIsTheHostedListsLastRow)
{
    main->show();
    auto* list = new TcariKartlarOzetFrm(main.get());
    main->HostForm(list);  // the main window owns it now
    ASSERT_EQ(list->mainQ->RecordCount(), 3);
    // Starting from the first row makes the later check meaningful: the cursor has to move to the
    // new card. EditCariKart is given no list, so the hosted one has to be refreshed through the
    // main window.
    list->mainQ->First();
    SaveNewCardAs("Zeytin");
    EXPECT_TRUE(EditCariKart(-1, edAdd));
    EXPECT_EQ(list->mainQ->RecordCount(), 4);
    EXPECT_EQ(list->mainQ->FieldByName("FIRMAADI").AsString(), QStringLiteral("Zeytin"));
    EXPECT_FALSE(EditCariKart(2, edView));
}

// The statement's document operations as the test answers them.
class RecordingIslemler : public TIslemler {
public:
    // Both overrides write down their arguments and return the preset answer, where true stands
    // for a document that was changed. The default false means nothing changed, so a test has to
    // ask for a reload explicitly.
    bool IslemDuzelt(int islemNo, int recordId, int cariKartNo) override
    {
        calls << QString("duzelt %1 %2 %3").arg(islemNo).arg(recordId).arg(cariKartNo);
        return answer;
    }
    bool IslemSil(int islemNo, int recordId) override
    {
        calls << QString("sil %1 %2").arg(islemNo).arg(recordId);
        return answer;
    }
    QStringList calls;
    bool answer = false;
};

class StatementMain : public TBaseMainForm {
public:
    // The data module is set after the base class has done its own creation, and it takes this
    // form as its owner argument.
    void FormCreate() override
    {
        TBaseMainForm::FormCreate();
        SetDataMod(std::make_unique<TmainDM>(this));
    }
    QString GetOptionsFileName() override { return OptionsFileName(); }
    std::unique_ptr<TIslemler> CreateIslemler() override { return std::make_unique<RecordingIslemler>(); }
};

class StatementTest : public SummaryListTest {
protected:
    void SetUp() override
    {
        SummaryListTest::SetUp();
        // The rows are inserted while the first main form exists. It is destroyed explicitly
        // because a plain assignment would build the new form before releasing the old one,
        // leaving two alive at once.
        main.reset();
        main = MakeMainForm<StatementMain>();
    }
    // The cast holds only because StatementMain creates a RecordingIslemler.
    RecordingIslemler& Islemler() { return static_cast<RecordingIslemler&>(main->Islemler()); }
    // Account number and name are set before show, because the movements are loaded once the form
    // is shown. Processing events lets that load finish before the test looks at the query.
    std::unique_ptr<TcariKartEkstreFrm> Statement(int kartNo, const QString& name)
    {
        auto form = std::make_unique<TcariKartEkstreFrm>(main.get());
        form->SetKartNo(kartNo);
        form->SetFirmaAdi(name);
        form->show();
        QApplication::processEvents();
        return form;
    }
};

TEST_F(StatementTest, TheMovementsLoadOnceShownWithTheirRunningBalance)
{
    auto form = Statement(1, "Ahmet Ticaret");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Hesap Ekstresi"));
    ASSERT_TRUE(form->ekstreQ->Active());
    EXPECT_EQ(form->ekstreQ->RecordCount(), 2);
    // The last row carries the balance after both movements: 100 debit less 100 credit gives 0,00
    // with the state -.
    form->ekstreQ->Last();
    EXPECT_EQ(form->ekstreQ->FieldByName("CARIDURUM").AsString(), QStringLiteral("0,00 -"));
    EXPECT_EQ(form->raporlarBtn->text(), QStringLiteral("Raporlar"));
    EXPECT_EQ(form->IniCaption(), QStringLiteral("CARIKARTEKSTRE"));
    EXPECT_FALSE(SaveScreenshot(*form, QStringLiteral("cari-ekstre")).isEmpty());

    auto empty = Statement(3, "Cem Alacaklı");
    EXPECT_TRUE(empty->ekstreQ->Active());
    EXPECT_EQ(empty->ekstreQ->RecordCount(), 0);
    // With no current movement there is no document to cancel, so the operation must not be called
    // at all.
    empty->BelgeIptal();
    EXPECT_TRUE(Islemler().calls.isEmpty());
}

TEST_F(StatementTest, TheStatementIsReadAgainOnlyWhenTheDocumentOperationChangedSomething)
{
    auto form = Statement(1, "Ahmet Ticaret");
    // Each movement added behind the form reveals whether it read again. Answer false leaves the
    // count at 2 although three rows exist; answer true brings 3, and after Move(10, ...) the
    // detail call brings 4. The recorded calls carry ISLEMTIPI 0 and record 1, the first row, and
    // the edit adds account 1.
    Move(8, 1, 5, 0);
    Islemler().answer = false;
    form->ekstreQ->First();
    form->BelgeIptal();
    EXPECT_EQ(form->ekstreQ->RecordCount(), 2);
    Islemler().answer = true;
    form->BelgeIptal();
    EXPECT_EQ(form->ekstreQ->RecordCount(), 3);
    Move(10, 1, 5, 0);
    form->ekstreQ->First();
    form->BelgeDetaylari();
    EXPECT_EQ(form->ekstreQ->RecordCount(), 4);
    EXPECT_EQ(Islemler().calls, QStringList({"sil 0 1", "sil 0 1", "duzelt 0 1 1"}));
}

class GroupDialogTest : public AccountsTest {
protected:
    std::unique_ptr<TcariKartGrupTanimlariFrm> Dialog(int right)
    {
        // The right is granted before the dialog is built, so it is in place whenever the dialog
        // asks for it.
        App().activeUser->RightList().AddRight(1, right);
        auto dialog = std::make_unique<TcariKartGrupTanimlariFrm>(main.get());
        dialog->show();
        return dialog;
    }
};

TEST_F(GroupDialogTest, WithoutTheRightsTheGroupsAreOnlyShown)
{
    Insert("TBLCARIGRUPLAR", {{"ACIKLAMA", "Toptan"}, {"FIYATGRUBU", 2}, {"RISKLIMITI", 5000}});
    auto dialog = Dialog(RightView);
    EXPECT_EQ(dialog->grupQ->RecordCount(), 1);
    EXPECT_FALSE(dialog->grupGrid->Editable());
    EXPECT_FALSE(dialog->cancelButton->isVisible());
    EXPECT_EQ(dialog->okButton->text(), QStringLiteral("Kapat"));
    EXPECT_FALSE(dialog->grupQ->Append());
    // Edit itself is let through and the refusal comes at Post, as a DbError. Cancel then drops
    // the changed text, so that the deletion attempt starts from a clean row and the stored name
    // is still Toptan.
    dialog->grupQ->Edit();
    dialog->grupQ->FieldByName("ACIKLAMA").SetValue("Perakende");
    EXPECT_THROW(dialog->grupQ->Post(), DbError);
    dialog->grupQ->Cancel();
    dialog->DeleteGroup();
    EXPECT_EQ(Value("Select ACIKLAMA from TBLCARIGRUPLAR").toString(), QStringLiteral("Toptan"));
    EXPECT_EQ(Count("Select COUNT(*) from TBLCARIGRUPLAR"), 1);
}

TEST_F(GroupDialogTest, WithEveryRightAPostedRowIsStoredAtOnceAndOfferedToTheEditor)
{
    Insert("TBLPERSONEL", {{"KARTNO", 7}, {"AD", "Ayşe"}, {"SOYAD", "Işık"}});
    auto dialog = Dialog(RightAll);
    EXPECT_TRUE(dialog->grupGrid->Editable());
    ASSERT_TRUE(dialog->grupQ->Append());
    dialog->grupQ->FieldByName("GRUPADI").SetValue("Bayi");
    dialog->grupQ->FieldByName("SORUMLUPERSONEL").SetValue(7);
    dialog->grupQ->FieldByName("FIYATGRUBU").SetValue(4);
    dialog->grupQ->FieldByName("RISKLIMITI").SetValue(1500);
    dialog->grupQ->Post();
    EXPECT_EQ(Value("Select GRUPADI from TBLCARIGRUPLAR").toString(), QStringLiteral("Bayi"));
    const QStringList sections = {"SORUMLUPERSONEL", "FIYATGRUBU", "RISKLIMITI"};
    QStringList texts;
    // The model counts columns by their position in Sections, not by the grid's column index, so
    // the index is translated first. The texts are the displayed ones: person 7 becomes a full
    // name, 4 becomes a price label and 1500 is formatted as 1.500,00.
    for (const QString& field : sections)
        texts << dialog->grupGrid->Model()
                     .data(dialog->grupGrid->Model().index(
                         0, int(dialog->grupGrid->Model().Sections().indexOf(dialog->grupGrid->ColumnIndex(field)))))
                     .toString();
    EXPECT_EQ(texts, QStringList({"Ayşe Işık", "4. Fiyat", "1.500,00"}));
    EXPECT_FALSE(SaveScreenshot(*dialog, QStringLiteral("cari-gruplar")).isEmpty());

    // A group without a name is still the one the card editor takes.
    TcariKartEditDialog editor(main.get());
    editor.SetEditType(edAdd);
    editor.show();
    editor.GrupBilgisiAl();
    EXPECT_EQ(editor.mainQ->FieldByName("GRUPADI").AsString(), QStringLiteral("Bayi"));
    EXPECT_EQ(editor.mainQ->FieldByName("FIYATGRUBU").AsInteger(), 4);

    // Unlike a card, a group is really removed: the table is empty afterwards.
    presenter.QueueAnswer(0);  // "Evet"
    dialog->DeleteGroup();
    EXPECT_EQ(Count("Select COUNT(*) from TBLCARIGRUPLAR"), 0);
}

TEST(AccountsRegistration, TheWindowsAreFoundByTheirClassNames)
{
    // Registration comes first, since the lookup by name depends on it. The editor is created
    // without a parent, so the unique_ptr is its sole owner.
    RegisterAccounts();
    for (const char* name : {"TcariKartEditDialog", "TcariKartlarOzetFrm", "TcariKartGrupTanimlariFrm", "TcariKartEkstreFrm"})
        EXPECT_TRUE(IsFormClassRegistered(QLatin1String(name))) << name;
    std::unique_ptr<QWidget> editor(CreateFormOfClass(QStringLiteral("TcariKartEditDialog"), nullptr));
    EXPECT_NE(qobject_cast<TcariKartEditDialog*>(editor.get()), nullptr);
}

}  // namespace
