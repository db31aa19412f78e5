/*
 * Tests the bank card editor, the list of banks with its movements and documents tabs, and the
 * printed payment order. The bank library is registered on top of the common fixture, so here the
 * card opens from documents and lists, unlike in the tests of the document editors. Most rows are
 * inserted directly to bring about a certain state, while wires are saved through their editor
 * where the refresh or the cancelling is tested. Hooks are global and are set back to null once a
 * test has used its own.
 */
#include "finance/bank/bankaedit.h"
#include "finance/bank/bankahareketlist.h"
#include "finance/bank/bankalar.h"
#include "finance/bank/bankaodemetalimat.h"
#include "finance/bank/bankasql.h"
#include "finance/bank/registerbank.h"
#include "finance/bank/tests/bankafixture.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/formhooks.h"
#include "framework/mainwindow/basemain.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/operationhooks.h"
#include "platform/report/report.h"
#include "platform/ui/calcedit.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/verticalgrid.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/tables/tablegroups.h"
#include "schema/views/periodviews.h"
#include "testsupport/screenshot.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Bank 1 with three movements; cheques and card payments at banks 1 and 2 in several
// states; cheque 3 in clearing at bank 2 by clearing document 5.
class BankaKartTest : public BankaTest {
protected:
    void SetUp() override
    {
        BankaTest::SetUp();
        // Registration has to follow the base setup, which clears the bank hooks. The other way
        // round the card editor would be missing again.
        RegisterBank();
        const auto builder = CreateTableBuilder(ssSQLite);
        for (const char* view : {"BANKAHAREKET", "TUMEVRAKLAR"})
            Conn().Execute(PeriodViewText(QLatin1String(view), *builder));
    }
    // The type and the card number are set before show. The tests pass -1 as the number of a new
    // card.
    std::unique_ptr<TBankaEditFrm> Editor(TEditType type, int kartNo)
    {
        auto editor = std::make_unique<TBankaEditFrm>(main.get());
        editor->SetEditType(type);
        editor->SetIndexValue(kartNo);
        editor->show();
        return editor;
    }
    static void Set(TBankaEditFrm& editor, const char* field, const QVariant& value)
    {
        // Edit is called only from browse state. A dataset that is already editing or inserting
        // takes the value as it is.
        if (editor.mainQ->State() == dsBrowse)
            editor.mainQ->Edit();
        editor.mainQ->FieldByName(QLatin1String(field)).SetValue(value);
    }
    std::unique_ptr<TBankalarFrm> ShowList()
    {
        auto list = std::make_unique<TBankalarFrm>(main.get());
        list->show();
        return list;
    }
    // Writes a movement as one header and one line of the same amount, past the editors, so no
    // account balance changes. The detail table is found by adding DETAY to the name of the header
    // table, and the two rows are tied by kartNo.
    void Movement(const char* table, int kartNo, int bankaId, const char* day, double tutar)
    {
        Insert(QLatin1String(table), {{"KARTNO", kartNo}, {"BELGENO", QStringLiteral("B%1").arg(kartNo)},
                                      {"TARIH", QString::fromLatin1(day) + " 00:00:00"},
                                      {"KAYITTARIHI", QString::fromLatin1(day) + " 09:00:00"}, {"BANKAID", bankaId},
                                      {"DELETED", 0}, {"TUTARI", tutar}, {"BASLIKKURU", 1}});
        Insert(QLatin1String(table) + "DETAY", {{"BASLIKID", kartNo}, {"TUTAR", tutar}});
    }
    void Cheque(int id, int status, int banka, const char* portfoyNo)
    {
        // The amount follows from the ID, for example 300 for cheque 3, so the cheques can be told
        // apart by it as well.
        Insert("TBLCEKGIRIS", {{"ID", id}, {"BASLIKID", 1}, {"STATUS", status}, {"BANKA", banka}, {"PORTFOYNO", portfoyNo},
                               {"TUTARI", 100.0 * id}, {"VADE", "2024-04-01 00:00:00"}, {"DOVIZID", 0}});
    }
    // Collects one field over the rows in their order. It leaves the query at its end, so a caller
    // that reads a field afterwards has to move to a row first.
    QStringList Shown(TQuery& q, const char* field)
    {
        QStringList values;
        for (q.First(); !q.Eof(); q.Next())
            values << q.FieldByName(QLatin1String(field)).AsString();
        return values;
    }
};

