/*
 * Checks the account card list with its detail grids, the addresses it opens, its hooks and its
 * query texts. A test builds the list through List(), moves mainQ to a card with Locate, and
 * expects the detail queries and grids to follow that row. Changes made by plain SQL become
 * visible only after ReFreshTables, which keeps the current card. Launcher, operation hooks and
 * presenter are shared objects that tests replace to record calls instead of opening windows. The
 * last test compares the server form of the SQL as text, because the other tests run on SQLite
 * tables.
 */
#include "masterdata/accounts/carikartlar.h"

#include "framework/core/launcher.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/accounts/carikartlarsql.h"
#include "masterdata/accounts/tests/accountsfixture.h"
#include "masterdata/sqlbase/weblinks.h"
#include "platform/db/query.h"
#include "platform/db/statementtext.h"
#include "platform/ui/verticalgrid.h"
#include "testsupport/screenshot.h"

#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// What the list hands to the desktop.
class RecordingLauncher : public Launcher {
public:
    // Reports success without opening anything, so a test can look at exactly which addresses
    // would have left the program.
    bool openUrl(const QUrl& url) override
    {
        opened << url.toString();
        return true;
    }
    QStringList opened;
};

// One live account of every type (KARTNO 1 to 8 for types 0 to 7, KOD1 "A" on the odd
// ones), a sub-account of card 1, a deleted buyer, movements, and a cheque in portfolio and
// one in clearing with card 2.
class AccountListTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        TDbSchemaConnection conn(Conn());
        TSQLiteTables schema;
        TSQLiteTable builder;
        // These tables are needed by the queries behind the detail pages and are built from the
        // program's own schema.
        for (const char* table : {"TBLBANKALAR", "TBLBANKATAKAS", "TBLBANKATAKASDETAY", "TBLTEKLIFBASLIK",
                                  "TBLTEKLIFHAREKET", "TBLTEKLIFMASRAF", "TBLSTOKLAR", "TBLBIRIMLEREX", "TBLCARIGIRIS",
                                  "TBLCARIGIRISDETAY", "TBLRENKLER", "TBLAMBALAJ"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        // Created by hand as an ordinary table, with the columns that the document queries and the
        // inserts below use.
        Conn().Execute(QStringLiteral(
            "Create Table TUMEVRAKLAR(ISLEM INTEGER, EvrakTipi NVARCHAR(30), STATUS INTEGER, DURUM NVARCHAR(60), "
            "GFIRMAKODU NVARCHAR(50), GFIRMAADI NVARCHAR(50), GFIRMAUNVANI NVARCHAR(50), GIRISTARIHI DATETIME, "
            "EVRAKID INTEGER, GCARIID INTEGER, CCARIID INTEGER, PORTFOYNO NVARCHAR(20), VADE DATETIME, "
            "TUTARI NUMERIC(18, 8), PARABIRIMI NVARCHAR(5), TARIH DATETIME)"));
        // The server text reads this name as a function, dbo.DOKUMAIPLIKDURUMU(). Here a plain
        // table of the same name takes its place, so rows can simply be inserted.
        Conn().Execute(QStringLiteral("Create Table DOKUMAIPLIKDURUMU(CARIID INTEGER, STOKID INTEGER, BIRIMID INTEGER, "
                                      "RENKID INTEGER, AMBALAJID INTEGER, LOTNO NVARCHAR(128), GIREN NUMERIC(18, 4), "
                                      "CIKAN NUMERIC(18, 4))"));
        Insert("TBLDOVIZLER", {{"KARTNO", 1}, {"SEMBOL", "USD"}});
        // The card number is the type plus one, so type 4, the representative, is C5. Even types
        // get KOD1 A, which puts A on the odd card numbers.
        for (int tip = 0; tip <= 7; ++tip)
            AddCard({{"ID", tip + 1}, {"KARTNO", tip + 1}, {"FIRMAKODU", QString("C%1").arg(tip + 1)},
                     {"FIRMAADI", QString("Firma %1").arg(tip + 1)}, {"FIRMAUNVANI", QString("Ünvan %1").arg(tip + 1)},
                     {"FIRMATIPI", tip}, {"KOD1", tip % 2 ? "B" : "A"}, {"BAKIYE", 0}, {"TLBAKIYE", 0}});
        // Shares type 0 with its main account, so it also appears in the buyers' list as a card of
        // its own.
        AddCard({{"ID", 9}, {"KARTNO", 9}, {"FIRMAKODU", "C9"}, {"FIRMAADI", "Şube"}, {"FIRMATIPI", 0},
                 {"ANAHESAP", 1}, {"KOD1", "A"}});
        AddCard({{"ID", 10}, {"KARTNO", 10}, {"FIRMAKODU", "C10"}, {"FIRMAADI", "Silinmiş"}, {"FIRMATIPI", 0},
                 {"DELETED", 1}});
        // Both amounts are zero; the mere presence of this row must be enough to block the
        // deletion of card 1.
        Move(1, 1, "TL", 0, 0, "Devir");
        Move(2, 9, "TL", 40, 0, "Şube satışı");
        Move(3, 2, "USD", 100, 0, "Dolar satış");
        Insert("TBLBANKALAR", {{"KARTNO", 5}, {"BANKAKODU", "ZB01"}, {"BANKAADI", "Ziraat"}});
        Insert("TBLBANKATAKAS", {{"KARTNO", 70}, {"BELGENO", "TK-7"}, {"TARIH", "2024-03-05 00:00:00"}, {"BANKAID", 5}});
        // Links the clearing slip to cheque 12 by document number and ISLEM together. Cheque 11
        // has no such row and must still be listed.
        Insert("TBLBANKATAKASDETAY", {{"BASLIKID", 70}, {"ISLEM", 1}, {"EVRAKID", 12}});
        Insert("TBLSTOKLAR", {{"KARTNO", 30}, {"CINSI", "Pamuk İplik"}, {"DELETED", 0}});
        Insert("TBLRENKLER", {{"ID", 1}, {"ACIKLAMA", "Ekru"}});
        // Two rows for the same yarn, colour and lot: 100 in and 35.5 out have to be shown as one
        // row with 64.5 left.
        for (const auto& [giren, cikan] : {std::pair{100.0, 0.0}, std::pair{0.0, 35.5}})
            Insert("DOKUMAIPLIKDURUMU", {{"CARIID", 8}, {"STOKID", 30}, {"RENKID", 1}, {"LOTNO", "L-1"},
                                         {"GIREN", giren}, {"CIKAN", cikan}});
        Cheque(11, 0, "Portföyde");
        Cheque(12, 7, "Takasta");
    }
    // The same amount goes into the document, account and TL columns, so no rate plays a part
    // here. The id is also used as the day after a fixed 0, so it has to be a single digit to give
    // a valid date.
    void Move(int id, int cari, const char* doviz, double borc, double alacak, const char* aciklama)
    {
        Insert("CARIDOKUM", {{"ID", id}, {"CARIID", cari}, {"KARTNO", id}, {"ISLEMTIPI", 2}, {"DOVIZ", doviz},
                             {"BORC", borc}, {"ALACAK", alacak}, {"CARIBORC", borc}, {"CARIALACAK", alacak},
                             {"TLBORC", borc}, {"TLALACAK", alacak}, {"ACIKLAMA", aciklama},
                             {"TARIH", QString("2024-01-0%1 00:00:00").arg(id)},
                             {"KAYITTARIHI", QString("2024-01-0%1 09:00:00").arg(id)}});
    }
    // Makes a cheque received from card 2. It sets no CCARIID, so an endorsed document has to be
    // inserted separately.
    void Cheque(int evrakId, int status, const char* durum)
    {
        Insert("TUMEVRAKLAR", {{"ISLEM", 1}, {"EvrakTipi", "Müşteri Çeki"}, {"STATUS", status}, {"DURUM", durum},
                               {"EVRAKID", evrakId}, {"GCARIID", 2}, {"PORTFOYNO", QString("P%1").arg(evrakId)},
                               {"TUTARI", 500}, {"PARABIRIMI", "TL"}});
    }
    // The kind must be set before show(), so that the first load already uses the right types. The
    // pointer is released at the end of the test body, before TearDown, and Qt then takes the list
    // out of its parent's children.
    std::unique_ptr<TcariKartlarFrm> List(TCariKarTip tip = cktTumCariler)
    {
        auto list = std::make_unique<TcariKartlarFrm>(main.get());
        list->SetCardType(tip);
        list->show();
        return list;
    }
    // Reads by row number and does not step through the rows, so the selected card and its details
    // stay where they are.
    static QStringList Codes(TQuery& q)
    {
        QStringList codes;
        for (int row = 0; row < q.RecordCount(); ++row)
            codes << q.RawValueAt(row, q.FieldByName("FIRMAKODU").Index()).toString();
        return codes;
    }
    // Wraps the statement as a subquery, so it must be complete and return a FIRMAKODU column.
    QStringList Codes(const QString& sql)
    {
        return Column("Select FIRMAKODU From (" + sql + ") X");
    }
    TcxEditorRow* Row(TcariKartlarFrm& list, const char* name) { return list.masterGrid->RowByName(name); }
};

