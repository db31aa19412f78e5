/*
 * Runs the device editor, the hand-over and the device list against a real SQLite database and
 * checks the rows they leave behind. The fixture builds the tables, two live accounts and a
 * deleted one, and fixes the clock. Dialogs are answered by handlers registered with the test
 * presenter, which also keeps the last message shown. The helpers insert devices and banks
 * directly, so each test starts from a state it has set up itself.
 */
#include "masterdata/pos/posedit.h"
#include "masterdata/pos/poshandover.h"
#include "masterdata/pos/poslist.h"
#include "masterdata/pos/posteslim.h"
#include "masterdata/pos/registerpos.h"

#include "framework/operations/operationhooks.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/officefixture.h"
#include "testsupport/screenshot.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Supplies the tables, accounts and shortcuts shared by the tests below.
class PosTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        OfficeMainTest::SetUp();
        // The default dates of the editor and of the hand-over dialog are compared with this day.
        Clock::SetFixed(QDateTime(QDate(2026, 3, 9), QTime(10, 30)));
        RegisterPos();
        // Only the tables these tests touch are created; TBLLOG is among them because saving and
        // handing over write audit rows.
        TDbSchemaConnection conn(Conn());
        TSQLiteTables schema;
        TSQLiteTable builder;
        for (const char* table : {"TBLPOSCIHAZLAR", "TBLPOSCIHAZBANKALAR", "TBLPOSCIHAZHAREKET", "TBLCARI", "TBLLOG",
                                  "IDRESERV", "TBLKULLANICITANIMLIALANLAR"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        Insert("TBLCARI", {{"KARTNO", 1}, {"FIRMAKODU", "TED"}, {"FIRMAADI", "Tedarikçi"}, {"DELETED", 0}});
        Insert("TBLCARI", {{"KARTNO", 2}, {"FIRMAKODU", "BAY1"}, {"FIRMAADI", "Birinci Bayi"}, {"DELETED", 0}});
        // The deleted account is there to be left out: the choices must show two accounts, not
        // three.
        Insert("TBLCARI", {{"KARTNO", 3}, {"FIRMAKODU", "ESKI"}, {"FIRMAADI", "Silinmiş"}, {"DELETED", 1}});
    }

    // Every device comes from account 1. A holder of 0 leaves it in stock, and the returned ID is
    // read straight after the insert, before another one can replace it.
    int AddDevice(const QString& number, int holder = 0)
    {
        Insert("TBLPOSCIHAZLAR", {{"CIHAZNO", number}, {"GELENCARI", 1}, {"ZIMMETCARI", holder},
                                  {"GIRISTARIHI", QDateTime(QDate(2026, 1, 5), QTime(0, 0))}});
        return int(Conn().LastInsertId());
    }
    void AddBank(int device, const QString& bank, const QString& serial)
    {
        Insert("TBLPOSCIHAZBANKALAR", {{"CIHAZID", device}, {"BANKA", bank}, {"SERINO", serial}});
    }
    QStringList Banks(int device)
    {
        // One text per bank, such as Ziraat/Z1, in the order of storing, so a comparison covers
        // content and order together.
        return Column(QStringLiteral("Select BANKA || '/' || SERINO from TBLPOSCIHAZBANKALAR Where CIHAZID = %1 "
                                     "Order By ID")
                          .arg(device));
    }
    // The editor in the mode, shown and handed to the handler, which answers it.
    int RunEditor(TEditType type, const QVariant& key, const std::function<void(TPOSCihazEditFrm&)>& handler)
    {
        // The mode and the key are set before the dialog runs, because loading depends on both.
        // The handler must end the dialog itself, by OK or reject; its result is what the
        // presenter hands back.
        TPOSCihazEditFrm editor;
        editor.SetEditType(type);
        editor.SetIndexValue(key);
        // The handler is registered under the object name before RunDialog looks for it.
        presenter.OnDialog(editor.objectName(), [&](QDialog&) {
            editor.show();
            handler(editor);
            return editor.result();
        });
        return presenter.RunDialog(editor);
    }
    // Enters a bank through the data set of the grid, so the row goes to the work table and not to
    // the stored banks.
    static void AddBankRow(TPOSCihazEditFrm& editor, const QString& bank, const QString& serial)
    {
        editor.bankaQ->Append();
        editor.bankaQ->FieldByName(QStringLiteral("BANKA")).SetValue(bank);
        editor.bankaQ->FieldByName(QStringLiteral("SERINO")).SetValue(serial);
        editor.bankaQ->Post();
    }
    QString StatusText()
    {
        // The label is looked up by name; if it is absent the text is empty and the comparison in
        // the test fails instead of crashing.
        auto* label = main->statusBar()->findChild<QLabel*>(QStringLiteral("statusTextLabel"));
        return label ? label->text() : QString();
    }
};