TEST_F(BankaKartTest, ANewCardOffersTheLocalCurrencyFirstAndStoresZeros)
{
    auto editor = Editor(edAdd, -1);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Banka Kartı Detayları"));
    EXPECT_EQ(editor->myPanel->Remark(), QStringLiteral("Banka Kartı detaylarını giriniz"));
    EXPECT_TRUE(editor->LoadOldRecord());
    EXPECT_TRUE(editor->kartNoEdit->isReadOnly());
    ASSERT_TRUE(editor->dovizQ->Active());
    editor->dovizQ->First();
    // The list of currencies begins with a row for the local currency, numbered 0. The count below
    // is therefore one more than the live rows of TBLDOVIZLER.
    EXPECT_EQ(editor->dovizQ->FieldByName(QStringLiteral("KARTNO")).AsInteger(), 0);
    EXPECT_EQ(editor->dovizQ->FieldByName(QStringLiteral("SEMBOL")).AsString(), QStringLiteral("TL"));
    EXPECT_EQ(editor->dovizQ->RecordCount(), 1 + Count("Select COUNT(*) From TBLDOVIZLER Where DELETED = 0"));
    const int kartNo = editor->KartNo();
    // The fixture holds the banks 1 to 3, so the new card is offered 4.
    EXPECT_EQ(kartNo, 4);
    Set(*editor, "BANKAKODU", "B04");
    Set(*editor, "BANKAADI", "Vakıf TL");
    EXPECT_FALSE(SaveScreenshot(*editor, QStringLiteral("banka-karti")).isEmpty());
    ASSERT_TRUE(editor->SaveAndClose());
    // The currency and commission were not entered and must be stored as 0. A null in one of them
    // would make the whole joined text null, so this comparison catches that too.
    EXPECT_EQ(Column(QStringLiteral("Select BANKAKODU || ':' || DOVIZID || ':' || KOMISYON || ':' || DELETED From "
                                    "TBLBANKALAR Where KARTNO = %1").arg(kartNo)),
              QStringList{"B04:0:0:0"});
    EXPECT_EQ(Count("Select COUNT(*) From TBLLOG Where MODUL = 3 AND ISLEM = 1"), 1);
}

