/*
 * Tests the account card editor against a real SQLite database, from the numbering of a new card
 * to what a save leaves in the tables. Each test puts rows in place, opens the dialog through
 * Editor, changes fields through the dataset or the widgets, saves, and then reads the database
 * directly. Message boxes and nested dialogs are played by the fixture's presenter, which must
 * have its answer queued or its handler set before the step that asks. Bank rows are edited in a
 * temporary table, so several tests compare what the editor shows with what the real table still
 * holds.
 */
#include "masterdata/accounts/cariedit.h"

#include "framework/core/passwordhash.h"
#include "framework/forms/pictureedit.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/selectform.h"
#include "masterdata/accounts/tests/accountsfixture.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"
#include "testsupport/screenshot.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Adds shortcuts for opening an editor on the main window and for reading and writing its
// datasets.
class CariEditTest : public AccountsTest {
protected:
    // Type, mode and key are set before show(), so that the dialog finds them when it appears. The
    // caller owns the editor, and letting go of the pointer closes it. A firmaTipi of 2, buyer and
    // seller, is the default.
    std::unique_ptr<TcariKartEditDialog> Editor(TEditType type, const QVariant& kartNo = QVariant(), int firmaTipi = 2)
    {
        auto editor = std::make_unique<TcariKartEditDialog>(main.get());
        editor->SetFirmaTipi(firmaTipi);
        editor->SetEditType(type);
        editor->SetIndexValue(kartNo);
        editor->show();
        return editor;
    }
    static void Set(TcariKartEditDialog& editor, const char* field, const QVariant& value)
    {
        // A dataset in browse state accepts no values, so it is put into edit first; while
        // inserting or already editing, it is written as it stands.
        if (editor.mainQ->State() == dsBrowse)
            editor.mainQ->Edit();
        editor.mainQ->FieldByName(QLatin1String(field)).SetValue(value);
    }
    static QVariant Get(TcariKartEditDialog& editor, const char* field)
    {
        return editor.mainQ->FieldByName(QLatin1String(field)).Value();
    }
    static bool FasonShown(TcariKartEditDialog& editor)
    {
        return editor.pages->isTabVisible(editor.pages->indexOf(editor.fasonPage));
    }
    void AddBank(int kartNo, const QString& name)
    {
        // Goes straight into the real table, as a bank saved earlier would; AddBankRow instead
        // goes through the open editor and stays pending until the save.
        Insert("TBLCARIBANKALAR", {{"CARIKARTNO", kartNo}, {"BANKAADI", name}, {"SUBE", "Merkez"}});
    }
    void AddBankRow(TcariKartEditDialog& editor, const QString& name)
    {
        editor.bankaQ->Append();
        editor.bankaQ->FieldByName("BANKAADI").SetValue(name);
        editor.bankaQ->Post();
    }
    bool LocateBank(TcariKartEditDialog& editor, const QString& name)
    {
        // DeleteBankRow and the edits work on the current row, so tests position the dataset with
        // this first.
        return editor.bankaQ->Locate("BANKAADI", {name});
    }
};

