/*
 * Drives the bank document list against the fixture's database, one operation number per list, and
 * checks the rows and the documents it opens. Commands go in through OnDatabaseCOmmand; a dialog
 * opened on the way is answered by a handler registered with presenter under the form's class
 * name, so handlers and queued answers must be in place before the command runs. Results are read
 * back from the list's mainQ, from the tables by SQL and from the balances. The last fixture adds
 * a user field, a user table and a failing trigger to check that a save is all or nothing.
 */
#include "finance/bank/bankahareketlist.h"
#include "finance/bank/registerbank.h"
#include "finance/bank/tests/bankafixture.h"

#include "framework/mainwindow/formclasses.h"
#include "framework/operations/selectform.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"
#include "testsupport/screenshot.h"

#include <QDialog>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class BankaListTest : public BankaTest {
protected:
    void SetUp() override
    {
        BankaTest::SetUp();
        RegisterBank();
    }

    // SetIslemListe comes before show because the operation decides table, captions and editor,
    // and mainQ is expected to be open once the list is visible. The caller owns the list through
    // the returned pointer and must let it go before main, which is its parent.
    std::unique_ptr<TbankaHareketListFrm> ShowList(int islem)
    {
        auto list = std::make_unique<TbankaHareketListFrm>(main.get());
        list->SetIslemListe(islem);
        list->show();
        return list;
    }
};

TEST_F(BankaListTest, EachOperationHasItsCaptionsTableAndEditor)
{
    // One row per operation with a list of its own. The new caption is the document kind set
    // between "Yeni" and "Girişi", so the kind "Nakit Girişi" gives "Yeni Nakit Girişi Girişi"
    // with the word doubled.
    const struct {
        int islem;
        const char* window;
        const char* newCaption;
        const char* table;
        const char* formClass;
        int modul;
    } cases[] = {
        {13, "Banka Nakit Girişleri", "Yeni Nakit Girişi Girişi", "TBLBANKANAKITGIRIS", "TbankaNakitGirisiFrm", 37},
        {14, "Banka Nakit Çıkışları", "Yeni Nakit Çıkışı Girişi", "TBLBANKANAKITCIKIS", "TbankaNakitCikisiFrm", 38},
        {20, "Gelen Havaleler", "Yeni Gelen Havale Girişi", "TBLBANKAGELENHAVALE", "TgelenHavaleFrm", 39},
        {21, "Giden Havaleler", "Yeni Giden Havale Girişi", "TBLBANKAGIDENHAVALE", "TgidenHavaleFrm", 40},
        {92, "Bankalar Arası Virman", "Yeni Virman Girişi", "TBLBANKAVIRMAN", "TbankaVirmanFrm", 69},
    };
    for (const auto& c : cases) {
        // Names the operation number in a failure message, since all rows share the same
        // expectations.
        SCOPED_TRACE(c.islem);
        auto list = ShowList(c.islem);
        EXPECT_EQ(list->windowTitle(), QString::fromUtf8(c.window));
        EXPECT_EQ(list->cmdNew->text(), QString::fromUtf8(c.newCaption));
        EXPECT_EQ(list->TableName(), QLatin1String(c.table));
        EXPECT_EQ(list->ModulID(), c.modul);
        EXPECT_EQ(list->EditDialogClass(), QLatin1String(c.formClass));
        // EditDialogClass yields only a name; the editor can be created from it only if
        // RegisterBank has registered that class.
        EXPECT_TRUE(IsFormClassRegistered(QLatin1String(c.formClass)));
        EXPECT_TRUE(list->mainQ->Active());
    }
    // The static lookup also covers operations outside the table above: 22 and 163 have their own
    // forms, while 15 has none and gives an empty string.
    EXPECT_EQ(TbankaHareketListFrm::GetDocumentFormClass(22), QStringLiteral("TbankaTahsilatFrm"));
    EXPECT_EQ(TbankaHareketListFrm::GetDocumentFormClass(163), QStringLiteral("TbankaTakasFrm"));
    EXPECT_TRUE(TbankaHareketListFrm::GetDocumentFormClass(15).isEmpty());
}