// Tries to save without a number first, then completes the same dialog, which shows that a refused
// save loses neither the account nor the banks.
TEST_F(PosTest, ANewDeviceNeedsANumberAndIsSavedWithItsBanksUnderItsOwnID)
{
    // An older device is stored first, so the new ID has something to be greater than.
    const int before = AddDevice(QStringLiteral("X-1"));
    const int result = RunEditor(edAdd, QVariant(), [&](TPOSCihazEditFrm& editor) {
        EXPECT_EQ(editor.girisTarihiEdit->date(), QDate(2026, 3, 9));
        EXPECT_EQ(editor.gelenCariCB->count(), 2) << "only live accounts are offered";
        editor.gelenCariCB->setCurrentIndex(0);
        // Setting the index from code does not emit activated, so the signal is sent by hand to
        // act as a user's choice; the stored GELENCARI is checked below.
        emit editor.gelenCariCB->activated(0);
        AddBankRow(editor, QStringLiteral("Ziraat"), QStringLiteral("Z1"));
        AddBankRow(editor, QStringLiteral("Halk"), QStringLiteral("H1"));
        EXPECT_FALSE(editor.SaveAndClose());
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Yanlış Cihaz Nosu"));
        EXPECT_EQ(presenter.Last().text, QStringLiteral("Cihaz Nosu Girilmemiş\r\n\r\nKayıt Yapılamaz"));
        EXPECT_TRUE(editor.isVisible());
        QTest::keyClicks(editor.cihazNoEdit, QStringLiteral("P-100"));
        // Another station saves a device meanwhile: this one still gets its own ID.
        Connection other;
        // A second connection to the same database plays the other station. Its insert falls
        // between opening the editor and saving, where an ID fixed in advance could collide.
        other.Settings() = Conn().Settings();
        other.Execute(QStringLiteral("INSERT INTO TBLPOSCIHAZLAR(CIHAZNO) VALUES('BASKA')"));
        other.Close();
        EXPECT_FALSE(SaveScreenshot(editor, QStringLiteral("pos-device-editor")).isEmpty());
        editor.okButton->click();
    });
    ASSERT_EQ(result, int(QDialog::Accepted));
    const int id = Value(QStringLiteral("Select ID from TBLPOSCIHAZLAR Where CIHAZNO = 'P-100'")).toInt();
    EXPECT_GT(id, before);
    EXPECT_EQ(Value(QStringLiteral("Select GELENCARI from TBLPOSCIHAZLAR Where ID = %1").arg(id)).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("Select date(GIRISTARIHI) from TBLPOSCIHAZLAR Where ID = %1").arg(id)).toString(),
              QStringLiteral("2026-03-09"));
    EXPECT_EQ(Banks(id), (QStringList{"Ziraat/Z1", "Halk/H1"}));
    // No bank may have landed on another device, such as the one the other station has just added.
    EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) from TBLPOSCIHAZBANKALAR Where CIHAZID <> %1").arg(id)), 0);
    // Module 98 is the device card; ISLEM 1 marks the added record here, and the edit test below
    // expects 2.
    EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) from TBLLOG Where MODUL = 98 AND KAYITNO = %1 AND ISLEM = 1").arg(id)),
              1);
}