// With no cards stored, the numbering starts at B0000001, and the card already has its KARTNO
// before it is saved. Type 1 from the opener must reach both the combo box and the stored row.
TEST_F(CariEditTest, ANewCardTakesTheTypeOfItsOpenerAndTheFirstCodeOfTheNumbering)
{
    auto editor = Editor(edAdd, -1, 1);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Müşteri Blgileri"));
    EXPECT_EQ(editor->firmaKoduEdit->text(), QStringLiteral("B0000001"));
    EXPECT_EQ(editor->firmaTipiCB->currentText(), QStringLiteral("(S) Satıcı"));
    EXPECT_FALSE(FasonShown(*editor));
    EXPECT_TRUE(editor->grupBilgisiBtn->isVisible());
    EXPECT_TRUE(editor->saveAndNewBtn->isVisible());
    EXPECT_EQ(Get(*editor, "FIYATGRUBU").toInt(), 1);
    const int kartNo = editor->KartNo();
    EXPECT_GT(kartNo, 0);
    // Typing into the widget checks the binding from the edit box to the field, which Set would
    // bypass.
    QTest::keyClicks(editor->firmaAdiEdit, QStringLiteral("Isik Ticaret"));
    editor->okButton->click();
    // If the save is refused, the last message shown is printed with the failure to tell why.
    ASSERT_EQ(editor->result(), int(QDialog::Accepted)) << (presenter.Shown().isEmpty() ? "" : presenter.Last().text.toStdString());
    EXPECT_EQ(Value("Select FIRMATIPI from TBLCARI Where FIRMAKODU = 'B0000001'").toInt(), 1);
    EXPECT_EQ(Value("Select FIRMAADI from TBLCARI Where KARTNO = " + QString::number(kartNo)).toString(),
              QStringLiteral("Isik Ticaret"));
    EXPECT_EQ(Value("Select BAKIYE from TBLCARI Where KARTNO = " + QString::number(kartNo)).toDouble(), 0);
    EXPECT_EQ(Count("Select COUNT(*) from TBLLOG Where MODUL = 1 AND ISLEM = 1"), 1);

    // The main window's command opens a buyer and seller, the next code in line.
    int opened = 0;
    // The handler takes the place of the user while the dialog runs: it saves the card and returns
    // the dialog's result, from which the hook's own result comes.
    presenter.OnDialog("cariKartEditDialog", [&](QDialog& dialog) {
        auto& card = static_cast<TcariKartEditDialog&>(dialog);
        card.show();
        ++opened;
        EXPECT_EQ(card.firmaKoduEdit->text(), QStringLiteral("B0000002"));
        Set(card, "FIRMAADI", "Ömer Ltd");
        card.SaveAndClose();
        return card.result();
    });
    ASSERT_TRUE(OperationHooks().EditCariKart);
    EXPECT_TRUE(OperationHooks().EditCariKart(-1, edAdd));
    // The expectations inside the handler prove nothing if it is not called, so the count confirms
    // that the dialog opened exactly once.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Value("Select FIRMATIPI from TBLCARI Where FIRMAKODU = 'B0000002'").toInt(), 2);
}

// The position in the combo box is not the stored type: index 3 stands for type 6 and index 4 for
// type 7. The subcontractor page has to follow the selection.
TEST_F(CariEditTest, ASubcontractorShowsItsPageAndIsStoredWithItsType)
{
    auto editor = Editor(edAdd, -1);
    editor->firmaTipiCB->setCurrentIndex(3);
    EXPECT_EQ(editor->firmaTipiCB->currentText(), QStringLiteral("(FA) Fason Alınan"));
    EXPECT_TRUE(FasonShown(*editor));
    EXPECT_EQ(editor->GetFirmaTipi(), 6);
    editor->firmaTipiCB->setCurrentIndex(4);
    EXPECT_EQ(editor->GetFirmaTipi(), 7);
    editor->firmaTipiCB->setCurrentIndex(3);
    Set(*editor, "FASONUCRETI", 12.5);
    ASSERT_TRUE(editor->SaveAndClose());
    EXPECT_EQ(Value("Select FIRMATIPI from TBLCARI Where FIRMAKODU = 'B0000001'").toInt(), 6);
    EXPECT_DOUBLE_EQ(Value("Select FASONUCRETI from TBLCARI Where FIRMAKODU = 'B0000001'").toDouble(), 12.5);

    // No selection at all counts as type 0, which also hides the page again.
    editor->firmaTipiCB->setCurrentIndex(-1);
    EXPECT_EQ(editor->GetFirmaTipi(), 0);
    EXPECT_FALSE(FasonShown(*editor));
}