TEST_F(BankaListTest, TheListShowsLiveDocumentsWithTheirBank)
{
    SaveWire(true, 1, {{1, 100}});
    const int cancelled = SaveWire(true, 2, {{2, 5}});
    // Sets only the DELETED flag by SQL, so the test shows that this flag alone keeps a document
    // out of the list: two wires are saved, one row remains.
    Conn().Execute(QStringLiteral("UPDATE TBLBANKAGELENHAVALE SET DELETED = 1 WHERE KARTNO = %1").arg(cancelled));
    auto list = ShowList(20);
    ASSERT_EQ(list->mainQ->RecordCount(), 1);
    EXPECT_EQ(list->mainQ->FieldByName(QStringLiteral("BANKAADI")).AsString(), QStringLiteral("Ziraat TL"));
    EXPECT_EQ(list->mainQ->FieldByName(QStringLiteral("BANKAID")).AsInteger(), 1);
    EXPECT_EQ(list->mainQ->FieldByName(QStringLiteral("BELGENO")).AsString(), QStringLiteral("B0000001"));
    EXPECT_DOUBLE_EQ(list->mainQ->FieldByName(QStringLiteral("TUTARI")).AsFloat(), 100);
}

TEST_F(BankaListTest, KayitEkleChoosesTheBankAndTheSavedDocumentJoinsTheList)
{
    auto list = ShowList(20);
    ASSERT_EQ(list->mainQ->RecordCount(), 0);
    // Plays the user in the bank picker: the current row of the grid is the choice, so locating
    // B02 and returning Accepted selects that bank for the new document.
    presenter.OnDialog(QStringLiteral("TselectForm"), [](QDialog& dialog) {
        auto& picker = static_cast<TselectForm&>(dialog);
        picker.show();
        picker.Grid().DataSet()->Locate(QStringLiteral("BANKAKODU"), {QStringLiteral("B02")});
        return int(QDialog::Accepted);
    });
    presenter.OnDialog(QStringLiteral("TgelenHavaleFrm"), [this](QDialog& dialog) {
        dialog.show();
        // The reference cast throws if the list opened a form of another type under this name.
        auto& form = dynamic_cast<TgelenHavaleFrm&>(dialog);
        EXPECT_EQ(form.Baslik(QStringLiteral("BANKAKODU")).AsString(), QStringLiteral("B02"));
        AddLine(form, QStringLiteral("CARIID"), 2, 10.0);
        form.cmdSaveExecute();
        // Hands the list the result the form itself ended with, not a fixed code, so the list
        // reacts to the real outcome of the save.
        return form.result();
    });
    // Command 0 adds a document: it runs the picker, then the editor, and the list must show the
    // new row without being reopened. The incoming 10 lowers Bakiye(2) from -1234.5 to -1244.5.
    list->OnDatabaseCOmmand(0);
    ASSERT_EQ(list->mainQ->RecordCount(), 1);
    EXPECT_EQ(list->mainQ->FieldByName(QStringLiteral("BANKAADI")).AsString(), QStringLiteral("Garanti USD"));
    EXPECT_DOUBLE_EQ(Bakiye(2), -1234.5 - 10);
}