TEST_F(AccountListTest, EachKindListsItsAccountTypesAndNeverARepresentative)
{
    struct Case {
        TCariKarTip tip;
        QStringList codes;
        QString types;
        int newType;
    } const cases[] = {
        {cktTumCariler, {"C1", "C2", "C3", "C4", "C6", "C7", "C8", "C9"}, "0, 1, 2, 3, 4, 5, 6, 7", 2},
        {cktAlicilar, {"C1", "C3", "C9"}, "0,2", 0},
        {cktSaticilar, {"C2", "C3"}, "1,2", 1},
        {cktFasonAlinanlar, {"C7"}, "6", 6},
        {cktFasonVerilenler, {"C8"}, "7", 7},
    };
    for (const Case& c : cases) {
        // Adds the number of the kind to a failure message, since all cases share the same checks.
        SCOPED_TRACE(int(c.tip));
        auto list = List(c.tip);
        EXPECT_EQ(Codes(*list->mainQ), c.codes);
        EXPECT_EQ(list->GetFirmaTipleri(), c.types);
        EXPECT_EQ(CariKarTipYeniKart(c.tip), c.newType);
        const bool fason = c.tip == cktFasonAlinanlar || c.tip == cktFasonVerilenler;
        EXPECT_EQ(list->detayGrid->ColumnIndex("CIKANKG") >= 0, fason);
        // The yarn page belongs to subcontractors who were given work, while the extra weight
        // column is there for both subcontracting kinds.
        EXPECT_EQ(list->mainPage->isTabVisible(TcariKartlarFrm::pgIplik), c.tip == cktFasonVerilenler);
        EXPECT_FALSE(list->mainPage->isTabVisible(TcariKartlarFrm::pgTaksit));
        EXPECT_FALSE(list->mainPage->isTabVisible(TcariKartlarFrm::pgTeklif));
    }
}