TEST_F(BankaKartTest, TheCodeMustBeFilledAndUniqueAmongOtherLiveCards)
{
    {
        // Card 2 is saved with its own code B02 unchanged, which must not count as a duplicate of
        // itself. The block closes this editor before the refused cases open theirs.
        auto edited = Editor(edEdit, 2);
        Set(*edited, "BANKAADI", "Garanti Dolar");
        EXPECT_TRUE(edited->SaveAndClose());
        EXPECT_EQ(Value("Select BANKAADI From TBLBANKALAR Where KARTNO = 2").toString(), QStringLiteral("Garanti Dolar"));
    }
    // The copy still carries the code of its original, the edited card takes that of bank 1, and
    // the new card has none. The first two are duplicates and share a message.
    const struct {
        TEditType type;
        int kartNo;
        const char* code;
        const char* message;
    } refused[] = {
        {edCopy, 2, "B02", "Banka Kodu mevcut.\r\n\r\nLütfen kontrol edin\r\n"},
        {edEdit, 2, "B01", "Banka Kodu mevcut.\r\n\r\nLütfen kontrol edin\r\n"},
        {edAdd, -1, "", "Banka Kodu Boş Olamaz.\r\n\r\nLütfen kontrol edin\r\n"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.code);
        auto editor = Editor(c.type, c.kartNo);
        Set(*editor, "BANKAKODU", QString::fromUtf8(c.code));
        // The count is taken for each case anew, and a refused save must leave it as it was, also
        // for the copy and the new card.
        const int before = Count("Select COUNT(*) From TBLBANKALAR");
        EXPECT_FALSE(editor->SaveAndClose());
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı Giriş"));
        EXPECT_EQ(presenter.Last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(Count("Select COUNT(*) From TBLBANKALAR"), before);
    }
    // A deleted card's code is free again.
    Conn().Execute("UPDATE TBLBANKALAR SET DELETED = 1 WHERE KARTNO = 3");
    // The copy takes B03, the code of the bank just marked as deleted. Uniqueness is checked among
    // live cards, so it is accepted.
    auto copy = Editor(edCopy, 2);
    Set(*copy, "BANKAKODU", "B03");
    EXPECT_TRUE(copy->SaveAndClose());
}

TEST_F(BankaKartTest, TheBankDocumentsOpenTheCardAndTheHostedListFollowsTheEditor)
{
    auto document = NewForm<TgelenHavaleFrm>(2);
    EXPECT_TRUE(document->cmdBankaKArti->isEnabled());
    // The handler has to be in place before the command is triggered, because the card opens as a
    // dialog. From a document it opens for viewing, with the code locked.
    presenter.OnDialog("TBankaEditFrm", [](QDialog& dialog) {
        auto& editor = static_cast<TBankaEditFrm&>(dialog);
        dialog.show();
        EXPECT_EQ(editor.EditType(), edView);
        EXPECT_EQ(editor.mainQ->FieldByName(QStringLiteral("BANKAKODU")).AsString(), QStringLiteral("B02"));
        EXPECT_TRUE(editor.bankaKoduEdit->isReadOnly());
        return int(QDialog::Rejected);
    });
    document->cmdBankaKArti->trigger();
    // Proves that the dialog really ran. Without it the checks inside the handler could be skipped
    // unnoticed.
    EXPECT_EQ(presenter.DialogsRun().count(QStringLiteral("zd::TBankaEditFrm")), 1);

    main->show();
    auto* list = new TBankalarFrm(main.get());
    main->HostForm(list);
    list->mainQ->First();
    // This handler replaces the user for a new card and reports acceptance only if the save went
    // through, so a refused save would make the hook's result false.
    presenter.OnDialog("TBankaEditFrm", [](QDialog& dialog) {
        auto& editor = static_cast<TBankaEditFrm&>(dialog);
        dialog.show();
        editor.mainQ->FieldByName(QStringLiteral("BANKAKODU")).SetValue(QStringLiteral("B09"));
        editor.mainQ->FieldByName(QStringLiteral("BANKAADI")).SetValue(QStringLiteral("Yeni Banka"));
        return editor.SaveAndClose() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    EXPECT_TRUE(OperationHooks().EditBankaKarti(-1, edAdd));
    // The hosted list has reloaded by itself, from 3 banks to 4, and its cursor stands on the card
    // just added.
    EXPECT_EQ(list->mainQ->RecordCount(), 4);
    EXPECT_EQ(list->mainQ->FieldByName(QStringLiteral("BANKAKODU")).AsString(), QStringLiteral("B09"));
}

TEST_F(BankaKartTest, SavingABankDocumentOrRefreshingItsListRefreshesTheHostedBankList)
{
    main->show();
    auto* list = new TBankalarFrm(main.get());
    main->HostForm(list);
    list->mainQ->First();
    EXPECT_EQ(list->hareketQ->RecordCount(), 0);
    // The hook that refreshes a hosted list is replaced by a plain reload, so the test sees
    // whether saving a document calls it.
    MainHooks().refreshHostedList = [](QWidget& form) {
        if (auto* hosted = qobject_cast<TlistBaseForm*>(&form))
            hosted->ReFreshTables();
    };
    SaveWire(true, 1, {{3, 250}});
    // From here on a save cannot refresh the list through the hook. The second half can then show
    // that refreshing the list of documents does it.
    MainHooks().refreshHostedList = nullptr;
    ASSERT_EQ(list->hareketQ->RecordCount(), 1);
    // B marks a balance in favour of the bank account, as incoming wires raise it, and A the
    // opposite.
    EXPECT_EQ(list->hareketQ->FieldByName(QStringLiteral("DURUM")).AsString(), QStringLiteral("250,00 B"));

    SaveWire(true, 1, {{3, 50}});
    TbankaHareketListFrm documents(main.get());
    documents.SetIslemListe(20);
    documents.show();
    documents.ReFreshTables();
    // The second wire was saved without the hook, so the list can know of it only through the
    // refresh of the documents list.
    ASSERT_EQ(list->hareketQ->RecordCount(), 2);
    list->hareketQ->Last();
    // The balance runs on over the movements: 250 + 50 = 300.
    EXPECT_EQ(list->hareketQ->FieldByName(QStringLiteral("DURUM")).AsString(), QStringLiteral("300,00 B"));
}

TEST_F(BankaKartTest, AMovementOpensItsDocumentWithTheCardAndIsCancelledFromTheList)
{
    const int kartNo = SaveWire(true, 2, {{3, 10}});
    SaveWire(false, 2, {{3, 4}});
    auto list = ShowList();
    // The list opens on bank 1 and the wires are on bank 2, so it moves one card on. The movements
    // follow the current card.
    list->mainQ->Next();
    ASSERT_EQ(list->hareketQ->RecordCount(), 2);
    list->hareketQ->First();
    QString opened;  // the document and its bank
    presenter.OnDialog(QStringLiteral("TgelenHavaleFrm"), [&opened](QDialog& dialog) {
        dialog.show();
        // The cast to a reference throws if the dialog is of another class, so opening the wrong
        // kind of document cannot pass as a match.
        const auto& form = dynamic_cast<TgelenHavaleFrm&>(dialog);
        opened = QStringLiteral("%1/%2").arg(form.FBelgeID).arg(form.FBanka.KartNo);
        return int(QDialog::Rejected);
    });
    list->ShowDetailDocument();
    EXPECT_EQ(opened, QStringLiteral("%1/2").arg(kartNo));

    // Cancelling asks first, and the queued 0 confirms it. The movement to be cancelled is still
    // the current one, the incoming wire of 10.
    presenter.QueueAnswer(0);
    list->CancelDetailDocument();
    EXPECT_EQ(Value(QStringLiteral("Select DELETED From TBLBANKAGELENHAVALE Where KARTNO = %1").arg(kartNo)).toInt(), 1);
    ASSERT_EQ(list->hareketQ->RecordCount(), 1);
    // The running balance is worked out without the cancelled wire. Only the outgoing 4 is left,
    // which gives 4,00 A instead of a balance of 6.
    EXPECT_EQ(list->hareketQ->FieldByName(QStringLiteral("DURUM")).AsString(), QStringLiteral("4,00 A"));
}

TEST_F(BankaKartTest, TheListShowsTheCardAndItsMovementsWithTheRunningBalance)
{
    // The dates fix the order of the rows. Deposits and withdrawals are numbered apart, so number
    // 1 can occur in both tables. The movement at bank 2 must not show under bank 1.
    Movement("TBLBANKANAKITGIRIS", 1, 1, "2024-03-01", 1234.5);
    Movement("TBLBANKANAKITCIKIS", 1, 1, "2024-03-02", 1234.5);
    Movement("TBLBANKANAKITCIKIS", 2, 1, "2024-03-03", 50);
    Movement("TBLBANKANAKITGIRIS", 2, 2, "2024-03-03", 7);
    auto list = ShowList();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Bankalar"));
    EXPECT_EQ(list->ModulID(), 3);
    EXPECT_EQ(list->EditDialogClass(), QStringLiteral("TBankaEditFrm"));
    EXPECT_EQ(list->mainPage->tabText(TBankalarFrm::pgHareket), QStringLiteral("Banka Hareketleri"));
    EXPECT_EQ(list->mainPage->tabText(TBankalarFrm::pgEvrak), QStringLiteral("Evraklar"));
    list->mainQ->First();
    EXPECT_EQ(list->mainLabel->text(), QStringLiteral("[ B01, Ziraat TL ]"));
    EXPECT_EQ(list->masterQ->FieldByName(QStringLiteral("DOVIZSEMBOL")).AsString(), QStringLiteral("TL"));
    // The balance after each row: 1234.5, then 1234.5 - 1234.5 = 0, which has a dash in place of a
    // letter, then -50, shown without its sign as 50,00 A.
    EXPECT_EQ(Shown(*list->hareketQ, "DURUM"), (QStringList{"1.234,50 B", "0,00 -", "50,00 A"}));
    list->resize(1100, 640);
    EXPECT_FALSE(SaveScreenshot(*list, QStringLiteral("bankalar-hareketler")).isEmpty());

    list->mainQ->Next();
    EXPECT_EQ(list->masterQ->FieldByName(QStringLiteral("BANKAKODU")).AsString(), QStringLiteral("B02"));
    EXPECT_EQ(list->masterQ->FieldByName(QStringLiteral("DOVIZSEMBOL")).AsString(), QStringLiteral("USD"));
    EXPECT_EQ(Shown(*list->hareketQ, "DURUM"), QStringList{"7,00 B"});

    // Deleting a card only marks it. Its movements stay in their table, and the card is gone from
    // the list after the next refresh, leaving 2 of 3.
    EXPECT_TRUE(list->DeleteRecordData(2));
    EXPECT_EQ(Value("Select DELETED From TBLBANKALAR Where KARTNO = 2").toInt(), 1);
    EXPECT_EQ(Count("Select COUNT(*) From TBLBANKANAKITGIRIS Where KARTNO = 2"), 1);
    list->ReFreshTables();
    EXPECT_EQ(list->mainQ->RecordCount(), 2);
}

TEST_F(BankaKartTest, TheDocumentsTabListsWhatLiesAtTheBank)
{
    Cheque(1, 7, 1, "B00000001");  // in clearing at bank 1
    Cheque(2, 1, 1, "B00000002");  // collected through the bank
    Cheque(3, 7, 1, "B00000003");  // in clearing at bank 2 (its drawee bank is 1)
    Cheque(4, 0, 1, "B00000004");  // in the portfolio: not at a bank
    // Two clearing documents at different banks. A cheque in clearing belongs to the bank of its
    // clearing document, whatever bank is written on the cheque itself.
    Insert("TBLBANKATAKAS", {{"KARTNO", 4}, {"BELGENO", "T4"}, {"TARIH", "2024-03-04 00:00:00"}, {"BANKAID", 1},
                             {"DELETED", 0}});
    Insert("TBLBANKATAKAS", {{"KARTNO", 5}, {"BELGENO", "T5"}, {"TARIH", "2024-03-05 00:00:00"}, {"BANKAID", 2},
                             {"DELETED", 0}});
    // Cheque 2 is also tied to a clearing document but has been collected since, so its status has
    // to keep it out of the list.
    for (const auto& [baslik, evrak] : QList<std::pair<int, int>>{{4, 1}, {4, 2}, {5, 3}})
        Insert("TBLBANKATAKASDETAY", {{"BASLIKID", baslik}, {"ISLEM", 1}, {"EVRAKID", evrak}});
    // The cheques and card payments here name 1 as their header, and these are header rows with
    // that number for the incoming and outgoing side.
    Insert("TBLCARIGIRIS", {{"KARTNO", 1}, {"CARIID", 3}, {"TARIH", "2024-03-01 00:00:00"}, {"DELETED", 0}});
    Insert("TBLCARICIKIS", {{"KARTNO", 1}, {"CARIID", 3}, {"TARIH", "2024-03-01 00:00:00"}, {"DELETED", 0}});
    // Card payments and own cheques count as lying at the bank with status 0, where a received
    // cheque needs 7. The second payment has status 1 and must be left out.
    Insert("TBLVISAGIRIS", {{"ID", 1}, {"BASLIKID", 1}, {"STATUS", 0}, {"BANKA", 1}, {"PORTFOYNO", "B00000010"}, {"TUTARI", 40.0}});
    Insert("TBLVISAGIRIS", {{"ID", 2}, {"BASLIKID", 1}, {"STATUS", 1}, {"BANKA", 1}, {"PORTFOYNO", "B00000011"}, {"TUTARI", 41.0}});
    Insert("TBLSAHSICEK", {{"ID", 1}, {"BASLIKID", 1}, {"STATUS", 0}, {"BANKAID", 1}, {"PORTFOYNO", "B00000020"}, {"TUTARI", 50.0}});
    Insert("TBLSAHSICEK", {{"ID", 2}, {"BASLIKID", 1}, {"STATUS", 0}, {"BANKAID", 2}, {"PORTFOYNO", "B00000021"}, {"TUTARI", 51.0}});

    auto list = ShowList();
    list->mainQ->First();
    list->mainPage->setCurrentIndex(TBankalarFrm::pgEvrak);
    // One paper of each kind is left for bank 1: the cheque in clearing, the open card payment and
    // the own cheque. Cheque 3 names bank 1 but is missing, because its clearing document is at
    // bank 2.
    EXPECT_EQ(Shown(*list->evrakQ, "PORTFOYNO"), (QStringList{"B00000001", "B00000010", "B00000020"}));
    list->evrakQ->First();
    // For a cheque in clearing the state is put together from the word, the number of the clearing
    // document and its date in day, month, year order.
    EXPECT_EQ(list->evrakQ->FieldByName(QStringLiteral("EVRAKDURUM")).AsString(), QStringLiteral("Takasta/T4/04.03.2024"));
    list->resize(1100, 640);
    EXPECT_FALSE(SaveScreenshot(*list, QStringLiteral("bankalar-evraklar")).isEmpty());
    list->mainQ->Next();
    EXPECT_EQ(Shown(*list->evrakQ, "PORTFOYNO"), (QStringList{"B00000003", "B00000021"}));
    list->evrakQ->First();
    EXPECT_EQ(list->evrakQ->FieldByName(QStringLiteral("EVRAKDURUM")).AsString(), QStringLiteral("Takasta/T5/05.03.2024"));

    QStringList shown;
    // The hook is replaced to record what would be opened. It refers to a local list, so it has to
    // be cleared before the test ends.
    OperationHooks().ShowCekBilgi = [&shown](int id, bool own) { shown << QStringLiteral("cek %1 %2").arg(id).arg(own); };
    // The last paper of bank 2 is the own cheque with ID 2, so the hook must receive 2 and the
    // mark for an own cheque, which prints as 1.
    list->evrakQ->Last();
    list->ShowEvrakDetay();
    OperationHooks().ShowCekBilgi = nullptr;
    EXPECT_EQ(shown, QStringList{"cek 2 1"});
}

TEST(BankaEvraklariSQL, SqlServerNamesTheSeparatorOnceAndWritesDatesInStyle104)
{
    // No server is needed, as the test compares only the text built for that dialect. In it,
    // status 7 takes the bank from the clearing document, and the kinds that are not listed
    // compare with -1 so that they drop out.
    const auto builder = CreateTableBuilder(ssMSSQL);
    EXPECT_EQ(BankaEvraklariSQL(*builder).toStdString(),
              "Declare @Ch VarChar(1)\n"
              "Set @Ch = '/'\n"
              "Select * From (\n"
              "SELECT Case G.STATUS When 7 Then T.BANKAID Else G.BANKA End AS BANKAID,\n"
              "Case G.STATUS When 7 Then 'Takasta' + @Ch + T.BELGENO + @Ch + CONVERT(VARCHAR, T.TARIH, 104) Else "
              "G.DURUM End AS EVRAKDURUM, G.*\n"
              "FROM TUMEVRAKLAR G\n"
              "Left Outer Join TBLBANKATAKASDETAY D On D.EVRAKID = G.EVRAKID And D.ISLEM = G.ISLEM\n"
              "Left Outer Join TBLBANKATAKAS T On T.KARTNO = D.BASLIKID\n"
              "Left Outer Join TBLBANKALAR B On T.BANKAID = B.KARTNO\n"
              "WHERE G.STATUS IN(CASE WHEN G.ISLEM IN(1,2) THEN 7 WHEN G.ISLEM IN(3,4,6) THEN 0 else -1 END)\n"
              ") A WHERE BANKAID = :KARTNO");
}

// Prepares a report folder without the layout and catches the preview, so that a test can look at
// the values handed to the report and at the printed texts without a window.
class OdemeTalimatTest : public BankaKartTest {
protected:
    void SetUp() override
    {
        BankaKartTest::SetUp();
        QDir(programFolder()).mkpath("RAPOR");
        main->DataMod()->sReportdir = programFolder() + "/RAPOR/";
        FormHooks().designReport = nullptr;
        // Replaces the preview dialog. The variables and the text of each page item are copied
        // while the report is prepared, and the count shows whether a preview was reached at all.
        main->DataMod()->report().runDialog = [this](QDialog&) {
            for (const char* name : {"CARIKARTNO", "BANKAKARTNO", "TUTAR", "ACIKLAMA", "CARIBANKA"})
                variables.insert(name, main->DataMod()->report().Variables().Value(name));
            for (const PreparedPage& page : main->DataMod()->report().Prepared().pages)
                for (const PreparedItem& item : page.items)
                    printed << item.text;
            ++previews;
            return 0;
        };
        TDbSchemaConnection target(Conn());
        TSQLiteTable builder;
        // The table of the accounts' own banks may exist already, so it is created only if it is
        // missing.
        for (const schema::TableDef& table : schema::AccountStockTables())
            if (table.Name() == QLatin1String("TBLCARIBANKALAR") && !Conn().TableNames().contains(table.Name()))
                TSQLiteTables().CreateTable(target, builder, table);
        // The two bank accounts of supplier 3 have the IDs 7 and 9, which differ from their
        // positions in the box. A position passed by mistake instead of the ID would show.
        Insert("TBLCARIBANKALAR", {{"ID", 7}, {"CARIKARTNO", 3}, {"BANKAADI", "İş Bankası"}, {"SUBE", "Ulus"},
                                   {"HESAPNO", "111"}});
        Insert("TBLCARIBANKALAR", {{"ID", 9}, {"CARIKARTNO", 3}, {"BANKAADI", "Halkbank"}, {"SUBE", "Kızılay"},
                                   {"HESAPNO", "222"}});
    }
    // Puts the real layout into the report folder. A test that leaves this out finds the folder
    // without the file.
    void ShipLayout()
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZD_BANK_LAYOUTS "/BANKAODEMETALIMATI.FR3"),
                                programFolder() + "/RAPOR/BANKAODEMETALIMATI.FR3"));
    }
    QVariantMap variables;
    QStringList printed;
    int previews = 0;
};