// Card 5 is stored without a price group and opens with 1. The copy must take over the banks but
// neither the number nor the balance: two banks for each card make four, and 250 stays with the
// original while the copy starts at 0.
TEST_F(CariEditTest, APriceGroupBelowOneOpensAsOneAndACopyGetsItsOwnNumberAndBanks)
{
    AddCard({{"KARTNO", 5}, {"FIRMAKODU", "K5"}, {"FIRMAADI", "Beş"}, {"BAKIYE", 250}, {"TLBAKIYE", 250}});
    AddBank(5, "Ziraat");
    AddBank(5, "Vakıf");
    auto viewed = Editor(edEdit, 5);
    EXPECT_EQ(Get(*viewed, "FIYATGRUBU").toInt(), 1);
    EXPECT_EQ(viewed->fiyatGrubuCB->currentText(), QStringLiteral("1. Fiyat"));
    EXPECT_EQ(viewed->bankaQ->RecordCount(), 2);
    viewed.reset();

    auto copy = Editor(edCopy, 5);
    const int copyNo = copy->KartNo();
    EXPECT_NE(copyNo, 5);
    // The index value stays -1 because the copy is not stored yet, although it already has a card
    // number of its own.
    EXPECT_EQ(copy->IndexValue().toInt(), -1);
    // The copied code K5 belongs to a live card and would be refused, so the copy needs another
    // one before it can be saved.
    Set(*copy, "FIRMAKODU", "K6");
    ASSERT_TRUE(copy->SaveAndClose());
    EXPECT_EQ(Column("Select BANKAADI from TBLCARIBANKALAR Where CARIKARTNO = 5 ORDER BY ID"),
              QStringList({"Ziraat", "Vakıf"}));
    EXPECT_EQ(Column("Select BANKAADI from TBLCARIBANKALAR Where CARIKARTNO = " + QString::number(copyNo) +
                     " ORDER BY ID"),
              QStringList({"Ziraat", "Vakıf"}));
    EXPECT_EQ(Count("Select COUNT(*) from TBLCARIBANKALAR"), 4);
    EXPECT_EQ(Value("Select BAKIYE from TBLCARI Where KARTNO = " + QString::number(copyNo)).toDouble(), 0);
    EXPECT_EQ(Value("Select BAKIYE from TBLCARI Where KARTNO = 5").toDouble(), 250);
}

// Follows the pending rows through a series of changes. Ziraat is deleted, Geçici is added and
// deleted, Halk is added and Vakıf is edited, while the real table keeps its two rows. The save
// then leaves Vakıf with its new branch, and Halk.
TEST_F(CariEditTest, BankRowsReachTheTableOnlyOnSaveAndANewOneDeletedLeavesNoTrace)
{
    AddCard({{"KARTNO", 5}, {"FIRMAKODU", "K5"}, {"FIRMAADI", "Beş"}});
    AddBank(5, "Ziraat");
    AddBank(5, "Vakıf");
    auto editor = Editor(edEdit, 5);
    ASSERT_TRUE(LocateBank(*editor, "Ziraat"));
    // The answer has to be queued before the call, since DeleteBankRow asks while it runs; 0 picks
    // the first button.
    presenter.QueueAnswer(0);  // "Evet"
    editor->DeleteBankRow();
    EXPECT_EQ(editor->bankaQ->RecordCount(), 1);
    EXPECT_EQ(Count("Select COUNT(*) from TBLCARIBANKALAR"), 2);

    AddBankRow(*editor, "Geçici");
    ASSERT_TRUE(LocateBank(*editor, "Geçici"));
    presenter.QueueAnswer(0);
    editor->DeleteBankRow();
    AddBankRow(*editor, "Halk");
    ASSERT_TRUE(LocateBank(*editor, "Vakıf"));
    editor->bankaQ->Edit();
    editor->bankaQ->FieldByName("SUBE").SetValue("Kadıköy");
    editor->bankaQ->Post();
    // The edited Vakıf is the one row marked 2, so Halk, which was merely appended, must not carry
    // that mark.
    EXPECT_EQ(Count("Select COUNT(*) from " + editor->BankaTempTableName() + " Where STATUS = 2"), 1);
    presenter.QueueAnswer(1);  // "Hayır": the row stays
    editor->DeleteBankRow();
    EXPECT_EQ(editor->bankaQ->RecordCount(), 2);
    EXPECT_EQ(Count("Select COUNT(*) from TBLCARIBANKALAR"), 2);

    ASSERT_TRUE(editor->SaveAndClose());
    EXPECT_EQ(Value("Select SUBE from TBLCARIBANKALAR Where BANKAADI = 'Vakıf'").toString(), QStringLiteral("Kadıköy"));
    EXPECT_EQ(Column("Select BANKAADI from TBLCARIBANKALAR ORDER BY ID"), QStringList({"Vakıf", "Halk"}));
    EXPECT_EQ(Count("Select COUNT(*) from TBLCARIBANKALAR Where CARIKARTNO = 5"), 2);
}