TEST_F(AccountListTest, ARestrictedUserSeesOnlyHisAccountsInTheListThePickerAndTheSearch)
{
    // Set before the list is created, because the filter becomes part of the statements that the
    // list builds.
    App().activeUser->SetCariFiltre(QStringLiteral("KOD1 = 'A'"));
    auto list = List();
    EXPECT_EQ(Codes(*list->mainQ), QStringList({"C1", "C3", "C7", "C9"}));
    // The dialogs take the type list as it stands, representatives (C5) included.
    EXPECT_EQ(Codes(list->SelectSQL), QStringList({"C1", "C3", "C5", "C7", "C9"}));
    EXPECT_EQ(Codes(list->SearchSQL + " AND " + list->SearchFilter), QStringList({"C1", "C3", "C5", "C7", "C9"}));
    // Compared character by character, double space included. The user's filter has to stand
    // before Order By, or the statement would not be valid.
    EXPECT_EQ(list->SelectSQL, QStringLiteral("Select ID, FIRMAKODU, FIRMAUNVANI, CIHAZNO From TBLCARI Where DELETED = 0 "
                                              "AND FIRMATIPI IN(0, 1, 2, 3, 4, 5, 6, 7)  AND KOD1 = 'A' Order By FIRMAKODU"));
}

TEST_F(AccountListTest, AnAccountWithAnOpeningRowStaysAndAnotherIsOnlyMarkedDeleted)
{
    auto list = List();
    // DeleteRecord works on the current row, so the card has to be located first.
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {1}));
    list->DeleteRecord();
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Cari Kart İşlem Görmüş"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("İşlem Gören Cari Silinemez"));
    EXPECT_EQ(Value("Select DELETED from TBLCARI Where KARTNO = 1").toInt(), 0);

    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {4}));
    // The answer must be queued before the call, because the question is asked and answered inside
    // DeleteRecord.
    presenter.QueueAnswer(0);  // "Evet"
    list->DeleteRecord();
    // The row remains in the table with DELETED set to 1, so movements that refer to its number
    // still find it.
    EXPECT_EQ(Value("Select DELETED from TBLCARI Where KARTNO = 4").toInt(), 1);
    EXPECT_EQ(Count("Select COUNT(*) from TBLLOG"), 0);
    EXPECT_FALSE(Codes(*list->mainQ).contains("C4"));
}