// Three banks are stored, the middle one is deleted and a new one appended. Z1, H1, V1 must become
// Z1, V1, I1 in this order, which checks that replacing the rows keeps their sequence.
TEST_F(PosTest, AnEditedDeviceKeepsExactlyTheBankRowsTheGridShows)
{
    const int device = AddDevice(QStringLiteral("P-1"));
    // A second device with a bank of its own shows that the DELETE on save is limited to the
    // edited device.
    const int other = AddDevice(QStringLiteral("P-2"));
    AddBank(device, QStringLiteral("Ziraat"), QStringLiteral("Z1"));
    AddBank(device, QStringLiteral("Halk"), QStringLiteral("H1"));
    AddBank(device, QStringLiteral("Vakıf"), QStringLiteral("V1"));
    AddBank(other, QStringLiteral("Akbank"), QStringLiteral("A1"));
    const int result = RunEditor(edEdit, device, [&](TPOSCihazEditFrm& editor) {
        EXPECT_EQ(editor.cihazNoEdit->text(), QStringLiteral("P-1"));
        ASSERT_EQ(editor.bankaQ->RecordCount(), 3);
        // Puts the cursor on the row that DeleteBankRow is to remove.
        ASSERT_TRUE(editor.bankaQ->Locate(QStringLiteral("BANKA"), {QStringLiteral("Halk")}));
        editor.DeleteBankRow();
        AddBankRow(editor, QStringLiteral("İş"), QStringLiteral("I1"));
        editor.okButton->click();
    });
    ASSERT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(Banks(device), (QStringList{"Ziraat/Z1", "Vakıf/V1", "İş/I1"}));
    EXPECT_EQ(Banks(other), QStringList{"Akbank/A1"});
    // Still two devices: the edit has changed the row in place and not added one.
    EXPECT_EQ(Count("Select COUNT(*) from TBLPOSCIHAZLAR"), 2);
    EXPECT_EQ(
        Count(QStringLiteral("Select COUNT(*) from TBLLOG Where MODUL = 98 AND KAYITNO = %1 AND ISLEM = 2").arg(device)), 1);
}

// In view mode the fields and the bank grid are locked, and a save attempt is refused.
TEST_F(PosTest, AViewedDeviceCannotBeChanged)
{
    const int device = AddDevice(QStringLiteral("P-1"));
    RunEditor(edView, device, [&](TPOSCihazEditFrm& editor) {
        EXPECT_TRUE(editor.cihazNoEdit->isReadOnly());
        EXPECT_FALSE(editor.bankaGrid->Editable());
        EXPECT_FALSE(editor.SaveAndClose());
        // The refused save leaves the dialog open, so it has to be ended here.
        editor.reject();
    });
    // Looking at a device leaves no audit row.
    EXPECT_EQ(Count("Select COUNT(*) from TBLLOG"), 0);
}