// A code is refused when it is empty or used by another live card. A deleted card gives its code
// free, and a card does not clash with itself.
TEST_F(CariEditTest, TheCodeMustBeGivenAndFreeAmongLiveCards)
{
    AddCard({{"KARTNO", 5}, {"FIRMAKODU", "CANLI"}, {"FIRMAADI", "Canlı"}});
    AddCard({{"KARTNO", 6}, {"FIRMAKODU", "ESKI"}, {"FIRMAADI", "Eski"}, {"DELETED", 1}});
    AddCard({{"KARTNO", 7}, {"FIRMAKODU", "YEDI"}, {"FIRMAADI", "Yedi"}});
    struct Case {
        const char* code;
        const char* message;
    } const cases[] = {
        {"", "Firma Kodu boş olamaz.\r\n\r\nLütfen kontrol edin\r\n"},
        {"CANLI", "Firma Kodu mevcut.\r\n\r\nLütfen kontrol edin\r\n"},
        {"ESKI", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto editor = Editor(edEdit, 7);
        // Remembering the count lets the test demand exactly one new message for each refusal.
        const qsizetype shown = presenter.Shown().size();
        Set(*editor, "FIRMAKODU", QString::fromLatin1(c.code));
        // The button is disabled for an empty code alone; a code in use is found when saving.
        // SaveAndClose is called directly, so the empty code is tested as well even though the
        // button is off.
        EXPECT_EQ(editor->okButton->isEnabled(), *c.code != 0);
        const bool saved = editor->SaveAndClose();
        EXPECT_EQ(saved, c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(presenter.Shown().size(), shown + 1);
            EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı Giriş"));
            EXPECT_EQ(presenter.Last().text, QString::fromUtf8(c.message));
            EXPECT_EQ(Value("Select FIRMAKODU from TBLCARI Where KARTNO = 7").toString(), QStringLiteral("YEDI"));
        } else {
            EXPECT_EQ(Value("Select FIRMAKODU from TBLCARI Where KARTNO = 7").toString(), QStringLiteral("ESKI"));
        }
    }
    // Its own code is no clash.
    auto editor = Editor(edEdit, 5);
    EXPECT_TRUE(editor->SaveAndClose());
}

// A code that was free at the first check can be taken before the row is written, so the save has
// to look again and store nothing.
TEST_F(CariEditTest, TheCodeIsCheckedAgainInsideTheSave)
{
    auto editor = Editor(edAdd, -1);
    // Another station stores the same code after the check before the save.
    bool stored = false;
    // BeforePost fires between the first check and the write, which makes it the place to slip in
    // the competing card. The flag keeps a second post from adding it twice.
    editor->mainQ->BeforePost = [&](TDataSet&) {
        if (!stored)
            AddCard({{"KARTNO", 90}, {"FIRMAKODU", "B0000001"}, {"FIRMAADI", "Başka"}});
        stored = true;
    };
    EXPECT_FALSE(editor->SaveAndClose());
    // The one row is the competing card 90; the editor's own card must not have been written.
    EXPECT_EQ(Count("Select COUNT(*) from TBLCARI Where FIRMAKODU = 'B0000001'"), 1);
    EXPECT_TRUE(presenter.Last().text.startsWith(QStringLiteral("Kayıt Saklanamadı")));
    EXPECT_TRUE(editor->isVisible());
}

// Card 3 is deleted, so the editor shows no main account, yet the link to it must survive the
// save. The balances change while the editor is open and must not be overwritten with the values
// it loaded.
TEST_F(CariEditTest, AnUpdateLeavesTheBalancesAndAMissingMainAccountAsTheyAre)
{
    AddCard({{"KARTNO", 3}, {"FIRMAKODU", "ANA"}, {"FIRMAADI", "Ana Firma"}, {"DELETED", 1}});
    AddCard({{"KARTNO", 5}, {"FIRMAKODU", "K5"}, {"FIRMAADI", "Beş"}, {"ANAHESAP", 3}, {"BAKIYE", 10}, {"TLBAKIYE", 10}});
    auto editor = Editor(edEdit, 5);
    EXPECT_TRUE(editor->anaHesapEdit->text().isEmpty());

    // A second connection to the same database file acts as another station. It raises the balance
    // from the loaded 10 to 40 and closes before the save, so that it holds no lock on the file.
    Connection other;
    other.Settings().driver = DbDriver::SQLite;
    other.Settings().database = Conn().Settings().database;
    other.Open();
    other.Execute("UPDATE TBLCARI SET BAKIYE = 40, TLBAKIYE = 40 WHERE KARTNO = 5");
    other.Close();

    Set(*editor, "FIRMAADI", "Beş Ticaret");
    ASSERT_TRUE(editor->SaveAndClose());
    const QVariantList row = Conn().Fetch("Select FIRMAADI, BAKIYE, TLBAKIYE, ANAHESAP from TBLCARI Where KARTNO = 5").rows.at(0);
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("Beş Ticaret"));
    // A save that wrote every loaded field back would bring the balance down to 10 again.
    EXPECT_EQ(row.value(1).toDouble(), 40);
    EXPECT_EQ(row.value(2).toDouble(), 40);
    EXPECT_EQ(row.value(3).toInt(), 3);
    EXPECT_EQ(Count("Select COUNT(*) from TBLLOG Where MODUL = 1 AND ISLEM = 2 AND KAYITNO = 5"), 1);
}