TEST_F(AccountListTest, TheSelectedCardBringsItsMovementsBalancesSubAccountsAndDocuments)
{
    auto list = List();
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {1}));
    // The movement belongs to card 9 but shows under its main account, with the name of the
    // sub-account beside it.
    EXPECT_EQ(Shown(*list->altHesapGrid, "ACIKLAMA"), QStringList({"Şube satışı"}));
    EXPECT_EQ(Shown(*list->altHesapGrid, "FIRMAADI"), QStringList({"Şube"}));
    // Only the card's own movement is expected here; the one of the sub-account must not be mixed
    // in.
    EXPECT_EQ(Shown(*list->detayGrid, "ACIKLAMA"), QStringList({"Devir"}));
    EXPECT_EQ(list->mainLabel->text(), QStringLiteral("[ C1, Firma 1, Ünvan 1 ( Alıcı )]"));
    EXPECT_EQ(main->StatusText(), QStringLiteral("Cari Kart: C1, Firma 1, Ünvan 1 ( Alıcı )"));

    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {2}));
    EXPECT_EQ(main->StatusText(), QStringLiteral("Cari Kart: C2, Firma 2, Ünvan 2 ( Satıcı )"));
    EXPECT_EQ(Shown(*list->dovizBakiyeGrid, "DOVIZ"), QStringList({"USD"}));
    // The balance per currency is debit less credit, 100 - 0, written with the same letter for the
    // sign as on the card.
    EXPECT_EQ(Shown(*list->dovizBakiyeGrid, "BAKIYESTR"), QStringList({"100,00 B"}));
    EXPECT_EQ(Shown(*list->dovizHareketGrid, "BORC"), QStringList({"100,00"}));
    EXPECT_TRUE(Shown(*list->altHesapGrid, "ACIKLAMA").isEmpty());
    // A document in clearing gets slip number, slip date and bank code added to its state; the
    // stored 2024-03-05 appears as 05.03.2024. The other cheque shows its plain state.
    EXPECT_EQ(Shown(*list->evrakGrid, "EVRAKDURUM"), QStringList({"Portföyde", "Takasta/TK-7/05.03.2024/ZB01"}));
    EXPECT_EQ(Row(*list, "DOVIZSEMBOL")->DisplayText(), QStringLiteral("TL"));
    EXPECT_EQ(Row(*list, "BAKIYE")->DisplayText(), QStringLiteral("0.00"));

    // Bypasses the list, so the open query still holds the old balances until ReFreshTables. The
    // selection must still be on card 2 afterwards, or the two rows would show another card.
    Conn().Execute("UPDATE TBLCARI SET BAKIYE = -1250.5, TLBAKIYE = 300 WHERE KARTNO = 2");
    list->ReFreshTables();
    EXPECT_EQ(list->mainQ->FieldByName("KARTNO").AsInteger(), 2);
    EXPECT_EQ(Row(*list, "BAKIYE")->DisplayText(), QStringLiteral("1.250,50 A"));
    EXPECT_EQ(Row(*list, "TLBAKIYE")->DisplayText(), QStringLiteral("300,00 B"));

    list->mainPage->setCurrentIndex(TcariKartlarFrm::pgEvrak);
    list->resize(1280, 760);
    EXPECT_FALSE(SaveScreenshot(*list, QStringLiteral("cari-kartlar")).isEmpty());
}

