/*
 * Checks the employee list and the employee summary against a few cards whose sums can be worked
 * out by hand. A test opens a form, moves mainQ to a card with Locate() and reads the detail
 * queries that follow the selection. Deleting asks first, so the answer is queued before the call.
 * Cancelling a ledger document needs more in place beforehand: the registered deletions, a main
 * window with the document operations and a user with the right for them.
 */
#include "masterdata/personnel/personellist.h"
#include "masterdata/personnel/personelozet.h"

#include "framework/core/appoptions.h"
#include "framework/core/launcher.h"
#include "framework/data/dm.h"
#include "framework/operations/operationrights.h"
#include "framework/operations/zdislemler.h"
#include "framework/core/userrights.h"
#include "masterdata/personnel/tests/personnelfixture.h"
#include "masterdata/sqlbase/deletions.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"
#include "testsupport/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Keeps the addresses it is given and opens nothing, so no browser or mail program starts.
// Returning true reports success to the caller.
class RecordingLauncher : public Launcher {
public:
    bool openUrl(const QUrl& url) override
    {
        opened << url.toString();
        return true;
    }
    QStringList opened;
};

// Cards 1 to 6 of the types 0, 4, 1, 2, 3 and a deleted 0; card 1 with three ledger rows,
// an account movement as salesman and a cheque entrusted to him.
class PersonelListTest : public PersonnelTest {
protected:
    void SetUp() override
    {
        PersonnelTest::SetUp();
        // CARIDOKUM and ZIMMET are made here as plain tables, so rows can be inserted into them
        // directly.
        Conn().Execute(QStringLiteral(
            "Create Table CARIDOKUM(ID INTEGER, CARIID INTEGER, KAYITTARIHI DATETIME, KARTNO INTEGER, "
            "TARIH DATETIME, BELGENO NVARCHAR(20), ACIKLAMA NVARCHAR(60), ISLEM NVARCHAR(30), DOVIZ NVARCHAR(5), "
            "AY INTEGER, YIL INTEGER, TLDURUM NVARCHAR(30), CARIDURUM NVARCHAR(30), TUTARI NUMERIC(18, 8), "
            "ISLEMTIPI INTEGER, KUR NUMERIC(18, 8), BORC NUMERIC(18, 8), TLALACAK NUMERIC(18, 8), "
            "TLBORC NUMERIC(18, 8), CARIBORC NUMERIC(18, 8), CARIALACAK NUMERIC(18, 8), ALACAK NUMERIC(18, 8), "
            "TOPLAMKG NUMERIC(18, 8), KDV NUMERIC(18, 8), PERSONEL INTEGER)"));
        Conn().Execute(QStringLiteral("Create Table ZIMMET(PERSONELID INTEGER, EVRAKTIPI NVARCHAR(20), PORTFOYNO "
                                      "NVARCHAR(20), ACIKLAMA NVARCHAR(50), VADE DATETIME, TUTAR NUMERIC(18, 8))"));
        const QList<std::tuple<int, const char*, int, int>> people = {
            {1, "Ali", 0, 0}, {2, "Veli", 4, 0}, {3, "Plasiyer", 1, 0}, {4, "Primli", 2, 0}, {5, "Prim", 3, 0},
            {6, "Silinen", 0, 1}};
        for (const auto& [no, ad, tip, deleted] : people)
            AddPerson({{"ID", no}, {"KARTNO", no}, {"AD", ad}, {"SOYAD", "Yılmaz"}, {"GOREVI", "Şoför"},
                       {"PERSONELTIP", tip}, {"DELETED", deleted}, {"WEB", "zandrel.example"}, {"EMAIL", "ali@example.com"}});
        // A credit of 1000 and debits of 300 and 1200 leave card 1 with 500 in debit. The 50 of
        // the deleted card 6 must show up in no total.
        Ledger(11, 1, "2026-01-31", 0, 1000, 1, "Ocak maaşı");
        Ledger(12, 1, "2026-02-05", 300, 0, 4, "Avans");
        Ledger(13, 1, "2026-02-28", 1200, 0, 0, "Ödeme");
        Ledger(14, 6, "2026-02-01", 50, 0, 4, "Silinenin avansı");
        Insert("TBLCARI", {{"KARTNO", 9}, {"FIRMAADI", "Bakkal"}});
        Insert("CARIDOKUM", {{"ID", 1}, {"CARIID", 9}, {"KARTNO", 1}, {"TARIH", "2026-02-02 00:00:00"},
                             {"BELGENO", "F-1"}, {"ISLEM", "Satış Faturası"}, {"TUTARI", 250}, {"ISLEMTIPI", 2},
                             {"PERSONEL", 1}});
        Insert("ZIMMET", {{"PERSONELID", 1}, {"EVRAKTIPI", "Müşteri Çeki"}, {"PORTFOYNO", "P1"}, {"TUTAR", 400}});
    }
    void Ledger(int id, int person, const char* date, double borc, double alacak, int tip, const char* text)
    {
        Insert("TBLPERSONELHAREKET", {{"ID", id}, {"PERSONELID", person}, {"TARIH", QString(date) + " 00:00:00"},
                                      {"BORC", borc}, {"ALACAK", alacak}, {"TIP", tip}, {"ACIKLAMA", text}});
    }
    std::unique_ptr<TpersonelListFrm> List()
    {
        auto list = std::make_unique<TpersonelListFrm>(main.get());
        list->show();
        return list;
    }
    std::unique_ptr<TpersonelOzetFrm> Ozet()
    {
        auto form = std::make_unique<TpersonelOzetFrm>(main.get());
        form->show();
        return form;
    }
    // Reads by row index without moving the cursor, so the selected card and its details stay as
    // they are.
    static QStringList Values(TDataSet& q, const char* field)
    {
        QStringList values;
        for (int row = 0; row < q.RecordCount(); ++row)
            values << q.RawValueAt(row, q.FieldByName(QLatin1String(field)).Index()).toString();
        return values;
    }
    static QStringList Shown(TcxGrid& grid, const QString& field)
    {
        QStringList values;
        const int column = int(grid.Model().Sections().indexOf(grid.ColumnIndex(field)));
        for (int row = 0; row < grid.Model().rowCount(); ++row)
            values << grid.Model().data(grid.Model().index(row, column)).toString();
        return values;
    }
};

