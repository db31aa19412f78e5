/*
 * Drives the invoice and collection lists against the local database and checks what the user sees
 * and what the tables hold afterwards. A test writes its rows first, then opens a dialog, selects
 * a row and presses a button or calls its handler. The fixture's sink plays the user: queued
 * answers reply to message boxes, queued scripts run in place of modal dialogs, and both are
 * recorded for the checks. Where a cancel must be refused or fail, a dump of the tables before and
 * after shows that nothing was written.
 */
#include "faturakaydifixture.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/menucommands.h"
#include "handheld/core/menuflows.h"
#include "handheld/core/settings.h"
#include "handheld/core/utilities.h"
#include "handheld/sales/belgelistesi.h"
#include "handheld/sales/belgelistesidialog.h"
#include "handheld/sales/faturadialog.h"
#include "handheld/sales/salesmenucommands.h"
#include "handheld/sales/tahsilatdialog.h"
#include "testsupport/screenshot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace zd;

namespace {

using L = CBelgeListesiDialog;

const QString kFaturaSorusu = QStringLiteral("Dikkat bu Fatura silinecektir.\r\nEmin misiniz?");
const QString kTahsilatSorusu = QStringLiteral("Dikkat bu Tahsilat silinecektir.\r\nEmin misiniz?");
const QString kSatilanSeri = QStringLiteral("Faturada Satılan Seri Numaraları Var\r\nİptal Edilemez");

// One Fatura row for AddFatura. The defaults give an open, unsent sales invoice of customer 1 that
// the list shows as 100 + 18 = 118.00. Tests name just the fields that matter to them, and
// designated initializers must keep the order declared here.
struct BelgeRow {
    int tip = 0;
    const char* no = "1";
    double tutari = 100;
    double kdv = 18;
    double iskonto1 = 0;
    double iskonto2 = 0;
    int musteriId = 1;
    int araIslem = 0;
    int kapali = 0;
    int sendServer = 0;
    int toplamKoli = 1;
};

class BelgeListesiTest : public FaturaKaydiTest {
protected:
    // Customer 2 is added to TumMusteriler alone, so the name "Uzak Büfe" in a list shows that the
    // row was resolved through that table. SILME 3 turns on both cancel buttons, which the
    // cancelling tests rely on.
    void SetUp() override
    {
        FaturaKaydiTest::SetUp();
        ProgramSettings().ModulSeviyesi = 4;
        SetSilme(3);
        RegisterSalesMenuCommands();
        ExecLocalSQL(QStringLiteral("Insert Into TumMusteriler (ID, DBIND, Unvani) Values (2, '502', 'Uzak Büfe')"));
    }
    // The hooks, flow steps and menu commands are reached through free functions and not held by
    // the fixture, so they are emptied here to keep one test's setup out of the next.
    void TearDown() override
    {
        FaturaDialogHooks() = {};
        TahsilatHooks() = {};
        MenuFlowSteps() = {};
        MenuCommands().clear();
        FaturaKaydiTest::TearDown();
    }
    // Replaces the settings row. With nullopt the table is left empty, which is the case of a
    // device without any settings.
    static void SetSilme(std::optional<int> silme)
    {
        ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
        if (silme)
            ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (ILKFATNO, SILME, MUSTERIDOLDUR) Values (0, ?, 1)"), {*silme});
    }
    // Writes the row directly instead of going through SaveFatura, so it has no lines and raises
    // no customer counter. That is why a later cancel drives the counter below zero. The highest
    // ID is taken as that of the new row.
    static int AddFatura(const BelgeRow& f)
    {
        ExecLocalSQL(QStringLiteral("Insert Into Fatura (FaturaTipi, FaturaNo, Tutari, KDV, Iskonto1, Iskonto2, MusteriID, "
                                    "AraIslem, Kapali, SendServer, ToplamKoli, Tarih) "
                                    "Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '15-05-2014')"),
                     {f.tip, QString::fromLatin1(f.no), f.tutari, f.kdv, f.iskonto1, f.iskonto2, f.musteriId, f.araIslem,
                      f.kapali, f.sendServer, f.toplamKoli});
        return int(Value("Select Max(ID) From Fatura"));
    }
    // Takes the amount first although the SQL binds the customer first. Like AddFatura it leaves
    // the customer's counters alone. modul decides which collection list shows the row, and
    // araIslem 1 makes it an off-route one.
    static int AddTahsilat(double tutari, int musteriId, int araIslem, int modul = 1, int sendServer = 0)
    {
        ExecLocalSQL(QStringLiteral("Insert Into Tahsilat (MusteriID, Tarih, Tutari, AraIslem, Modul, FaturaID, EvrakID, "
                                    "SendServer) Values (?, '15-05-2014', ?, ?, ?, -1, -1, ?)"),
                     {musteriId, tutari, araIslem, modul, sendServer});
        return int(Value("Select Max(ID) From Tahsilat"));
    }
    // Shows the dialog without running it modally, so the test keeps control and can press buttons
    // and read the list while it is open.
    template <class Dialog>
    static std::unique_ptr<Dialog> Open(int tip, bool rootDisi = false)
    {
        auto dialog = std::make_unique<Dialog>(tip, rootDisi);
        dialog->show();
        return dialog;
    }
    static QStringList Rows(const L& dialog) { return ListeSatirlari(*dialog.Liste()); }
    // Sets the row selected and focused at once, as a tap on it would leave it.
    static void Select(L& dialog, int row) { dialog.Liste()->SetRowStates(row, kRowSelected | kRowFocused); }
    static QPushButton* Button(const L& dialog, int id) { return dialog.Control<QPushButton>(id); }
    static QString Serial(const char* serial)
    {
        return Text("Select STOKTA From SERINO Where SERINO = ?", {QString::fromLatin1(serial)});
    }
    static FaturaSatirKaydi SeriliSatir(const char* serial)
    {
        FaturaSatirKaydi satir = Satir(1, 50);
        satir.SERINO = QString::fromLatin1(serial);
        return satir;
    }
    // Adds a piece of product 900 with no purchase line behind it (SATIRDBIND -1). A stokta of 1
    // means in stock, 0 means gone out.
    static void AddSerial(const char* serial, int stokta)
    {
        ExecLocalSQL(QStringLiteral("Insert Into SERINO (SERINO, SATIRDBIND, STOKDBIND, STOKTA) Values (?, -1, 900, ?)"),
                     {QString::fromLatin1(serial), stokta});
    }
};

TEST_F(BelgeListesiTest, TheMenuCommandsOpenTheListsOfTheirKind)
{
    struct Case {
        int command;
        const char* caption;
        int template_;
    } cases[] = {
        {32801, "Satış Faturası", 10003},   {32802, "Stok Çıkış Fişi", 10003},     {32787, "Alış Faturası", 10003},
        {32804, "Satıştan İade Faturası", 10003}, {32789, "Satış İrsaliyesi", 10003}, {32790, "Hurda Alım", 10003},
        {32791, "Kupon Alım", 10003},       {32822, "Alınan Sipariş Fişi", 10003}, {32793, "Alınan Sipariş Fişi", 10003},
        {10288, "Yapılan Tahsilatlar", 10024}, {32830, "Yapılan Tahsilatlar", 10024},
        {32795, "Yapılan Tahsilatlar", 10024}, {32796, "Yapılan Tahsilatlar", 10024},
    };
    // Two orders that differ in route: 41 belongs to customer 1 of Musteri, 42 to customer 2 of
    // TumMusteriler. They tell apart commands 32822 and 32793, whose captions are equal.
    AddFatura({.tip = 8, .no = "41"});
    AddFatura({.tip = 8, .no = "42", .musteriId = 2, .araIslem = 1});
    for (const Case& c : cases) {
        QString caption;
        QStringList rows;
        // The command opens its list modally, so the caption and rows have to be copied from
        // inside the script, while the dialog still exists. The cast holds because the commands in
        // the table open lists derived from CBelgeListesiDialog.
        sink.dialogScripts.append([&](QDialog& dialog) {
            caption = dialog.windowTitle();
            rows = Rows(static_cast<L&>(dialog));
            return QDialog::Accepted;
        });
        ASSERT_TRUE(RunMenuCommand(c.command, nullptr)) << c.command;
        EXPECT_EQ(sink.dialogs.last(), QString::number(c.template_)) << c.command;
        EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.command;
        // The order command for the route must leave out 42, and the off-route one must leave out
        // 41.
        if (c.command == 32822)
            EXPECT_EQ(rows, QStringList{QStringLiteral("41|Alınan Sipariş Fişi|Ayşe Market|15-05-2014|    118.00")});
        if (c.command == 32793)
            EXPECT_EQ(rows, QStringList{QStringLiteral("42|Alınan Sipariş Fişi|Uzak Büfe|15-05-2014|    118.00")});
    }
}

TEST_F(BelgeListesiTest, SilmeBitsEnableTheCancelButtons)
{
    // SILME is a bit mask: 1 allows cancelling documents, 2 cancelling collections. So 3 enables
    // both buttons and 0 neither, and a missing settings row counts as no permission.
    struct Case {
        std::optional<int> silme;
        bool belgeIptal;
        bool tahsilatIptal;
    } cases[] = {{3, true, true}, {1, true, false}, {2, false, true}, {0, false, false}, {std::nullopt, false, false}};
    for (const Case& c : cases) {
        // The setting has to be in place before the dialogs open, since the buttons are checked as
        // they stand after opening.
        SetSilme(c.silme);
        auto faturalar = Open<CFaturalarDialog>(0);
        auto tahsilatlar = Open<CTahsilatlarDialog>(0);
        // The -1 appears just in failure messages, to mark the case without a settings row.
        const int silme = c.silme.value_or(-1);
        EXPECT_EQ(Button(*faturalar, L::kIdIptal)->isEnabled(), c.belgeIptal) << silme;
        EXPECT_EQ(Button(*faturalar, L::kIdIptal)->text(), QStringLiteral("Belge Iptal"));
        EXPECT_EQ(Button(*tahsilatlar, L::kIdIptal)->isEnabled(), c.tahsilatIptal) << silme;
        EXPECT_EQ(Button(*tahsilatlar, L::kIdIptal)->text(), QStringLiteral("İptal"));
        // The coupon list hides the button whatever the setting says, while the sales list keeps
        // it visible and at most disables it.
        auto kuponlar = Open<CFaturalarDialog>(13);
        EXPECT_FALSE(Button(*kuponlar, L::kIdIptal)->isVisible()) << silme;
        EXPECT_TRUE(Button(*faturalar, L::kIdIptal)->isVisible());
    }
}

// The total is the sum of the net amounts; a cancelled row takes its own net amount off, so
// the total stays the sum of what is still listed.
TEST_F(BelgeListesiTest, CancellingASaleTakesItsNetAmountOffTheTotal)
{
    // The net amount is Tutari + KDV less both discounts: 200 + 36 - 10.5 - 4.25 = 221.25. The
    // second row gives 50.1 + 9.02 = 59.12, together 280.37. The third is of type 1 and must not
    // appear in the list of type 0.
    AddFatura({.no = "7", .tutari = 200, .kdv = 36, .iskonto1 = 10.5, .iskonto2 = 4.25});
    AddFatura({.no = "8", .tutari = 50.1, .kdv = 9.02});
    AddFatura({.tip = 1, .no = "9"});
    auto dialog = Open<CFaturalarDialog>(0);
    EXPECT_EQ(Rows(*dialog), (QStringList{QStringLiteral("7|Satış Faturası|Ayşe Market|15-05-2014|    221.25"),
                                          QStringLiteral("8|Satış Faturası|Ayşe Market|15-05-2014|     59.12")}));
    EXPECT_EQ(dialog->ToplamText(), QStringLiteral("280.37"));
    EXPECT_EQ(dialog->size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(*dialog, QStringLiteral("faturalar")).isEmpty());

    Select(*dialog, 0);
    // The answer has to be queued before the click, because the question is asked and answered
    // within it.
    sink.answers = {CMessageAnswer::Ok};
    QTest::mouseClick(Button(*dialog, L::kIdIptal), Qt::LeftButton);
    ASSERT_EQ(sink.Texts(), QStringList{kFaturaSorusu});
    EXPECT_EQ(sink.messages[0].caption, QStringLiteral("Danışma"));
    EXPECT_EQ(sink.messages[0].buttons, CMessageButtons::OkCancel);
    EXPECT_EQ(Rows(*dialog), QStringList{QStringLiteral("8|Satış Faturası|Ayşe Market|15-05-2014|     59.12")});
    // 280.37 - 221.25 = 59.12. The next check compares the total with the remaining cell as
    // numbers, so a rounding remainder from the subtraction that reached the shown text would be
    // noticed.
    EXPECT_EQ(dialog->ToplamText(), QStringLiteral("59.12"));
    EXPECT_EQ(TextAsDouble(dialog->ToplamText()), TextAsDouble(dialog->Liste()->GetItemText(0, 4)));
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Fatura Where FaturaNo = 7")), 0);
    // The row was inserted without raising the counter, so taking the net amount back leaves it at
    // -221.25 and not at 0.
    EXPECT_EQ(Value("Select Satis From Musteri"), -221.25) << "the customer's counter is taken back";
    // The log carries Tutari alone, 200.00, without KDV or discounts, unlike the list and the
    // counter.
    EXPECT_EQ(Logs(), QStringList{QStringLiteral("Fatura|Silme|Ayşe Market (7 Nolu) Tutar:     200.00")});

    // An order is logged as one.
    AddFatura({.tip = 8, .no = "3", .tutari = 12});
    auto siparisler = Open<CFaturalarDialog>(8);
    Select(*siparisler, 0);
    sink.answers = {CMessageAnswer::Ok};
    siparisler->OnIptal();
    EXPECT_EQ(Logs().last(), QStringLiteral("Siparis|Silme|Ayşe Market (3 Nolu) Tutar:      12.00"));
    EXPECT_EQ(siparisler->Liste()->GetItemCount(), 0);
    // The order was listed at 12 + 18 = 30, and removing the last row must bring the total back to
    // exactly zero.
    EXPECT_EQ(siparisler->ToplamText(), QStringLiteral("0.00"));
}

TEST_F(BelgeListesiTest, APurchaseTakesItsSerialsOutUnlessOneWasSold)
{
    // Saving a purchase (type 4) creates its serials in stock. Setting A2 to 0 then stands for a
    // sale of that piece.
    const int alis = SaveFatura(Belge(4, {SeriliSatir("A1"), SeriliSatir("A2")}));
    ASSERT_EQ(Serial("A1"), QStringLiteral("1"));
    ExecLocalSQL(QStringLiteral("Update SERINO Set STOKTA = 0 Where SERINO = 'A2'"));
    // The dump covers A1 as well: one sold piece must stop the whole cancel, not just the part
    // that concerns A2.
    const QString before = DumpTables();
    auto dialog = Open<CFaturalarDialog>(4);
    Select(*dialog, 0);
    sink.answers = {CMessageAnswer::Ok};
    dialog->OnIptal();
    // The question comes before the check of the serials, so the user confirms first and is
    // refused afterwards.
    EXPECT_EQ(sink.Texts(), (QStringList{kFaturaSorusu, kSatilanSeri}));
    EXPECT_EQ(DumpTables(), before) << "nothing changes";
    EXPECT_EQ(dialog->Liste()->GetItemCount(), 1);

    ExecLocalSQL(QStringLiteral("Update SERINO Set STOKTA = 1 Where SERINO = 'A2'"));
    // The same serial number of another product, sold, has nothing to do with this purchase.
    ExecLocalSQL(QStringLiteral("Insert Into SERINO (SERINO, STOKDBIND, STOKTA) Values ('A1', 901, 0)"));
    // With A2 back in stock the cancel goes through although product 901 has an A1 that is out.
    // The check must therefore match serial and product together.
    sink.answers = {CMessageAnswer::Ok};
    dialog->OnIptal();
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Fatura Where ID = %1").arg(alis)), 0);
    // Cancelling a purchase deletes its serial rows. The one row left afterwards is that of
    // product 901.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From SERINO Where STOKDBIND = 900")), 0);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From SERINO")), 1);
    EXPECT_EQ(dialog->Liste()->GetItemCount(), 0);
}

TEST_F(BelgeListesiTest, ReturnsPutTheirPiecesBackAsTheyWereAndKeepTheRows)
{
    // A purchase return sent a piece out; its cancel brings it back in stock.
    AddSerial("P1", 1);
    // Type 5 takes P1 from 1 to 0 on saving, and type 1 takes R1 from 0 to 1. The cancels below
    // must reverse exactly these changes.
    SaveFatura(Belge(5, {SeriliSatir("P1")}));
    ASSERT_EQ(Serial("P1"), QStringLiteral("0"));
    // A sales return took a sold piece back; its cancel marks it sold again.
    AddSerial("R1", 0);
    SaveFatura(Belge(1, {SeriliSatir("R1")}));
    ASSERT_EQ(Serial("R1"), QStringLiteral("1"));
    for (int tip : {5, 1}) {
        auto dialog = Open<CFaturalarDialog>(tip);
        Select(*dialog, 0);
        sink.answers = {CMessageAnswer::Ok};
        dialog->OnIptal();
        EXPECT_EQ(dialog->Liste()->GetItemCount(), 0) << tip;
    }
    EXPECT_EQ(Serial("P1"), QStringLiteral("1"));
    EXPECT_EQ(Serial("R1"), QStringLiteral("0"));
    // Unlike a purchase, a cancelled return leaves the serial rows in the table and changes just
    // their stock mark.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From SERINO")), 2);

    // A returned piece sold again cannot go back to the customer.
    SaveFatura(Belge(1, {SeriliSatir("R1")}));
    // The second return has put R1 back in stock, and this marks it as sold once more. The cancel
    // must now be refused, as with a purchase whose piece was sold.
    ExecLocalSQL(QStringLiteral("Update SERINO Set STOKTA = 0 Where SERINO = 'R1'"));
    auto dialog = Open<CFaturalarDialog>(1);
    Select(*dialog, 0);
    sink.answers = {CMessageAnswer::Ok};
    dialog->OnIptal();
    EXPECT_EQ(sink.Texts().last(), kSatilanSeri);
    EXPECT_EQ(dialog->Liste()->GetItemCount(), 1);
}

TEST_F(BelgeListesiTest, AFailingLogRowLeavesTheDocumentAndTheList)
{
    AddFatura({.no = "7"});
    AddTahsilat(25, 1, 0);
    // The trigger makes the log insert of a cancel fail. This shows that deleting the document,
    // changing the counters and logging stand or fall together.
    ExecLocalSQL(QStringLiteral("Create Trigger LogDolu Before Insert On LOG Begin Select Raise(Abort, 'LOG dolu'); End"));
    const QString before = DumpTables();
    auto faturalar = Open<CFaturalarDialog>(0);
    auto tahsilatlar = Open<CTahsilatlarDialog>(0);
    // Both lists are driven through their common base class, so the same steps cover documents and
    // collections.
    for (L* dialog : {static_cast<L*>(faturalar.get()), static_cast<L*>(tahsilatlar.get())}) {
        Select(*dialog, 0);
        sink.answers = {CMessageAnswer::Ok};
        dialog->OnIptal();
        EXPECT_EQ(dialog->Liste()->GetItemCount(), 1);
    }
    // Had any step of the cancel been kept without its log row, the dumps would differ.
    EXPECT_EQ(DumpTables(), before);
    EXPECT_TRUE(sink.Texts().contains(QStringLiteral("Belge iptal edilemedi. Hiçbir değişiklik yazılmadı.")));
    EXPECT_TRUE(sink.Texts().contains(QStringLiteral("Tahsilat iptal edilemedi. Hiçbir değişiklik yazılmadı.")));
    // The total must follow the list: the row is still there, so its 118.00 has not been taken
    // off.
    EXPECT_EQ(faturalar->ToplamText(), QStringLiteral("118.00"));
}

TEST_F(BelgeListesiTest, TheCollectionListsShowTheirModeAndRoute)
{
    // Now ID 2 is "Yakın Bakkal" in Musteri and "Uzak Büfe" in TumMusteriler, so a lookup in the
    // wrong table would show up as a wrong name and not as a blank.
    ExecLocalSQL(QStringLiteral("Insert Into Musteri (ID, DBIND, Unvani) Values (2, '503', 'Yakın Bakkal')"));
    AddTahsilat(40, 1, 0);
    AddTahsilat(15.5, 2, 1);     // off route: ID 2 is "Uzak Büfe" in the full list
    AddTahsilat(7, 1, 0, 3);     // old balance
    AddTahsilat(9, 2, 0, 2);     // assigned document: named from the full list
    // The list's mode is not the Modul value of the rows: mode 0 shows Modul 1, mode 1 shows Modul
    // 2 and mode 2 shows Modul 3. Each list below must therefore show exactly one of the four
    // rows.
    auto normal = Open<CTahsilatlarDialog>(0);
    EXPECT_EQ(Rows(*normal), QStringList{QStringLiteral("Ayşe Market|15-05-2014|40.00")});
    auto rootDisi = Open<CTahsilatlarDialog>(0, true);
    EXPECT_EQ(Rows(*rootDisi), QStringList{QStringLiteral("Uzak Büfe|15-05-2014|15.50")});
    EXPECT_EQ(rootDisi->ToplamText(), QStringLiteral("15.50"));
    EXPECT_EQ(Rows(*Open<CTahsilatlarDialog>(2)), QStringList{QStringLiteral("Ayşe Market|15-05-2014|7.00")});
    // This row has AraIslem 0 and is still named from TumMusteriler, because Modul 2 decides the
    // table before the route does.
    EXPECT_EQ(Rows(*Open<CTahsilatlarDialog>(1)), QStringList{QStringLiteral("Uzak Büfe|15-05-2014|9.00")});
    EXPECT_FALSE(SaveScreenshot(*normal, QStringLiteral("tahsilatlar")).isEmpty());

    Select(*normal, 0);
    sink.answers = {CMessageAnswer::Ok};
    normal->OnIptal();
    EXPECT_EQ(normal->Liste()->GetItemCount(), 0);
    EXPECT_EQ(normal->ToplamText(), QStringLiteral("0.00"));
    EXPECT_EQ(Logs(), QStringList{QStringLiteral("Tahsilat|Silme|Ayşe Market Tutar: 40.00")});
    // AddTahsilat did not raise the counter, so taking back 40 leaves it at -40.
    EXPECT_EQ(Value("Select Tahsilat From Musteri Where ID = 1"), -40);
}

TEST_F(BelgeListesiTest, WithoutASelectionOnlyTheCancelAsks)
{
    AddFatura({});
    AddTahsilat(5, 1, 0);
    auto faturalar = Open<CFaturalarDialog>(0);
    auto tahsilatlar = Open<CTahsilatlarDialog>(0);
    const QString before = DumpTables();
    for (L* dialog : {static_cast<L*>(faturalar.get()), static_cast<L*>(tahsilatlar.get())}) {
        // Without a selected row these two buttons do nothing at all: no dialog and no message.
        QTest::mouseClick(Button(*dialog, L::kIdDetay), Qt::LeftButton);
        QTest::mouseClick(Button(*dialog, L::kIdDuzelt), Qt::LeftButton);
        // Answering Ok matters here. It shows that even a confirmed cancel changes nothing when no
        // row is selected.
        sink.answers = {CMessageAnswer::Ok};
        QTest::mouseClick(Button(*dialog, L::kIdIptal), Qt::LeftButton);
    }
    EXPECT_TRUE(sink.dialogs.isEmpty());
    // One question per list, both from the cancel buttons, and no further message after the Ok.
    EXPECT_EQ(sink.Texts(), (QStringList{kFaturaSorusu, kTahsilatSorusu}));
    EXPECT_EQ(DumpTables(), before);

    // Cancel at the question: nothing either.
    Select(*faturalar, 0);
    // Here a row is selected, so the refused question is the one thing that keeps it from being
    // deleted.
    sink.answers = {CMessageAnswer::Cancel};
    faturalar->OnIptal();
    EXPECT_EQ(DumpTables(), before);
}

TEST_F(BelgeListesiTest, SentClosedAndInSaleRowsAreRefused)
{
    // duzelt and iptal hold the expected refusals of the two buttons. iptal is null for the coupon
    // list, whose cancel button is hidden, so that case tries the edit alone.
    struct Case {
        BelgeRow fatura;
        const char* duzelt;
        const char* iptal;
    } cases[] = {
        {{.sendServer = 1}, "Server'e gönderilen faturalar düzeltilemez.\r\n",
         "Server'e gönderilen faturalar iptal edilemez.\r\n"},
        {{.kapali = 1}, "Kapalı Fatura Düzeltilemez", "Kapalı Fatura İptal Edilemez"},
        {{.tip = 13, .toplamKoli = 5},
         "Satış içinde yapılan kupon alımları düzeltilemez.\r\nKupon Bilgilerini ilgili faturadan düzeltin", nullptr},
    };
    for (const Case& c : cases) {
        // Empties the table so that row 0 is the row of this case and the count of 1 below stays
        // true.
        ExecLocalSQL(QStringLiteral("Delete From Fatura"));
        AddFatura(c.fatura);
        const QString before = DumpTables();
        auto dialog = Open<CFaturalarDialog>(c.fatura.tip);
        Select(*dialog, 0);
        sink.messages.clear();
        dialog->OnDuzelt();
        if (c.iptal) {
            sink.answers = {CMessageAnswer::Ok};
            dialog->OnIptal();
        }
        // An edit is refused at once, while a cancel asks its question first and is refused after
        // the Ok. The expected texts keep that order.
        QStringList expected{QString::fromUtf8(c.duzelt)};
        if (c.iptal)
            expected << kFaturaSorusu << QString::fromUtf8(c.iptal);
        EXPECT_EQ(sink.Texts(), expected);
        // A refused edit must stop before the entry dialog opens.
        EXPECT_TRUE(sink.dialogs.isEmpty());
        EXPECT_EQ(DumpTables(), before);
        EXPECT_EQ(dialog->Liste()->GetItemCount(), 1);
    }

    // The last argument marks the collection as sent to the server. It follows the same order of
    // messages as the invoices above.
    AddTahsilat(5, 1, 0, 1, 1);
    auto tahsilatlar = Open<CTahsilatlarDialog>(0);
    Select(*tahsilatlar, 0);
    sink.messages.clear();
    tahsilatlar->OnDuzelt();
    sink.answers = {CMessageAnswer::Ok};
    tahsilatlar->OnIptal();
    EXPECT_EQ(sink.Texts(), (QStringList{QStringLiteral("Server'e gönderilen tahsilatlar düzeltilemez.\r\n"),
                                         kTahsilatSorusu,
                                         QStringLiteral("Server'e gönderilen Tahsilatlar iptal edilemez.\r\n")}));
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Tahsilat")), 1);
}

// "Detay" opens the entry dialog read-only, "Düzelt" for editing; only an edit closed with OK
// fills the list again.
TEST_F(BelgeListesiTest, DetayAndDuzeltOpenTheEntryDialogsOfTheRow)
{
    const int id = SaveFatura(Belge(0, {Satir(2, 10)}, QStringLiteral("31")));
    AddTahsilat(12, 1, 0);
    auto faturalar = Open<CFaturalarDialog>(0);
    auto tahsilatlar = Open<CTahsilatlarDialog>(0);

    // What a script saw of an entry dialog. The -9 values stay where the dialog is not a
    // CFaturaDialog, so mode and key mean something for invoices only.
    struct Seen {
        QString name;
        int mode = -9;
        int key = -9;
        bool viewed = false;
    };
    QList<Seen> seen;
    // Queues a script for the next entry dialog, which notes what it sees and closes with the
    // given result. With addRow it also inserts a row while the dialog is open, so the list's
    // count afterwards tells whether it was filled again.
    const auto record = [&](int result, bool addRow) {
        sink.dialogScripts.append([&seen, result, addRow](QDialog& dialog) {
            Seen s{dialog.objectName()};
            if (auto* fatura = qobject_cast<CFaturaDialog*>(&dialog)) {
                s.mode = fatura->AcilisModu();
                s.key = fatura->FaturaId();
                // A hidden OK button is taken as the sign of a read-only dialog.
                s.viewed = !fatura->Control<QPushButton>(CHandheldDialog::kIdOk)->isVisible();
                if (addRow)
                    AddFatura({.no = "32"});
            } else if (addRow) {
                AddTahsilat(3, 1, 0);
            }
            seen.append(s);
            return result;
        });
    };
    Select(*faturalar, 0);
    record(QDialog::Rejected, false);
    faturalar->OnDetay();
    // Invoice 32 is added here but the dialog is cancelled, so the list must go on showing one row
    // while the table has two.
    record(QDialog::Rejected, true);
    faturalar->OnDuzelt();
    EXPECT_EQ(faturalar->Liste()->GetItemCount(), 1) << "a cancelled edit leaves the list";
    // No row is added this time. The count of 2 comes from invoice 32 of the step before, which
    // the refill now picks up.
    record(QDialog::Accepted, false);
    faturalar->OnDuzelt();
    EXPECT_EQ(faturalar->Liste()->GetItemCount(), 2) << "an edit closed with OK fills it again";

    Select(*tahsilatlar, 0);
    record(QDialog::Rejected, false);
    tahsilatlar->OnDetay();
    // Adding and accepting in one step: the list goes from one row to two.
    record(QDialog::Accepted, true);
    tahsilatlar->OnDuzelt();
    EXPECT_EQ(tahsilatlar->Liste()->GetItemCount(), 2);

    // The entries follow the order of the calls: 0 to 2 are the invoice view, the cancelled edit
    // and the accepted edit, 3 and 4 the collection view and edit. The size is asserted first
    // because the lines below index into the list.
    ASSERT_EQ(seen.size(), 5);
    EXPECT_EQ(seen[0].name, QStringLiteral("10004"));
    EXPECT_EQ(seen[0].mode, CFaturaDialog::Goruntule);
    EXPECT_EQ(seen[0].key, id);
    EXPECT_TRUE(seen[0].viewed);
    EXPECT_EQ(seen[1].mode, CFaturaDialog::Duzelt);
    EXPECT_FALSE(seen[1].viewed);
    EXPECT_EQ(seen[3].name, QStringLiteral("10023"));
    EXPECT_EQ(seen[4].name, QStringLiteral("10023"));
}

} // namespace