TEST_F(AccountListTest, EndorsedDocumentsAndOffersWithTheirLinesAndExpensesFollowTheCard)
{
    // Received from card 2 and passed on to card 3, so it must appear among the endorsed documents
    // of card 3 with the details of the giver.
    Insert("TUMEVRAKLAR", {{"ISLEM", 2}, {"EvrakTipi", "Müşteri Senedi"}, {"STATUS", 3}, {"DURUM", "Ciro"},
                           {"EVRAKID", 13}, {"GCARIID", 2}, {"CCARIID", 3}, {"GFIRMAKODU", "C2"}, {"GFIRMAADI", "Firma 2"},
                           {"GFIRMAUNVANI", "Ünvan 2"}, {"TUTARI", 80}});
    Insert("TBLTEKLIFBASLIK", {{"KARTNO", 40}, {"CARIID", 3}, {"BELGENO", "T-40"}, {"DELETED", 0}, {"TUTARI", 250}});
    // The same card's second offer is deleted and has to stay out of the grid.
    Insert("TBLTEKLIFBASLIK", {{"KARTNO", 41}, {"CARIID", 3}, {"BELGENO", "T-41"}, {"DELETED", 1}});
    Insert("TBLSTOKLAR", {{"KARTNO", 31}, {"STOKKODU", "S31"}, {"CINSI", "Halı"}, {"DELETED", 0}});
    // A line total is quantity times price, less discount, plus VAT: 2 * 100 - 10 + 18 = 208, and
    // 1 * 100 - 10 + 18 = 108.
    for (const auto& [id, miktar] : {std::pair{50, 2.0}, std::pair{51, 1.0}})
        Insert("TBLTEKLIFHAREKET", {{"ID", id}, {"FATURAID", 40}, {"STOKID", 31}, {"MIKTARI", miktar}, {"FIYATI", 100},
                                    {"ISKONTOTOPLAMI", 10}, {"KDVTUTARI", 18}});
    // BIRIMID holds the ID of the offer line, 50, and not the number of the offer. The two
    // expenses of 15 and 5 make the 20 expected for that line.
    Insert("TBLTEKLIFMASRAF", {{"BIRIMID", 50}, {"ISYAPAN", "Nakliyeci"}, {"ODENEN", 15}});
    Insert("TBLTEKLIFMASRAF", {{"BIRIMID", 50}, {"ISYAPAN", "Montaj"}, {"ODENEN", 5}});
    auto list = List();
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {3}));
    EXPECT_EQ(Shown(*list->ciroGrid, "FIRMA"), QStringList({"C2\\Firma 2\\Ünvan 2"}));
    EXPECT_EQ(Shown(*list->teklifGrid, "BELGENO"), QStringList({"T-40"}));
    EXPECT_EQ(list->teklifQ->FieldByName("ISLEMTIPI").AsInteger(), 156);
    EXPECT_EQ(Shown(*list->birimGrid, "TUTAR"), QStringList({"208", "108"}));
    EXPECT_EQ(list->birimQ->FieldByName("ODENEN").AsFloat(), 20);
    EXPECT_EQ(Shown(*list->masrafGrid, "ISYAPAN"), QStringList({"Nakliyeci", "Montaj"}));
    list->birimQ->Next();
    EXPECT_EQ(list->birimQ->FieldByName("ODENEN").AsFloat(), 0);
    EXPECT_TRUE(Shown(*list->masrafGrid, "ISYAPAN").isEmpty());
}