TEST_F(PersonelListTest, TheListShowsItsTypesAndTheSummaryEveryLiveCard)
{
    auto list = List();
    // Of the live cards only types 0 and 4 belong in this list, which are Ali and Veli. Types 1, 2
    // and 3 appear in the summary alone, card 6 in neither.
    EXPECT_EQ(Values(*list->mainQ, "ADISOYADI"), (QStringList{"Ali Yılmaz", "Veli Yılmaz"}));
    EXPECT_EQ(list->perGrid->FooterText("ADISOYADI"), QStringLiteral("2 Adet"));
    // Both statements are run as they stand, so they have to be complete SQL.
    EXPECT_EQ(Column(list->SelectSQL), (QStringList{"1"}));
    EXPECT_EQ(Column(list->SearchSQL), (QStringList{"1"}));

    auto ozet = Ozet();
    EXPECT_EQ(Values(*ozet->mainQ, "AD"), (QStringList{"Ali", "Plasiyer", "Prim", "Primli", "Veli"}));
    EXPECT_FALSE(ozet->mainBCommands->isVisible());
    EXPECT_EQ(ozet->miniGrid->FindEdit()->placeholderText(), QStringLiteral("Aranacak Personel Bilgisini girin"));
    ASSERT_TRUE(ozet->mainQ->Locate("KARTNO", {1}));
    // BORC is 300 + 1200 = 1500. BAKIYE is debit less credit, 1500 - 1000 = 500, and DURUM marks
    // it with B.
    EXPECT_DOUBLE_EQ(ozet->mainQ->FieldByName("BORC").AsFloat(), 1500);
    EXPECT_DOUBLE_EQ(ozet->mainQ->FieldByName("ALACAK").AsFloat(), 1000);
    EXPECT_DOUBLE_EQ(ozet->mainQ->FieldByName("BAKIYE").AsFloat(), 500);
    EXPECT_EQ(ozet->mainQ->FieldByName("DURUM").AsString(), QStringLiteral("B"));
    ASSERT_TRUE(ozet->mainQ->Locate("KARTNO", {2}));
    // A card without ledger rows has null totals, not zeros, and a dash as DURUM.
    for (const char* total : {"BORC", "ALACAK", "BAKIYE"})
        EXPECT_TRUE(ozet->mainQ->FieldByName(QLatin1String(total)).IsNull()) << total;
    EXPECT_EQ(ozet->mainQ->FieldByName("DURUM").AsString(), QStringLiteral("-"));
    EXPECT_EQ(ozet->miniGrid->FooterText("AD"), QStringLiteral("5 Adet"));
    // This is card 1 alone; with the deleted card's 50 it would read 1.550,00.
    EXPECT_EQ(ozet->miniGrid->FooterText("BORC"), QStringLiteral("1.500,00"));
}