TEST_F(CariEditTest, ALiveMainAccountShowsItsCodeAndNameAndIsClearedByItsButton)
{
    AddCard({{"KARTNO", 3}, {"FIRMAKODU", "ANA"}, {"FIRMAADI", "Ana Firma"}});
    AddCard({{"KARTNO", 5}, {"FIRMAKODU", "K5"}, {"FIRMAADI", "Beş"}, {"ANAHESAP", 3}});
    auto editor = Editor(edEdit, 5);
    // The escaped literal stands for two backslashes between the code and the name.
    EXPECT_EQ(editor->anaHesapEdit->text(), QStringLiteral("ANA\\\\Ana Firma"));
    editor->ClearAnaHesap();
    EXPECT_TRUE(editor->anaHesapEdit->text().isEmpty());
    ASSERT_TRUE(editor->SaveAndClose());
    // Clearing on purpose stores 0, unlike the deleted main account in the test before, whose
    // number is kept.
    EXPECT_EQ(Value("Select ANAHESAP from TBLCARI Where KARTNO = 5").toInt(), 0);
}

// Covers the two ways in which nothing may be written: a card opened for viewing, and a save that
// breaks off partway.
TEST_F(CariEditTest, ViewModeWritesNothingAndAFailedSaveStoresNothingAndStaysOpen)
{
    AddCard({{"KARTNO", 5}, {"FIRMAKODU", "K5"}, {"FIRMAADI", "Beş"}});
    {
        auto viewer = Editor(edView, 5);
        EXPECT_FALSE(viewer->okButton->isVisible());
        EXPECT_FALSE(viewer->grupBilgisiBtn->isVisible());
        EXPECT_TRUE(viewer->firmaAdiEdit->isReadOnly());
        EXPECT_FALSE(viewer->bankaGrid->Editable());
        EXPECT_FALSE(viewer->SaveAndClose());
        // The OK command still works in view mode, so it is triggered to show that it leaves
        // neither a change nor a log row behind.
        viewer->cmdOK->trigger();
    }
    EXPECT_EQ(Count("Select COUNT(*) from TBLLOG"), 0);
    EXPECT_EQ(Value("Select FIRMAADI from TBLCARI Where KARTNO = 5").toString(), QStringLiteral("Beş"));

    // The trigger makes the insert of a bank row fail, so the save breaks off in the middle. The
    // counts below then show that card, banks and log are undone together; the one card left is
    // number 5 from the start.
    Conn().Execute("CREATE TRIGGER BANKA_RED BEFORE INSERT ON TBLCARIBANKALAR "
                   "BEGIN SELECT RAISE(ABORT, 'banka yazılamadı'); END");
    auto editor = Editor(edAdd, -1);
    Set(*editor, "FIRMAADI", "Yeni");
    AddBankRow(*editor, "Ziraat");
    editor->okButton->click();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_NE(editor->result(), int(QDialog::Accepted));
    EXPECT_TRUE(presenter.Last().text.startsWith(QStringLiteral("Kayıt Saklanamadı")));
    EXPECT_EQ(Count("Select COUNT(*) from TBLCARI"), 1);
    EXPECT_EQ(Count("Select COUNT(*) from TBLCARIBANKALAR"), 0);
    EXPECT_EQ(Count("Select COUNT(*) from TBLLOG"), 0);
    // The input is still there, ready to be saved once the fault is gone.
    EXPECT_EQ(Get(*editor, "FIRMAADI").toString(), QStringLiteral("Yeni"));
    EXPECT_EQ(editor->bankaQ->RecordCount(), 1);
    Conn().Execute("DROP TRIGGER BANKA_RED");
    // The same editor saves once the trigger is gone, so the failed attempt must have left its
    // pending rows usable.
    ASSERT_TRUE(editor->SaveAndClose());
    EXPECT_EQ(Count("Select COUNT(*) from TBLCARIBANKALAR"), 1);
}