TEST_F(AccountListTest, ASubcontractorGivenWorkShowsTheYarnItHolds)
{
    auto list = List(cktFasonVerilenler);
    // No Locate is needed: card 8 is the only one of this kind, so it is current as soon as the
    // list is shown.
    ASSERT_EQ(list->mainQ->FieldByName("KARTNO").AsInteger(), 8);
    EXPECT_EQ(Shown(*list->iplikGrid, "LOTNO"), QStringList({"L-1"}));
    EXPECT_EQ(Shown(*list->iplikGrid, "CINSI"), QStringList({"Pamuk İplik"}));
    EXPECT_EQ(Shown(*list->iplikGrid, "RENK"), QStringList({"Ekru"}));
    EXPECT_EQ(list->fasoncuIplikQ->FieldByName("DEPO").AsFloat(), 64.5);
    EXPECT_EQ(main->StatusText(), QStringLiteral("Cari Kart: C8, Firma 8, Ünvan 8 ( Fason Verilen )"));
}

TEST_F(AccountListTest, RowButtonsOpenOnlyWebAndMailAddresses)
{
    RecordingLauncher launcher;
    // The launcher is a local object registered globally by address, so it has to be unregistered
    // at the end of the test before it is destroyed.
    SetLauncher(&launcher);
    auto list = List();
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {3}));
    // Stores both addresses, reloads the card so the list sees them, then presses the button of
    // the named row.
    const auto press = [&](const char* url, const char* email, const char* row) {
        Conn().Execute("UPDATE TBLCARI SET URL = :U, EMAIL = :E WHERE KARTNO = 3", {{"U", url}, {"E", email}});
        list->ReFreshTables();
        list->RowButtonClicked(Row(*list, row));
    };
    press("file:///etc", "", "URL");
    // With a web address present and the mail address empty, the mail button must not fall back to
    // the web address.
    press("www.ornek.com.tr", "", "EMAIL");
    EXPECT_TRUE(launcher.opened.isEmpty());
    press("www.ornek.com.tr", "satis@ornek.com.tr", "URL");
    press("www.ornek.com.tr", "satis@ornek.com.tr", "EMAIL");
    EXPECT_EQ(launcher.opened, QStringList({"http://www.ornek.com.tr", "mailto:satis@ornek.com.tr"}));
    SetLauncher(nullptr);
}

TEST_F(AccountListTest, TheMainWindowReachesTheListAndTheAccountWindowsByName)
{
    // The main window's account commands create the list by class name and set its kind.
    std::unique_ptr<QWidget> form(CreateFormOfClass("TcariKartlarFrm", main.get()));
    // Qt's setProperty returns true only for a declared property, so this fails if CardType is no
    // longer one. It has to happen before show(), like SetCardType.
    ASSERT_TRUE(form->setProperty("CardType", int(cktSaticilar)));
    auto* list = qobject_cast<TcariKartlarFrm*>(form.get());
    ASSERT_NE(list, nullptr);
    list->show();
    EXPECT_EQ(Codes(*list->mainQ), QStringList({"C2", "C3"}));

    QStringList shown;
    // Each handler answers a dialog by its object name, notes it and returns Rejected, so the
    // window ends without waiting for a user. They must be registered before the hooks are called.
    for (const char* name : {"hesapDetayForm", "istihbaratForm", "cariListFrm"})
        presenter.OnDialog(name, [&shown](QDialog& dialog) {
            shown << dialog.objectName();
            return int(QDialog::Rejected);
        });
    // The hooks may be empty, so they are checked before the calls below.
    ASSERT_TRUE(OperationHooks().ShowHesapDetay && OperationHooks().ShowIstihbarat && OperationHooks().ShowCariList);
    OperationHooks().ShowHesapDetay(2, "C2, Firma 2, Ünvan 2");
    OperationHooks().ShowIstihbarat(2);
    OperationHooks().ShowCariList();
    EXPECT_EQ(shown, QStringList({"hesapDetayForm", "istihbaratForm", "cariListFrm"}));
}