TEST_F(OdemeTalimatTest, TheOrderPrintsTheChosenCardsAndTheDescriptionAsText)
{
    ShipLayout();
    TbankaOdemeTalimatFrm form(main.get());
    // The bank and the account are given before show, which then fills in their names and the
    // account's banks.
    form.FBanka = 1;
    form.FCariKart = 3;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Banka Ödeme Talimatı"));
    EXPECT_EQ(form.myPanel->Remark(), QStringLiteral("Ödeme Yapılacak Banka ve Cari Kart Seçin"));
    EXPECT_EQ(form.cariKartEdit->text(), QStringLiteral("Ova Tedarik"));
    EXPECT_EQ(form.bankaEdit->text(), QStringLiteral("Ziraat TL"));
    ASSERT_EQ(form.cariBankaCB->count(), 2);
    EXPECT_EQ(form.cariBankaCB->currentData().toInt(), 7);
    // The amount is typed in Turkish style and has to reach the report as the number 1250.75.
    form.tutarEdit->setText(QStringLiteral("1.250,75"));
    // The apostrophes check that the description is passed on as plain text. Put into a quoted
    // expression as it stands, it would end the quotation early.
    form.aciklamaEdit->setText(QStringLiteral("Ali'nin 'avans' ödemesi"));
    EXPECT_FALSE(SaveScreenshot(form, QStringLiteral("banka-odeme-talimati")).isEmpty());
    form.cmdOK->trigger();
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(variables.value("CARIKARTNO").toInt(), 3);
    EXPECT_EQ(variables.value("BANKAKARTNO").toInt(), 1);
    EXPECT_DOUBLE_EQ(variables.value("TUTAR").toDouble(), 1250.75);
    EXPECT_EQ(variables.value("CARIBANKA").toInt(), 7);
    EXPECT_TRUE(printed.contains(QStringLiteral("Ali'nin 'avans' ödemesi"))) << printed.join('|').toStdString();
}