// Hands two devices to the same customer, then tries the first one again for another customer, as
// a station with an outdated list would.
TEST_F(PosTest, AHandOverMovesTheDeviceToTheCustomerOnceAndLogsIt)
{
    const int first = AddDevice(QStringLiteral("P-1"));
    const int second = AddDevice(QStringLiteral("P-2"));
    EXPECT_EQ(HandOverPosDevice(*main->DataMod(), first, 2, QDate(2026, 3, 9)), PosHandOverResult::Done);
    // The number is copied from the device to the customer's account.
    EXPECT_EQ(Value("Select CIHAZNO from TBLCARI Where KARTNO = 2").toString(), QStringLiteral("P-1"));
    EXPECT_EQ(HandOverPosDevice(*main->DataMod(), second, 2, QDate(2026, 3, 10)), PosHandOverResult::Done);
    EXPECT_EQ(Value("Select CIHAZNO from TBLCARI Where KARTNO = 2").toString(), QStringLiteral("P-2"))
        << "the newest device overwrites the customer's number";
    // Each line reads device, ISLEM, customer and day; ISLEM 0 is the hand-over.
    EXPECT_EQ(Column("Select CIHAZID || ',' || ISLEM || ',' || CARIID || ',' || date(TARIH) from TBLPOSCIHAZHAREKET "
                     "Order By ID"),
              (QStringList{QStringLiteral("%1,0,2,2026-03-09").arg(first), QStringLiteral("%1,0,2,2026-03-10").arg(second)}));
    // Hand-overs are logged under module 99 with the device's ID, apart from the device card's 98.
    EXPECT_EQ(Column("Select KAYITNO || ',' || ISLEM from TBLLOG Where MODUL = 99 Order By ID"),
              (QStringList{QStringLiteral("%1,1").arg(first), QStringLiteral("%1,1").arg(second)}));

    // A station that still saw the device in stock hands it over too: nothing is written.
    EXPECT_EQ(HandOverPosDevice(*main->DataMod(), first, 1, QDate(2026, 3, 11)), PosHandOverResult::StateChanged);
    // The refusal is told to the user, and the counts after it show that neither a movement nor an
    // audit row was added.
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("İşlem Yapılamadı"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Cihazın durumu değişmiş"));
    EXPECT_EQ(Count("Select COUNT(*) from TBLPOSCIHAZHAREKET"), 2);
    EXPECT_EQ(Count("Select COUNT(*) from TBLLOG Where MODUL = 99"), 2);
    // The first customer keeps the device, and account 1 has not received a number.
    EXPECT_EQ(Value(QStringLiteral("Select ZIMMETCARI from TBLPOSCIHAZLAR Where ID = %1").arg(first)).toInt(), 2);
    EXPECT_EQ(Value("Select CIHAZNO from TBLCARI Where KARTNO = 1").isNull(), true);
    // An ID of 0 is turned away before any statement runs.
    EXPECT_EQ(HandOverPosDevice(*main->DataMod(), 0, 1, QDate(2026, 3, 11)), PosHandOverResult::NoDevice);
}

// Breaks the third of the four steps. The holder and the movement have been written by then, so
// finding neither afterwards proves the rollback.
TEST_F(PosTest, AFailingHandOverLeavesEverythingAsItWas)
{
    const int device = AddDevice(QStringLiteral("P-1"));
    // The trigger aborts every update of TBLCARI, which the hand-over needs for the customer's
    // device number.
    Conn().Execute("CREATE TRIGGER NOCARI BEFORE UPDATE ON TBLCARI BEGIN SELECT RAISE(ABORT, 'kilitli'); END");
    EXPECT_EQ(HandOverPosDevice(*main->DataMod(), device, 2, QDate(2026, 3, 9)), PosHandOverResult::Failed);
    EXPECT_EQ(Count("Select COUNT(*) from TBLPOSCIHAZHAREKET"), 0);
    EXPECT_EQ(Count("Select COUNT(*) from TBLLOG"), 0);
    EXPECT_EQ(Value("Select ZIMMETCARI from TBLPOSCIHAZLAR").toInt(), 0);
}

// Opens the dialog the way the program does, through the operation hook, and follows one hand-over
// down to the tables.
TEST_F(PosTest, TheHandOverDialogOffersTheDevicesInStockAndTheLiveAccounts)
{
    // This device is already held by customer 2 and must be missing from the choices, which leaves
    // P-2 and P-3.
    AddDevice(QStringLiteral("P-1"), 2);
    const int inStock = AddDevice(QStringLiteral("P-2"));
    AddDevice(QStringLiteral("P-3"));
    // The hook is set by RegisterPos in SetUp; calling it while empty would throw.
    ASSERT_TRUE(OperationHooks().ShowPosTeslimEt);
    // Proves that the handler ran. Without it, a dialog that was not opened would skip the
    // expectations inside unnoticed.
    bool shown = false;
    presenter.OnDialog(QStringLiteral("posTeslimEtFrm"), [&](QDialog& dialog) {
        auto& form = static_cast<TposTeslimEtFrm&>(dialog);
        form.show();
        shown = true;
        EXPECT_EQ(form.tarihEdit->date(), QDate(2026, 3, 9));
        EXPECT_EQ(form.cihazCB->count(), 2);
        // The text joins the device number with the code, not the name, of the account it came
        // from.
        EXPECT_EQ(form.cihazCB->currentText(), QStringLiteral("P-2 - TED"));
        EXPECT_EQ(form.firmaCB->count(), 2);
        EXPECT_EQ(form.firmaCB->currentIndex(), 0);
        // Chosen by account number and not by position, since the statement sets no order.
        form.firmaCB->setCurrentIndex(form.firmaCB->findData(2));
        EXPECT_FALSE(SaveScreenshot(form, QStringLiteral("pos-hand-over")).isEmpty());
        // Triggering OK hands the device over and accepts the dialog, so the result is final when
        // it is returned.
        form.cmdOK->trigger();
        return form.result();
    });
    OperationHooks().ShowPosTeslimEt();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Value(QStringLiteral("Select ZIMMETCARI from TBLPOSCIHAZLAR Where ID = %1").arg(inStock)).toInt(), 2);
    EXPECT_EQ(Value("Select CIHAZNO from TBLCARI Where KARTNO = 2").toString(), QStringLiteral("P-2"));
}