// Command 4 takes the document kind from the list but nothing from the saved wire: no id, no bank
// and no lines. The number moves on, as the saved wire holds B0000001 and the new form shows
// B0000002.
TEST_F(BankaListTest, KayitKopyalaOpensAnEmptyDocumentOfTheKindWithoutBank)
{
    SaveWire(false, 1, {{3, 100}});
    auto list = ShowList(21);
    // Set inside the handler; without it the test would pass even if no dialog had been opened,
    // because the handler's checks would never run.
    bool opened = false;
    presenter.OnDialog(QStringLiteral("TgidenHavaleFrm"), [&](QDialog& dialog) {
        dialog.show();
        auto& form = dynamic_cast<TgidenHavaleFrm&>(dialog);
        opened = true;
        EXPECT_EQ(form.FBelgeID, -1);
        EXPECT_EQ(form.FModulID, 40);
        EXPECT_LE(form.FBanka.KartNo, 0);
        EXPECT_TRUE(form.Baslik(QStringLiteral("BANKAKODU")).AsString().isEmpty());
        EXPECT_TRUE(form.detayQ->IsEmpty());
        EXPECT_EQ(form.Baslik(QStringLiteral("BELGENO")).AsString(), QStringLiteral("B0000002"));
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(list->cmdCopy->isEnabled());
    list->OnDatabaseCOmmand(4);
    EXPECT_TRUE(opened);
    // A rejected form must leave no reserved id behind.
    EXPECT_EQ(Count("Select COUNT(*) From IDRESERV"), 0);
}

TEST_F(BankaListTest, KayitDuzeltOpensTheDocumentWithItsBank)
{
    // Bank 2 is used because its currency id is 1, which shows that the form loads the bank's own
    // data along with the document.
    const int kartNo = SaveWire(true, 2, {{2, 10}});
    auto list = ShowList(20);
    bool opened = false;
    presenter.OnDialog(QStringLiteral("TgelenHavaleFrm"), [&](QDialog& dialog) {
        dialog.show();
        auto& form = dynamic_cast<TgelenHavaleFrm&>(dialog);
        opened = true;
        EXPECT_EQ(form.FBelgeID, kartNo);
        EXPECT_EQ(form.FBanka.KartNo, 2);
        EXPECT_EQ(form.FBanka.DovizID, 1);
        EXPECT_EQ(form.detayQ->RecordCount(), 1);
        return int(QDialog::Rejected);
    });
    list->OnDatabaseCOmmand(1);
    EXPECT_TRUE(opened);
}

TEST_F(BankaListTest, KayitSilCancelsTheDocumentAndItLeavesTheList)
{
    const QString start = Balances();
    SaveWire(true, 1, {{1, 100}, {3, 20}});
    auto list = ShowList(20);
    ASSERT_EQ(list->mainQ->RecordCount(), 1);
    // Answers the question that command 2 asks; answer 0 lets the cancellation go ahead.
    presenter.QueueAnswer(0);
    list->OnDatabaseCOmmand(2);
    EXPECT_EQ(list->mainQ->RecordCount(), 0);
    // Cancelling keeps the row and marks it, and the postings of both lines, 100 and 20, are
    // undone so that the balances match those taken before the save.
    EXPECT_EQ(Value("Select DELETED From TBLBANKAGELENHAVALE").toInt(), 1);
    EXPECT_EQ(Balances(), start);
}

TEST_F(BankaListTest, ScreenshotOfTheBankDocumentList)
{
    SaveWire(true, 1, {{1, 1250}});
    SaveWire(true, 2, {{2, 300}, {3, 75.5}});
    auto list = ShowList(20);
    list->resize(900, 400);
    // Three lines in two wires give two rows: the list has one row per document, not per line.
    EXPECT_EQ(list->mainQ->RecordCount(), 2);
    EXPECT_FALSE(SaveScreenshot(*list, QStringLiteral("bank-document-list")).isEmpty());
}

}  // namespace

namespace {

// User fields, the user table and attachments of the bank documents.
class BankaRecordsTest : public BankaListTest {
protected:
    void SetUp() override
    {
        BankaListTest::SetUp();
        EnableRecordPages();
        // Defines one user field for module 39, the incoming wires. It appears as row userField1
        // in the form and as column UTA_RENK in the list.
        Insert("TBLKULLANICITANIMLIALANLAR", {{"MODULID", 39}, {"SIRANO", 1}, {"ALANADI", "RENK"}, {"BASLIK", "Renk"}});
        Conn().Execute("Create Table TBLBANKAGELENHAVALEUSERTABLE(ID INTEGER PRIMARY KEY AUTOINCREMENT, KARTNO INTEGER, "
                       "NOTLAR VARCHAR(50))");
        // Makes the save fail late, on the user field value. SQLite's ABORT undoes only the
        // failing statement, so the document rows vanish only if the save rolls back its whole
        // transaction.
        Conn().Execute("CREATE TRIGGER degerHata BEFORE INSERT ON TBLKULLANICITANIMLIDEGERLER WHEN NEW.DEGER = 'HATA' "
                       "BEGIN SELECT RAISE(ABORT, 'deger'); END");
    }

    static TcxEditorRow* UserField(TbankaHareketBaseFrm& form) { return form.userFGrid->RowByName(QStringLiteral("userField1")); }
};

TEST_F(BankaRecordsTest, UserFieldsAreStoredWithTheDocumentOrNotAtAllAndTheListShowsThem)
{
    auto form = NewForm<TgelenHavaleFrm>(1);
    // The document number is known before anything is saved, which lets user table rows refer to
    // it early.
    const int kartNo = form->FIslemNo;
    for (QWidget* tab : {static_cast<QWidget*>(form->userFGrid), static_cast<QWidget*>(form->userTableGrid),
                         static_cast<QWidget*>(form->ekliBelgeGrid)})
        EXPECT_TRUE(form->mainPage->isTabVisible(form->mainPage->indexOf(tab)));
    ASSERT_NE(UserField(*form), nullptr);
    form->userTableQ->Append();
    form->userTableQ->FieldByName(QStringLiteral("NOTLAR")).SetValue(QStringLiteral("dekont"));
    form->userTableQ->Post();
    // The test never sets KARTNO; the form fills it in, and the row reaches the table while the
    // document is still unsaved.
    EXPECT_EQ(Value("Select KARTNO From TBLBANKAGELENHAVALEUSERTABLE").toInt(), kartNo);
    AddLine(*form, QStringLiteral("CARIID"), 1, 100.0);

    // First attempt: the trigger rejects HATA, so neither the document nor its effect on the
    // balance may remain and Bakiye(1) stays at 1234.5.
    UserField(*form)->SetValue(QStringLiteral("HATA"));
    form->cmdSaveExecute();
    EXPECT_FALSE(form->FSaved);
    EXPECT_EQ(Count("Select COUNT(*) From TBLBANKAGELENHAVALE"), 0);
    EXPECT_DOUBLE_EQ(Bakiye(1), 1234.5);

    // Second attempt on the same form: a failed save must leave it usable, with its line and its
    // number kept.
    UserField(*form)->SetValue(QStringLiteral("Mavi"));
    form->cmdSaveExecute();
    ASSERT_TRUE(form->FSaved);
    EXPECT_EQ(Value(QStringLiteral("Select DEGER From TBLKULLANICITANIMLIDEGERLER Where MODULID = 39 And KARTNO = %1")
                        .arg(kartNo))
                  .toString(),
              QStringLiteral("Mavi"));
    // Closing the form after a successful save must keep the user table row written earlier.
    form.reset();
    EXPECT_EQ(Count("Select COUNT(*) From TBLBANKAGELENHAVALEUSERTABLE"), 1);

    auto list = ShowList(20);
    const int column = list->miniGrid->ColumnIndex(QStringLiteral("UTA_RENK"));
    // Stops here if the column is missing, as the index is used on the columns next.
    ASSERT_GE(column, 0);
    EXPECT_EQ(list->miniGrid->View().columns[column].caption, QStringLiteral("Renk"));
    EXPECT_EQ(list->mainQ->FieldByName(QStringLiteral("UTA_RENK")).AsString(), QStringLiteral("Mavi"));
}

}  // namespace