// The same password is saved on two cards and must give two different stored values, so equal
// passwords cannot be recognised by comparing the rows. The right password still verifies against
// the stored hash and a wrong one does not.
TEST_F(CariEditTest, TheWebPasswordIsStoredAsItsHashAndKeptWhenLeftEmpty)
{
    QStringList stored;
    for (const char* code : {"P1", "P2"}) {
        auto editor = Editor(edAdd, -1);
        Set(*editor, "FIRMAKODU", code);
        editor->sifreEdit->setText(QStringLiteral("gizli şifre"));
        EXPECT_EQ(editor->sifreEdit->echoMode(), QLineEdit::Password);
        ASSERT_TRUE(editor->SaveAndClose());
        stored << Value(QStringLiteral("Select INTERNETSIFRE from TBLCARI Where FIRMAKODU = '%1'").arg(code)).toString();
    }
    EXPECT_NE(stored[0], QStringLiteral("gizli şifre"));
    EXPECT_NE(stored[0], stored[1]);
    EXPECT_LE(stored[0].size(), 128);
    EXPECT_EQ(VerifyPassword(stored[0], QStringLiteral("gizli şifre")), PasswordMatch::Hash);
    EXPECT_EQ(VerifyPassword(stored[0], QStringLiteral("başka")), PasswordMatch::None);

    const int kartNo = Value("Select KARTNO from TBLCARI Where FIRMAKODU = 'P1'").toInt();
    auto editor = Editor(edEdit, kartNo);
    // The box opens empty because a hash cannot be turned back into the password. An empty box on
    // save therefore has to mean no change, not a cleared password.
    EXPECT_TRUE(editor->sifreEdit->text().isEmpty());
    Set(*editor, "FIRMAADI", "Değişti");
    ASSERT_TRUE(editor->SaveAndClose());
    EXPECT_EQ(Value("Select INTERNETSIFRE from TBLCARI Where FIRMAKODU = 'P1'").toString(), stored[0]);
}

// With a single group in the table there is nothing to choose, so its values go into the card at
// once and no dialog may run.
TEST_F(CariEditTest, GroupDefaultsAreCopiedFromTheOneGroupWithoutAPicker)
{
    Insert("TBLCARIGRUPLAR", {{"KOD1", "K1"}, {"KOD2", "K2"}, {"KOD3", "K3"}, {"KOD4", "K4"}, {"KOD5", "K5"},
                              {"GRUPADI", "Toptan"}, {"SATISISKONTO", "10+5"}, {"ALISISKONTO", "3"},
                              {"FIYATGRUBU", 3}, {"OPSIYONGUN", 45}, {"SORUMLUPERSONEL", 7}, {"RISKLIMITI", 5000}});
    auto editor = Editor(edAdd, -1);
    editor->grupBilgisiBtn->click();
    EXPECT_TRUE(presenter.DialogsRun().isEmpty());
    ASSERT_TRUE(editor->SaveAndClose());
    const QVariantList row =
        Conn().Fetch("Select KOD1, KOD2, KOD3, KOD4, KOD5, GRUPADI, SATISISKONTO, ALISISKONTO, FIYATGRUBU, OPSIYONGUN, "
                     "SORUMLUPERSONEL, RISKLIMITI from TBLCARI")
            .rows.at(0);
    // The order follows the select list, and everything is compared as text. The price group 3
    // also shows that the group replaces the default of 1 a new card starts with.
    const QStringList expected = {"K1", "K2", "K3", "K4", "K5", "Toptan", "10+5", "3", "3", "45", "7", "5000"};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(row.value(i).toString(), expected[i]) << i;
}