// Gives one device a full history, then checks what the list shows for it and that its deleting
// side is dead.
TEST_F(PosTest, TheListShowsTheSelectedDeviceWithItsBanksAndHistoryAndDeletesNothing)
{
    const int device = AddDevice(QStringLiteral("P-1"));
    AddBank(device, QStringLiteral("Ziraat"), QStringLiteral("Z1"));
    ASSERT_EQ(HandOverPosDevice(*main->DataMod(), device, 2, QDate(2026, 2, 1)), PosHandOverResult::Done);
    // The return is written directly as a movement with ISLEM 1, which the history shows as CİHAZ
    // TESLİM ALMA.
    Insert("TBLPOSCIHAZHAREKET",
           {{"CIHAZID", device}, {"TARIH", QDateTime(QDate(2026, 2, 20), QTime(0, 0))}, {"ISLEM", 1}, {"CARIID", 2}});
    // The movement alone does not free the device. Its holder has to be cleared, otherwise the
    // second hand-over would end in StateChanged.
    Conn().Execute(QStringLiteral("UPDATE TBLPOSCIHAZLAR SET ZIMMETCARI = 0"));
    ASSERT_EQ(HandOverPosDevice(*main->DataMod(), device, 2, QDate(2026, 3, 1)), PosHandOverResult::Done);
    // Added after the UPDATE without a condition; it gives the list a second row to move between.
    AddDevice(QStringLiteral("P-2"));

    TposCihazListFrm list(main.get());
    list.show();
    EXPECT_EQ(list.mainQ->RecordCount(), 2);
    EXPECT_EQ(list.mainPage->currentIndex(), int(TposCihazListFrm::pgBankalar));
    // Moving the cursor is what fills the label, the status text and the detail queries checked
    // next.
    ASSERT_TRUE(list.mainQ->Locate(QStringLiteral("ID"), {device}));
    EXPECT_EQ(list.mainLabel->text(), QStringLiteral("[ P-1 ]"));
    EXPECT_EQ(StatusText(), QStringLiteral("POS Cihazı: P-1, Birinci Bayi"));
    EXPECT_EQ(list.detailQ->RecordCount(), 1);
    QStringList history;
    // Walks the history from the first row to the last, joining the operation and the firm with a
    // bar.
    for (list.hareketQ->First(); !list.hareketQ->Eof(); list.hareketQ->Next())
        history << list.hareketQ->FieldByName(QStringLiteral("ISLEM")).AsString() + u'|'
                       + list.hareketQ->FieldByName(QStringLiteral("FIRMA")).AsString();
    // The history statement has no ORDER BY, so the rows are sorted before they are compared.
    history.sort();
    // Four lines: the entry, which has no firm and ends at the bar, one return and two hand-overs.
    EXPECT_EQ(history, (QStringList{"CİHAZ GİRİŞİ|", "CİHAZ TESLİM ALMA|BAY1\\Birinci Bayi",
                                    "CİHAZ TESLİM ETME|BAY1\\Birinci Bayi", "CİHAZ TESLİM ETME|BAY1\\Birinci Bayi"}));
    EXPECT_FALSE(list.cmdDelete->isVisible());
    EXPECT_FALSE(list.cmdDelete->isEnabled());
    // The buttons are checked as well as the action, because hiding an action does not hide a tool
    // button that carries it.
    for (QToolButton* button : list.findChildren<QToolButton*>())
        EXPECT_FALSE(button->defaultAction() == list.cmdDelete && button->isVisible());
    EXPECT_FALSE(list.cmdBelgeIncele->isVisible());
    EXPECT_FALSE(list.cmdBelgeIptal->isVisible());
    // Called directly, past the hidden command: both devices must remain and no audit row with
    // ISLEM 3 may appear.
    list.DeleteRecord();
    EXPECT_EQ(Count("Select COUNT(*) from TBLPOSCIHAZLAR"), 2);
    EXPECT_EQ(Count("Select COUNT(*) from TBLLOG Where ISLEM = 3"), 0);
    list.resize(1000, 600);
    // Each page is brought to the front before its picture is taken.
    list.mainPage->setCurrentIndex(TposCihazListFrm::pgHareketler);
    EXPECT_FALSE(SaveScreenshot(list, QStringLiteral("pos-device-list-history")).isEmpty());
    list.mainPage->setCurrentIndex(TposCihazListFrm::pgBankalar);
    EXPECT_FALSE(SaveScreenshot(list, QStringLiteral("pos-device-list-banks")).isEmpty());
}

}  // namespace