TEST(CariWebUrlTest, OnlyHttpAndHttpsAddressesOpen)
{
    // The result is an empty URL for whatever is not http or https. In ornek.com:8080/x the part
    // before the colon has the form of a scheme, but must be taken as a host with a port.
    const std::pair<const char*, const char*> cases[] = {
        {"www.ornek.com", "http://www.ornek.com"},
        {"https://ornek.com/a?b=1", "https://ornek.com/a?b=1"},
        {"HTTP://ornek.com", "http://ornek.com"},
        {"ornek.com:8080/x", "http://ornek.com:8080/x"},
        {"file:///etc", ""},
        {"FILE:/etc/passwd", ""},
        {"/usr/bin/xterm", ""},
        {"javascript:alert(1)", ""},
        {"smb://sunucu/pay", ""},
        {"", ""},
    };
    for (const auto& [text, url] : cases)
        EXPECT_EQ(CariWebUrl(text).toString(), QString(url)) << text;
    EXPECT_EQ(CariMailUrl("a@b.com").toString(), QStringLiteral("mailto:a@b.com"));
    // The question mark would start extra header fields in a mailto address, so such text is
    // refused just like blanks, inner spaces and text without an at sign.
    for (const char* bad : {"", "  ", "a b@c.com", "a@b.com?attach=/etc/passwd", "kimse"})
        EXPECT_FALSE(CariMailUrl(bad).isValid()) << bad;
}

TEST_F(AccountListTest, LaterPartsCommandsWaitForTheirHooks)
{
    // The hooks are cleared before the list is made, so its commands start out disabled whatever
    // was installed earlier.
    OperationHooks().ShowCariStokIliskisi = nullptr;
    OperationHooks().ShowCekBilgi = nullptr;
    OperationHooks().ShowSenetBilgi = nullptr;
    OperationHooks().ShowVISABilgi = nullptr;
    auto list = List();
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {2}));
    list->mainPage->setCurrentIndex(TcariKartlarFrm::pgEvrak);
    EXPECT_FALSE(list->cmdCariStok->isEnabled());
    EXPECT_FALSE(list->cmdEvrakDetaylari->isEnabled());
    // These two commands do not depend on the cleared hooks and stay available.
    EXPECT_TRUE(list->cmdMutabakat->isEnabled());
    EXPECT_TRUE(list->cmdBabs->isEnabled());

    QStringList calls;
    OperationHooks().ShowCariStokIliskisi = [&](const QString& condition, const QString& caption) {
        calls << condition + " | " + caption;
    };
    OperationHooks().ShowCekBilgi = [&](int id, bool own) { calls << QString("cek %1 %2").arg(id).arg(own); };
    // Installing a hook changes nothing on screen by itself; the list has to run its update to
    // enable the commands.
    list->ActionList1Update();
    EXPECT_TRUE(list->cmdCariStok->isEnabled());
    EXPECT_TRUE(list->cmdEvrakDetaylari->isEnabled());
    list->cmdCariStok->trigger();
    // Selects cheque 12, the last document of card 2. It is a customer's cheque, so the hook gets
    // its number with own as false, written as 0.
    list->evrakQ->Last();
    list->cmdEvrakDetaylari->trigger();
    EXPECT_EQ(calls, QStringList({"C.KARTNO = 2 | Cari / Stok İlişkisi", "cek 12 0"}));
    // Both lambdas refer to the local list of calls, so they must not stay installed once the test
    // returns.
    OperationHooks().ShowCariStokIliskisi = nullptr;
    OperationHooks().ShowCekBilgi = nullptr;
    // The sub-menus hold the main window's command groups.
    QStringList menus;
    for (QAction* action : list->araclarMenu->actions())
        if (action->menu())
            menus << action->text();
    EXPECT_EQ(menus, QStringList({"Faturalar", "Ödeme / Tahsilatlar", "Banka İşlemleri"}));
}