TEST_F(OdemeTalimatTest, WithoutTheLayoutTheBoxNamesTheFileAndNothingIsPreviewed)
{
    TbankaOdemeTalimatFrm form(main.get());
    form.show();
    EXPECT_TRUE(form.cariKartEdit->text().isEmpty());
    EXPECT_EQ(form.cariBankaCB->count(), 0);
    form.cmdOK->trigger();
    // The missing file stops the order before the preview, yet the form still closes as accepted.
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Dosya Bulunamadı"));
    EXPECT_EQ(presenter.Last().text, "Rapor Dosyası\r" + programFolder() + "/RAPOR/BANKAODEMETALIMATI.FR3 Bulunamadı\r" +
                                         "Kontrol Edip Tekrar Deneyin");
    // The hook is filled again by the registration, after the base setup had cleared it.
    EXPECT_TRUE(bool(OperationHooks().ShowBankaOdemeTalimat));
}

TEST_F(OdemeTalimatTest, WithoutAnAccountOrABankTheOrderPassesZeros)
{
    ShipLayout();
    TbankaOdemeTalimatFrm form(main.get());
    form.show();
    // Nothing was chosen, and the order is still previewed once. The missing cards do not hold it
    // back; their numbers reach the report as 0.
    form.cmdOK->trigger();
    ASSERT_EQ(previews, 1);
    for (const char* name : {"CARIKARTNO", "BANKAKARTNO", "CARIBANKA"})
        EXPECT_EQ(variables.value(name).toInt(), 0) << name;
}

}  // namespace