TEST_F(PersonelListTest, TheSelectedPersonBringsTheLedgerWithItsRunningBalanceAndTheMovements)
{
    auto list = List();
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {1}));
    EXPECT_EQ(list->mainPage->tabText(0), QStringLiteral("Hareketler"));
    EXPECT_EQ(list->mainPage->tabText(1), QStringLiteral("İşem Geçmişi"));
    // The tab is hidden, yet its query is open all the same and holds the rows of the selected
    // card.
    EXPECT_FALSE(list->mainPage->isTabVisible(TpersonelListFrm::pgZimmet));
    EXPECT_TRUE(list->zimmetQ->Active());
    EXPECT_EQ(Values(*list->zimmetQ, "PORTFOYNO"), QStringList{"P1"});
    // The dates arrive as text with the day first. Sorted as text, 31.01.2026 would come last, so
    // the order cannot rest on this column.
    EXPECT_EQ(Values(*list->pHareketQ, "TARIH"), (QStringList{"31.01.2026", "05.02.2026", "28.02.2026"}));
    // TIP decides both columns: 1 gives MAAŞ and 88, 4 gives AVANS and 87, 0 gives ÖDEME and 102.
    EXPECT_EQ(Values(*list->pHareketQ, "ISLEM"), (QStringList{"MAAŞ", "AVANS", "ÖDEME"}));
    EXPECT_EQ(Values(*list->pHareketQ, "ISLEMTIPI"), (QStringList{"88", "87", "102"}));
    // The balance runs from row to row: 1000, then 1000 - 300 = 700, then 700 - 1200 = -500. The
    // sign is written as a letter, A for credit and B for debit.
    EXPECT_EQ(Values(*list->pHareketQ, "DURUM"), (QStringList{"1.000,00 A", "700,00 A", "500,00 B"}));
    EXPECT_EQ(list->hareketGrid->FooterText("BORC"), QStringLiteral("1.500,00"));
    EXPECT_EQ(Values(*list->detailQ, "BELGENO"), QStringList{"F-1"});
    EXPECT_EQ(list->mainLabel->text(), QStringLiteral("[ Ali Yılmaz ( Şoför )]"));
    EXPECT_EQ(main->StatusText(), QStringLiteral("Personel Kartı: Ali Yılmaz ( Şoför) "));
    for (const char* category : {"OZELKODLAR", "RESIMCAT", "ILETISIM"})
        EXPECT_FALSE(list->masterGrid->RowByName(category)->Expanded()) << category;

    RecordingLauncher launcher;
    // The launcher is a local object, so it has to be taken out again before the test ends.
    // Nothing between the two SetLauncher() calls may leave the test early, as a failing ASSERT
    // would.
    SetLauncher(&launcher);
    list->RowButtonClicked(list->masterGrid->RowByName("WEB"));
    list->RowButtonClicked(list->masterGrid->RowByName("EMAIL"));
    SetLauncher(nullptr);
    EXPECT_EQ(launcher.opened, (QStringList{"http://zandrel.example", "mailto:ali@example.com"}));

    // Card 2 has no ledger rows, so there is no document to cancel and the command is disabled.
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {2}));
    EXPECT_EQ(list->pHareketQ->RecordCount(), 0);
    EXPECT_FALSE(list->cmdBelgeIptal->isEnabled());
}