// The filter on KOD1 leaves A1 and A2, and B3 must not be offered. The fixture clears the filter
// again in TearDown, so it does not reach the next test.
TEST_F(CariEditTest, TheReferencePickerKeepsToTheUsersAccountFilter)
{
    AddCard({{"KARTNO", 1}, {"FIRMAKODU", "A1"}, {"FIRMAADI", "Bir"}, {"FIRMAUNVANI", "Bir AŞ"}, {"KOD1", "A"},
             {"TELEFON1", "111"}});
    AddCard({{"KARTNO", 2}, {"FIRMAKODU", "A2"}, {"FIRMAADI", "İki"}, {"FIRMAUNVANI", "İki AŞ"}, {"KOD1", "A"},
             {"TELEFON1", "222"}});
    AddCard({{"KARTNO", 3}, {"FIRMAKODU", "B3"}, {"FIRMAADI", "Üç"}, {"FIRMAUNVANI", "Gizli AŞ"}, {"KOD1", "B"}});
    App().activeUser->SetCariFiltre(QStringLiteral("KOD1 = 'A'"));
    auto editor = Editor(edAdd, -1);
    QStringList offered;
    presenter.OnDialog("TselectForm", [&](QDialog& dialog) {
        auto& picker = static_cast<TselectForm&>(dialog);
        dialog.show();
        for (picker.Query().First(); !picker.Query().Eof(); picker.Query().Next())
            offered << picker.Query().FieldByName("FIRMAKODU").AsString();
        // Reading the rows has moved the query to its end, so the wanted card is located again
        // before OK is triggered.
        picker.Query().Locate("FIRMAKODU", {"A2"});
        picker.cmdOK->trigger();
        return dialog.result();
    });
    editor->SelectReferans(false);
    EXPECT_EQ(offered, QStringList({"A1", "A2"}));
    // The reference takes FIRMAUNVANI, not FIRMAADI: "İki AŞ" and not "İki". The telephone comes
    // from TELEFON1 of the same card.
    EXPECT_EQ(Get(*editor, "REFERANS").toString(), QStringLiteral("İki AŞ"));
    EXPECT_EQ(Get(*editor, "REFERANSTEL").toString(), QStringLiteral("222"));
}

// Ticking the box copies street, city and district to the delivery fields at once, without waiting
// for the save.
TEST_F(CariEditTest, TheInvoiceAddressIsCopiedAndAPictureIsStoredWithTheCard)
{
    auto editor = Editor(edAdd, -1);
    Set(*editor, "ADRES", "Atatürk Cad. 1");
    Set(*editor, "SEHIR", "İzmir");
    Set(*editor, "ILCE", "Konak");
    editor->faturadakiGibiCB->setChecked(true);
    EXPECT_EQ(Get(*editor, "SEVKADRES").toString(), QStringLiteral("Atatürk Cad. 1"));
    EXPECT_EQ(Get(*editor, "SEVKSEHIR").toString(), QStringLiteral("İzmir"));
    EXPECT_EQ(Get(*editor, "SEVKILCE").toString(), QStringLiteral("Konak"));

    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString file = pathInProgramFolder("resim.png");
    ASSERT_TRUE(image.save(file));
    editor->LoadPicture(file);
    EXPECT_TRUE(editor->resimEdit->HasPicture());
    ASSERT_TRUE(editor->SaveAndClose());
    const QByteArray bytes = Value("Select RESIM from TBLCARI").toByteArray();
    // The stored bytes are decoded and compared by size, so the test holds even if the picture is
    // encoded anew on its way into the table.
    EXPECT_EQ(QImage::fromData(bytes).size(), QSize(40, 30));
}