TEST(CariKartlarSqlTest, ServerTextsOfTheDocumentAndYarnQueries)
{
    const std::unique_ptr<TBaseTable> server = CreateTableBuilder(ssMSSQL);
    // The status test stands in the join and not in WHERE, so documents without a clearing slip
    // keep their row. Style 104 writes dates as dd.mm.yyyy, the same form the SQLite run shows in
    // the document grid.
    EXPECT_EQ(ApplyDialectSwitch(CariEvrakSQL(*server), DbDriver::MSSQL),
              QStringLiteral("Select E.*, CASE WHEN E.STATUS = 7 THEN N'Takasta' + '/' + T.BELGENO + '/' + "
                             "CONVERT(VARCHAR(10), T.TARIH, 104) + '/' + B.BANKAKODU ELSE E.DURUM END AS EVRAKDURUM\n"
                             "From TUMEVRAKLAR E\n"
                             "LEFT OUTER JOIN TBLBANKATAKASDETAY TD ON TD.EVRAKID = E.EVRAKID AND TD.ISLEM = E.ISLEM AND "
                             "E.STATUS = 7\n"
                             "LEFT OUTER JOIN TBLBANKATAKAS T ON T.KARTNO = TD.BASLIKID\n"
                             "LEFT OUTER JOIN TBLBANKALAR B ON B.KARTNO = T.BANKAID\n"
                             "WHERE E.GCARIID = :KARTNO AND E.STATUS IN (0, 3, 5, 6, 7) AND E.ISLEM <> 7"));
    // Here the yarn state must be called as a function with its owner name, unlike the plain table
    // of the fixture.
    EXPECT_TRUE(CariFasoncuIplikSQL(*server).contains("From dbo.DOKUMAIPLIKDURUMU() I "));
    EXPECT_TRUE(CariTeklifSQL(*server).contains("TBLTEKLIFBASLIK WITH(INDEX=TBLTEKLIFBASLIK_CARIID) WHERE DELETED = 0"));
    // A missing debit or credit counts as 0, since a null on one side would otherwise make the
    // whole difference null and drop the row from the sum.
    EXPECT_EQ(ApplyDialectSwitch(CariDovizBakiyeSQL(*server), DbDriver::MSSQL),
              QStringLiteral("Select DOVIZ, ROUND(SUM(ISNULL(BORC, 0) - ISNULL(ALACAK, 0)), 2) AS BAKIYE, '' AS BAKIYESTR\n"
                             "From CARIDOKUM WHERE CARIID = :KARTNO\nGROUP BY DOVIZ"));
    // The condition on type 4 stands beside the type list, so representatives stay out even for a
    // kind whose types include 4. The user's filter is joined with AND and can only narrow the
    // result.
    EXPECT_EQ(CariKartlarListSQL(cktAlicilar, "KOD1 = 'A'"),
              QStringLiteral("Select ID, FIRMAKODU, FIRMAADI, FIRMAUNVANI, KARTNO, SEHIR, ILCE, KOD1, TELEFON1, CIHAZNO "
                             "From TBLCARI\nWhere DELETED = 0 AND FIRMATIPI <> 4 AND FIRMATIPI IN (0, 2) AND KOD1 = 'A'\n"
                             "ORDER BY FIRMAKODU"));
}

}  // namespace