TEST_F(PersonelListTest, ADeletedCardLeavesBothListsAndKeepsItsLedger)
{
    auto list = List();
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {2}));
    presenter.QueueAnswer(0);  // "Evet"
    list->DeleteRecord();
    EXPECT_EQ(Value("Select DELETED from TBLPERSONEL Where KARTNO = 2").toInt(), 1);
    EXPECT_EQ(Values(*list->mainQ, "ADISOYADI"), QStringList{"Ali Yılmaz"});
    // Card 1 has ledger rows, which neither prevent its deletion nor go with it.
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {1}));
    presenter.QueueAnswer(0);
    list->DeleteRecord();
    EXPECT_EQ(Count("Select COUNT(*) from TBLPERSONELHAREKET Where PERSONELID = 1"), 3);
    EXPECT_TRUE(Values(*list->mainQ, "ADISOYADI").isEmpty());

    auto ozet = Ozet();
    EXPECT_FALSE(Values(*ozet->mainQ, "KARTNO").contains("1"));
    ASSERT_TRUE(ozet->mainQ->Locate("KARTNO", {3}));
    presenter.QueueAnswer(0);
    ozet->DeleteRecord();
    EXPECT_EQ(Value("Select DELETED from TBLPERSONEL Where KARTNO = 3").toInt(), 1);
    // Cards 1 and 2 were deleted in the list and card 3 here, which leaves 5 and 4 of the five
    // live ones, in order of name.
    EXPECT_EQ(Values(*ozet->mainQ, "AD"), (QStringList{"Prim", "Primli"}));
}

// The office main window with the document operations of the program.
class OperationsMain : public TBaseMainForm {
public:
    // The base creates the form first; the data module is attached after that, with the window as
    // its argument.
    void FormCreate() override
    {
        TBaseMainForm::FormCreate();
        SetDataMod(std::make_unique<TmainDM>(this));
    }
    QString GetOptionsFileName() override { return OptionsFileName(); }
    std::unique_ptr<TIslemler> CreateIslemler() override { return std::make_unique<TZdIslemler>(); }
};

TEST_F(PersonelListTest, BelgeIptalDeletesTheAdvanceByItsID)
{
    RegisterDeletions();
    // The old main window is destroyed before the new one is made, so the two do not exist side by
    // side. The list is opened only afterwards, because it takes main as its parent.
    main.reset();
    main = MakeMainForm<OperationsMain>();
    // Row 12 is an advance, which the ledger query gives the operation type 87, so the user gets
    // the right on the module of that number.
    main->ActiveUser().RightList().AddRight(IslemRightModul(87), RightAll);
    main->ActiveUser().SetGeriyeDonukIslem(true);
    auto list = List();
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {1}));
    // The document to cancel is the current row of pHareketQ, so the cursor is placed on it first.
    ASSERT_TRUE(list->pHareketQ->Locate("ID", {12}));
    EXPECT_TRUE(list->cmdBelgeIptal->isEnabled());
    presenter.QueueAnswer(0);
    list->CancelDetailDocument();
    EXPECT_EQ(Column("Select ID from TBLPERSONELHAREKET Where PERSONELID = 1 Order By ID"), (QStringList{"11", "13"}))
        << (presenter.Shown().isEmpty() ? "" : presenter.Last().text.toStdString());
    // The balances are worked out again without the 300: 1000, then 1000 - 1200 = -200, shown as
    // 200,00 B.
    EXPECT_EQ(Values(*list->pHareketQ, "DURUM"), (QStringList{"1.000,00 A", "200,00 B"}));
}

TEST_F(PersonelListTest, Screenshots)
{
    auto list = List();
    list->resize(1100, 700);
    // The page is made current before each picture, since a tab widget shows only its current
    // page.
    for (int page : {0, 1}) {
        list->mainPage->setCurrentIndex(page);
        EXPECT_FALSE(SaveScreenshot(*list, QStringLiteral("personel-liste-%1").arg(page)).isEmpty());
    }
    auto ozet = Ozet();
    ozet->resize(1100, 500);
    EXPECT_FALSE(SaveScreenshot(*ozet, QStringLiteral("personel-ozet")).isEmpty());
}

}  // namespace