// After the first save the editor has to be as empty as a newly opened one, apart from the account
// type, which stays at the seller the opener asked for.
TEST_F(CariEditTest, SaveAndNewStartsTheNextCardAfresh)
{
    auto editor = Editor(edAdd, -1, 1);
    Set(*editor, "FIRMAADI", "İlk");
    AddBankRow(*editor, "Ziraat");
    ASSERT_TRUE(editor->SaveAndNew());
    EXPECT_EQ(editor->EditType(), edAdd);
    EXPECT_EQ(editor->firmaKoduEdit->text(), QStringLiteral("B0000002"));
    EXPECT_EQ(editor->bankaQ->RecordCount(), 0);
    EXPECT_TRUE(Get(*editor, "FIRMAADI").isNull());
    EXPECT_EQ(editor->firmaTipiCB->currentIndex(), 1);
    Set(*editor, "FIRMAADI", "İkinci");
    ASSERT_TRUE(editor->SaveAndClose());
    EXPECT_EQ(Column("Select FIRMAKODU from TBLCARI ORDER BY FIRMAKODU"), QStringList({"B0000001", "B0000002"}));
    // One bank in total shows that the first card's row was not written a second time with the
    // next card.
    EXPECT_EQ(Count("Select COUNT(*) from TBLCARIBANKALAR"), 1);
}

// Loading an existing card turns an editor opened for adding into one for editing. The count of
// two cards at the end shows that the new card given up on the way was not stored.
TEST_F(CariEditTest, AnotherCardIsLoadedForEditingWithItsBanks)
{
    AddCard({{"KARTNO", 5}, {"FIRMAKODU", "K5"}, {"FIRMAADI", "Beş"}});
    AddCard({{"KARTNO", 6}, {"FIRMAKODU", "K6"}, {"FIRMAADI", "Altı"}});
    AddBank(6, "Ziraat");
    auto editor = Editor(edAdd, -1);
    presenter.OnDialog("TselectForm", [](QDialog& dialog) {
        auto& picker = static_cast<TselectForm&>(dialog);
        dialog.show();
        picker.Query().Locate("FIRMAKODU", {"K6"});
        picker.cmdOK->trigger();
        return dialog.result();
    });
    editor->cmdLoadOldRecord->trigger();
    EXPECT_EQ(editor->EditType(), edEdit);
    EXPECT_EQ(editor->IndexValue().toInt(), 6);
    EXPECT_EQ(editor->firmaAdiEdit->text(), QStringLiteral("Altı"));
    EXPECT_EQ(editor->bankaQ->RecordCount(), 1);
    Set(*editor, "FIRMAADI", "Altı Ticaret");
    ASSERT_TRUE(editor->SaveAndClose());
    EXPECT_EQ(Value("Select FIRMAADI from TBLCARI Where KARTNO = 6").toString(), QStringLiteral("Altı Ticaret"));
    EXPECT_EQ(Count("Select COUNT(*) from TBLCARI"), 2);
}

// Type 6 is chosen so that the subcontractor page is visible and gets its picture too.
TEST_F(CariEditTest, EveryPageOfTheEditorOnScreen)
{
    AddCard({{"KARTNO", 5}, {"FIRMAKODU", "K5"}, {"FIRMAADI", "Işık Ticaret"}, {"FIRMAUNVANI", "Işık Tic. Ltd. Şti."},
             {"FIRMATIPI", 6}, {"KOD1", "İZMİR"}, {"GRUPADI", "Toptan"}});
    AddBank(5, "Ziraat");
    auto editor = Editor(edEdit, 5);
    // The lists offer values already used on cards; card 5 is the only one, so its own code and
    // group come first, at position 0.
    EXPECT_EQ(editor->ozelKodCBs[0]->findText(QStringLiteral("İZMİR")), 0);
    EXPECT_EQ(editor->grupAdiCB->findText(QStringLiteral("Toptan")), 0);
    EXPECT_TRUE(FasonShown(*editor));
    for (int page = 0; page < editor->pages->count(); ++page) {
        // A hidden tab is passed over, and the page number in the picture's name keeps its place
        // in the tab order.
        if (!editor->pages->isTabVisible(page))
            continue;
        editor->pages->setCurrentIndex(page);
        EXPECT_FALSE(SaveScreenshot(*editor, QStringLiteral("cari-kart-%1").arg(page)).isEmpty());
    }
}

}  // namespace
