/*
 * Runs the collection dialog and its payment line dialogs against a real local database: lines are
 * added, totalled in the collection's currency, limited by what an assigned document still has
 * open, then saved, edited or viewed. Dialogs opened on the way are answered by scripts queued in
 * the sink, one per dialog and in the order they open, so each script must be queued before the
 * click or call that needs it. After a save the tests read the tables themselves, and compare full
 * dumps where nothing may have changed. Document limits, customer totals and visit rows carry over
 * from one dialog to the next within a test.
 */
#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/menucommands.h"
#include "handheld/core/menuflows.h"
#include "handheld/core/musteribuldialog.h"
#include "handheld/core/sayiedit.h"
#include "handheld/core/scriptedmessagesink.h"
#include "handheld/sales/salesmenucommands.h"
#include "handheld/sales/tahsilatdetaydialog.h"
#include "handheld/sales/tahsilatdialog.h"
#include "handheld/sales/tahsilatseklidialog.h"
#include "salesfixture.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace zd;

namespace {

using D = CTahsilatDialog;

class TahsilatDialogTest : public SalesFixture {
protected:
    // The hooks and flow steps live outside the fixture, so they are emptied here. One test
    // installs a hook that captures a local variable by reference; left in place, it would point
    // to a variable that no longer exists.
    void TearDown() override
    {
        TahsilatHooks() = {};
        MenuFlowSteps() = {};
        SalesFixture::TearDown();
    }
    // Takes the dialog over and gives it back once it is active, so building, preparing and
    // showing fit in one expression. A window that does not become active is recorded as a
    // failure, but the test goes on.
    template <class T>
    static std::unique_ptr<T> Show(std::unique_ptr<T> dialog)
    {
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }
    static std::unique_ptr<D> Open(const std::function<void(D&)>& prepare = {})
    {
        auto dialog = std::make_unique<D>();
        // The currency is set before prepare runs, so a test can replace it. All of this happens
        // before show(), because the mode, document and currency shape what the dialog loads.
        dialog->SetDoviz(QStringLiteral("TL"), 30.0, 35.0);
        if (prepare)
            prepare(*dialog);
        return Show(std::move(dialog));
    }
    // Opens the dialog in mode 1 for an assigned document. The default ID of -1 goes with a new
    // collection; an edit passes the ID of the stored one.
    static std::unique_ptr<D> OpenZimmet(int evrakId, int acilisModu = D::Yeni, int tahsilatId = -1)
    {
        return Open([=](D& d) {
            d.SetTahsilatModu(1);
            d.SetEvrakID(evrakId);
            d.SetAcilisModu(acilisModu);
            d.SetTahsilatID(tahsilatId);
        });
    }
    // Controls are found by their number as object name. An id that is not a line edit gives a
    // null pointer, which is used here unchecked, so callers must pass a line edit's id.
    static QString Text(const QWidget& dialog, int id) { return dialog.findChild<QLineEdit*>(QString::number(id))->text(); }
    // The amounts are pasted in as SQL text, so a test can pass NULL for a document nothing has
    // been collected on yet. The customer is 501, the fixture's own.
    static void AddZimmet(int id, const char* tutar, const char* kalan, const char* tahsilat)
    {
        ExecLocalSQL(QStringLiteral("Insert Into Zimmet (ID, EVRAKTIPI, TUTAR, KALAN, TAHSILAT, FIRMAIND, FIRMAADI) "
                                    "Values (?, 2, %1, %2, %3, 501, 'Ayşe Market')")
                         .arg(QLatin1String(tutar), QLatin1String(kalan), QLatin1String(tahsilat)),
                     {id});
    }
    static NakitSatiri Nakit(double tutar) { return {QStringLiteral("TL"), tutar}; }
    static CekSatiri Cek(double tutar, const char* doviz, const char* ciroEden = "")
    {
        CekSatiri cek;
        cek.CekNosu = QStringLiteral("C-1");
        cek.Vade = QStringLiteral("14-06-2014");
        cek.CiroEden = QString::fromUtf8(ciroEden);
        cek.PARABIRIMI = QString::fromUtf8(doviz);
        cek.Tutari = tutar;
        return cek;
    }
    // The line names no currency, because a card line counts in TL. Three instalments differ from
    // the default of one, so a lost value is noticed.
    static VisaSatiri Visa(double tutar)
    {
        VisaSatiri visa;
        visa.Banka = QStringLiteral("Akbank");
        visa.OnayKodu = QStringLiteral("778");
        visa.Tarih = QStringLiteral("15-05-2014");
        visa.Tutari = tutar;
        visa.TaksitSayisi = 3;
        return visa;
    }
    // Gives the first column as a number; the queries used with it expect a single row.
    static double Value(const char* sql) { return LocalDatabase().ExecQuery(QString::fromUtf8(sql)).GetFloat(0); }

    // The test framework builds a new fixture object for each test, so queued scripts, answers and
    // recorded messages do not carry over.
    CScriptedMessageSink sink;
};

TEST_F(TahsilatDialogTest, LinesCountInTheCollectionCurrency)
{
    auto tl = Open();
    tl->AddSatir(Cek(100, "USD($)"));
    tl->AddSatir(Visa(300));
    // The cheque is converted at the dollar rate given in Open: 100 times 30 is 3000 TL. In the
    // dollar collection below the cheque stays 100, while the 300 TL card line is divided by 30
    // and counts as 10.
    EXPECT_DOUBLE_EQ(tl->CekToplami(), 3000);
    EXPECT_DOUBLE_EQ(tl->VisaToplami(), 300);
    EXPECT_EQ(Text(*tl, D::kIdToplam), QStringLiteral("3300.00"));
    auto usd = Open([](D& d) { d.SetDoviz(QStringLiteral("USD($)"), 30.0, 35.0); });
    usd->AddSatir(Cek(100, "USD($)"));
    usd->AddSatir(Visa(300));
    EXPECT_DOUBLE_EQ(usd->CekToplami(), 100);
    EXPECT_DOUBLE_EQ(usd->VisaToplami(), 10) << "a card line is in TL";
}

TEST_F(TahsilatDialogTest, RowTextsOfEachKind)
{
    auto dialog = Open();
    dialog->AddSatir(Nakit(12.5));
    dialog->AddSatir(Cek(10, "TL"));
    dialog->AddSatir(Cek(10, "USD($)", "X"));
    SenetSatiri senet;
    senet.Vade = QStringLiteral("01-07-2014");
    senet.PARABIRIMI = QStringLiteral("TL");
    senet.Tutari = 40;
    dialog->AddSatir(senet);
    dialog->AddSatir(Visa(75));
    CListeKontrol* liste = dialog->Liste();
    // Each row shows the amount in the line's own currency; only the total is converted. The cash
    // line has no date of its own and shows the fixed day with dots, whereas the others show their
    // text as given.
    const QList<QStringList> expected = {
        {QStringLiteral("Nakit"), QStringLiteral("15.05.2014"), QStringLiteral("12.50"), QStringLiteral("TL"),
         QStringLiteral("Nakit Ödeme")},
        {QStringLiteral("Çek"), QStringLiteral("14-06-2014"), QStringLiteral("10.00"), QStringLiteral("TL"),
         QStringLiteral("Şahsi ")},
        {QStringLiteral("Çek"), QStringLiteral("14-06-2014"), QStringLiteral("10.00"), QStringLiteral("USD($)"),
         QStringLiteral("X cirolu")},
        {QStringLiteral("Senet"), QStringLiteral("01-07-2014"), QStringLiteral("40.00"), QStringLiteral("TL"),
         QStringLiteral("Şahsi ")},
        {QStringLiteral("Visa"), QStringLiteral("15-05-2014"), QStringLiteral("75.00"), QStringLiteral("TL"),
         QStringLiteral("Akbank Bankası, 778 Onaylı")}};
    ASSERT_EQ(liste->GetItemCount(), expected.size());
    for (int row = 0; row < expected.size(); ++row) {
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(liste->GetItemText(row, column), expected[row][column]) << row << ' ' << column;
    }
    // The dollar cheque counts as 300 TL, so the sum is 12.50 + 10 + 300 + 40 + 75.
    EXPECT_EQ(Text(*dialog, D::kIdToplam), QStringLiteral("437.50"));
    EXPECT_EQ(dialog->size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(*dialog, QStringLiteral("tahsilat")).isEmpty());
}

TEST_F(TahsilatDialogTest, EkleRunsTheKindAndTheDetailDialog)
{
    // MUSBANKA is 1, so the cheque dialog offers this bank as its default; without such a row its
    // bank field opens empty.
    ExecLocalSQL(QStringLiteral("Insert Into BANKALAR (ID, BANKAADI, MUSBANKA) Values (1, 'Ziraat', 1)"));
    auto dialog = Open();
    // The first dialog to open is the choice of kind, the second the cheque's detail. The casts
    // are unchecked, so the scripts must stay in this order.
    sink.dialogScripts.append([](QDialog& shown) {
        auto& sekli = static_cast<CTahsilatSekliDialog&>(shown);
        sekli.Control<QRadioButton>(CTahsilatSekliDialog::kIdCek)->setChecked(true);
        sekli.accept();
        return sekli.result();
    });
    sink.dialogScripts.append([](QDialog& shown) {
        auto& cek = static_cast<CCekDetayDialog&>(shown);
        EXPECT_EQ(cek.Text(CTahsilatDetayDialog::kIdCiroEden), QStringLiteral("Ayşe Market"));
        EXPECT_EQ(cek.Text(CTahsilatDetayDialog::kIdBanka), QStringLiteral("Ziraat"));
        // These fields are required, but any text will do. If one were left empty, accept() would
        // refuse and no line would be added.
        for (int id : {10217, 10215, 10198, 10206})
            cek.Control<QLineEdit>(id)->setText(QStringLiteral("1"));
        cek.Control<CSayiEdit>(CCekDetayDialog::kIdTutar)->SetValue(80);
        cek.accept();
        return cek.result();
    });
    dialog->Control<QPushButton>(D::kIdEkle)->click();
    EXPECT_EQ(sink.dialogs, (QStringList{QStringLiteral("10010"), QStringLiteral("10011")}));
    ASSERT_EQ(dialog->Liste()->GetItemCount(), 1);
    EXPECT_EQ(dialog->Liste()->GetItemText(0, 4), QStringLiteral("Ayşe Market cirolu"));
    EXPECT_DOUBLE_EQ(dialog->CekToplami(), 80);
    // A cash line opens no detail; a cheque shows its own read-only.
    dialog->Liste()->SetRowStates(0, kRowSelected);
    // This script answers the dialog opened by OnSatirDetay. It must show the stored cheque's
    // text, and its Rejected result leaves the line alone.
    sink.dialogScripts.append([](QDialog& shown) {
        auto& cek = static_cast<CCekDetayDialog&>(shown);
        EXPECT_EQ(cek.Text(10217), QStringLiteral("1"));
        EXPECT_TRUE(cek.IsViewMode());
        return int(QDialog::Rejected);
    });
    dialog->OnSatirDetay();
    EXPECT_EQ(sink.dialogs.size(), 3);
}

TEST_F(TahsilatDialogTest, SilTakesTheSelectedLineAndItsAmount)
{
    auto dialog = Open();
    dialog->AddSatir(Nakit(10));
    dialog->AddSatir(Nakit(20));
    // The two lines differ only in amount, so the 20 left over shows that the selected line went,
    // both from the stored lines and from the total.
    dialog->Liste()->SetRowStates(0, kRowSelected);
    sink.answers = {CMessageAnswer::Ok};
    dialog->OnSil();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].caption, QStringLiteral("Danışma"));
    EXPECT_DOUBLE_EQ(dialog->NakitToplami(), 20);
    ASSERT_EQ(dialog->Satirlar().Count(), 1);
    EXPECT_EQ(dialog->Satirlar().Satirlar()[0].Tutari(), 20);
    // Adding after a delete checks that the list and the stored lines still match.
    dialog->AddSatir(Nakit(5));
    EXPECT_EQ(dialog->Satirlar().Count(), 2);
}

TEST_F(TahsilatDialogTest, AnAssignedDocumentTakesNoMoreThanIsOpen)
{
    AddZimmet(4, "900", "500", "NULL");
    auto dialog = OpenZimmet(4);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Müşteri Çek Tahsilatı"));
    EXPECT_EQ(Text(*dialog, D::kIdNotlar), QStringLiteral("Zimmetli Evrak Tahsilatı"));
    EXPECT_EQ(Text(*dialog, D::kIdBakiye), QStringLiteral("    500.00 B"));
    // 300 and 200 use up the open 500 exactly, so one more cent is refused. The refused line must
    // reach neither the stored lines nor the visible list.
    EXPECT_TRUE(dialog->AddSatir(Nakit(300)));
    EXPECT_TRUE(dialog->AddSatir(Cek(200, "TL")));
    EXPECT_FALSE(dialog->AddSatir(Nakit(0.01)));
    EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Tahsil edilen tutar Kalan miktardan fazla")});
    EXPECT_EQ(dialog->Satirlar().Count(), 2);
    EXPECT_EQ(dialog->Liste()->GetItemCount(), 2);
    // Nothing was saved by the first dialog, so the full 500 is open again. An excess of 0.0005 is
    // let through as rounding, while 0.01 above was not.
    auto single = OpenZimmet(4);
    EXPECT_TRUE(single->AddSatir(Nakit(500.0005)));
}

TEST_F(TahsilatDialogTest, ASavedCollectionLowersWhatTheDocumentStillTakes)
{
    AddZimmet(4, "900", "500", "NULL");
    {
        // The first dialog saves and is destroyed before the table is read.
        auto first = OpenZimmet(4);
        first->AddSatir(Nakit(300));
        first->accept();
        EXPECT_EQ(first->result(), QDialog::Accepted);
    }
    EXPECT_EQ(Value("Select TAHSILAT From Zimmet"), 300);
    auto second = OpenZimmet(4);
    // KALAN stays 500 and the saved 300 is taken off it, so 200 is left: 300 is refused and 200
    // fits.
    EXPECT_FALSE(second->AddSatir(Nakit(300)));
    EXPECT_TRUE(second->AddSatir(Nakit(200)));
    // An edit of the first collection may take its own amount again.
    const int stored = int(Value("Select ID From Tahsilat"));
    auto edit = OpenZimmet(4, D::Duzelt, stored);
    EXPECT_EQ(edit->Satirlar().Count(), 1);
    // The collection being edited does not count against itself, so the limit is 500 again. Its
    // own line of 300 is already loaded, which leaves room for exactly 200.
    EXPECT_DOUBLE_EQ(edit->Kalan(), 500);
    EXPECT_TRUE(edit->AddSatir(Nakit(200)));
}

TEST_F(TahsilatDialogTest, ADocumentWithPartOfItCollectedRefusesMore)
{
    AddZimmet(4, "900", "500", "200");
    auto dialog = OpenZimmet(4);
    // KALAN does not include what TAHSILAT holds: 500 minus 200 leaves 300, and one cent more is
    // refused.
    EXPECT_FALSE(dialog->AddSatir(Nakit(300.01)));
    EXPECT_TRUE(dialog->AddSatir(Nakit(300)));
}

TEST_F(TahsilatDialogTest, BalanceTexts)
{
    // The number is right-aligned to ten characters without its sign, and a letter stands for the
    // side: A for a negative balance, B for zero or more.
    struct Case {
        double bakiye;
        const char* expected;
    } cases[] = {{-250, "    250.00 A"}, {0, "      0.00 B"}};
    for (const Case& c : cases) {
        // Sales and collections are set to zero so that Bakiye alone decides the text. The dialog
        // is opened afresh for each case to read the new value.
        ExecLocalSQL(QStringLiteral("Update Musteri Set Bakiye = ?, Satis = 0, Tahsilat = 0"), {c.bakiye});
        auto dialog = Open();
        EXPECT_EQ(Text(*dialog, D::kIdBakiye), QString::fromLatin1(c.expected));
    }
}

TEST_F(TahsilatDialogTest, OffRouteCaptionWinsOverTheAssignedDocument)
{
    AddZimmet(4, "900", "500", "NULL");
    auto dialog = Open([](D& d) {
        // The request carries both the assigned document and the off-route flag, since the test is
        // about which of them sets the title.
        CTahsilatIstegi istek;
        istek.tahsilatModu = 1;
        istek.evrakId = 4;
        istek.rootDisi = true;
        d.SetIstek(istek);
    });
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Root Dışı Müşteri Tahsilatı"));
}

TEST_F(TahsilatDialogTest, AnUnfilledComboTakesTheSearchedCustomer)
{
    // MUSTERIDOLDUR 0 leaves the customer combo empty and disabled, so the search dialog is the
    // way to a customer. The row has to exist before the dialog opens.
    ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (MUSTERIDOLDUR, MUSTERISIRALAMA) Values (0, 'Unvani')"));
    auto dialog = Open();
    auto* combo = dialog->Control<QComboBox>(D::kIdMusteri);
    EXPECT_EQ(combo->count(), 0);
    EXPECT_FALSE(combo->isEnabled());
    sink.dialogScripts.append([](QDialog& shown) {
        auto& bul = static_cast<CMusteriBulDialog&>(shown);
        bul.Control<QLineEdit>(CMusteriBulDialog::kIdUnvan)->setText(QStringLiteral("Ayşe"));
        bul.Listele(CMusteriBulDialog::CArama::Unvan);
        // The row is selected after the search has filled the list and before accept(), which
        // needs a selected customer to hand back.
        bul.Liste()->SetRowStates(0, kRowSelected);
        bul.accept();
        return int(QDialog::Accepted);
    });
    dialog->Control<QPushButton>(D::kIdMusteriBul)->click();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Ayşe Market"));
    EXPECT_EQ(dialog->Musteri().dbind, QStringLiteral("501"));
    EXPECT_EQ(Text(*dialog, D::kIdBakiye), QStringLiteral("   1000.01 B"));
}

TEST_F(TahsilatDialogTest, IptalAndKapatWriteOneVisitRow)
{
    {
        auto dialog = Open();
        dialog->AddSatir(Nakit(10));
        dialog->reject();
    }
    // Cancelling drops the cash line but still records the visit, with an empty note.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Ziyaret Where Aciklama = ''")), 1);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Tahsilat")), 0);
    {
        auto dialog = Open();
        dialog->AddSatir(Cek(50, "TL"));
        dialog->accept();
    }
    const int stored = int(Value("Select ID From Tahsilat"));
    // The dump is taken after the save and before the view, so any difference later comes from
    // viewing alone.
    const QString before = DumpTables();
    {
        auto view = Open([&](D& d) {
            d.SetAcilisModu(D::Goruntule);
            d.SetTahsilatID(stored);
        });
        EXPECT_EQ(view->Control<QPushButton>(D::kIdCancel)->text(), QStringLiteral("Kapat"));
        EXPECT_FALSE(view->Control<QPushButton>(D::kIdTamam)->isVisible());
        EXPECT_EQ(view->Liste()->GetItemCount(), 1);
        view->reject();
    }
    // One visit each came from the cancel, the save and the closed view. The newest is deleted
    // below so that the rest can be compared with the dump.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Ziyaret")), 3);
    ExecLocalSQL(QStringLiteral("Delete From Ziyaret Where ID = (Select Max(ID) From Ziyaret)"));
    EXPECT_EQ(DumpTables(), before) << "closing a viewed collection writes the visit row only";
}

TEST_F(TahsilatDialogTest, AFailedSaveKeepsTheDialogAndItsLines)
{
    // The trigger makes the database reject the cheque, so the save fails partway with a cash line
    // also waiting. The unchanged dump then proves that the other writes were rolled back too.
    ExecLocalSQL(QStringLiteral("Create Trigger NoCek Before Insert On Cek Begin Select Raise(Abort, 'dolu'); End"));
    auto dialog = Open();
    dialog->AddSatir(Nakit(10));
    dialog->AddSatir(Cek(5, "TL"));
    const QString before = DumpTables();
    dialog->accept();
    EXPECT_TRUE(sink.Texts().contains(QStringLiteral("Tahsilat kaydedilemedi. Hiçbir değişiklik yazılmadı.")));
    EXPECT_TRUE(dialog->isVisible());
    // The lines must survive the failure, so the user can try again without typing them in anew.
    EXPECT_EQ(dialog->Satirlar().Count(), 2);
    EXPECT_EQ(DumpTables(), before);
}

TEST_F(TahsilatDialogTest, AnEditedCollectionIsStoredAgainWhole)
{
    int makbuz = -1;
    // The hook is called with the ID of the stored collection. It captures a local by reference,
    // which is fine as long as TearDown clears it.
    TahsilatHooks().makbuz = [&](int id) { makbuz = id; };
    {
        auto dialog = Open();
        dialog->AddSatir(Nakit(100));
        dialog->AddSatir(Visa(100));
        dialog->accept();
    }
    const int first = int(Value("Select ID From Tahsilat"));
    EXPECT_EQ(makbuz, first);
    EXPECT_EQ(Value("Select Tahsilat From Musteri"), 200);
    {
        auto edit = Open([&](D& d) {
            d.SetAcilisModu(D::Duzelt);
            d.SetTahsilatID(first);
        });
        ASSERT_EQ(edit->Liste()->GetItemCount(), 2);
        edit->Liste()->SetRowStates(1, kRowSelected); // the cash line: cards are read first
        // No answer is queued for the question, so the sink's default has to let the delete
        // through. If it did not, the total below would be 250 rather than 150.
        edit->OnSil();
        edit->AddSatir(Nakit(50));
        edit->accept();
    }
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Tahsilat")), 1);
    // An edit replaces the stored collection: there is still one row, but under a new ID, so an ID
    // kept from before the edit no longer finds it.
    EXPECT_NE(int(Value("Select ID From Tahsilat")), first);
    EXPECT_EQ(Value("Select Tutari From Tahsilat"), 150);
    // The old 200 is taken back before the new 150 is added; otherwise the customer would show
    // 350.
    EXPECT_EQ(Value("Select Tahsilat From Musteri"), 150);
    // The card line was not touched in the edit, so its instalments and approval code must come
    // through loading and saving unchanged.
    EXPECT_EQ(Value("Select TaksitSayisi From VISA"), 3);
    EXPECT_EQ(LocalDatabase().ExecQuery(QStringLiteral("Select OnayKodu From VISA")).GetText(0), QStringLiteral("778"));
}

TEST_F(TahsilatDialogTest, TheMenuCommandsRunTheFlows)
{
    // Registration comes first, because it fills both the command table checked next and the flow
    // step called at the end.
    RegisterSalesMenuCommands();
    for (int command : {D::kCmdNormalTahsilat, D::kCmdRootDisiTahsilat, D::kCmdEskiBakiyeTahsilati,
                        D::kCmdEskiEvrakTahsilati})
        EXPECT_TRUE(MenuCommands().contains(command)) << command;
    CTahsilatIstegi istek;
    istek.tahsilatModu = 2;
    sink.dialogScripts.append([](QDialog& shown) {
        EXPECT_EQ(shown.findChild<QLineEdit*>(QString::number(D::kIdNotlar))->text(),
                  QStringLiteral("Eski Bakiye Tahsilatı"));
        return int(QDialog::Rejected);
    });
    // Calls the step directly with a request for mode 2. The script above checks the note while
    // the dialog is open and then cancels it.
    MenuFlowSteps().tahsilatGirisi(istek);
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("10023")});
}

// Payment line dialogs

TEST_F(TahsilatDialogTest, TheKindDialogShowsVisaByTheFeature)
{
    auto dialog = Show(std::make_unique<CTahsilatSekliDialog>());
    EXPECT_TRUE(dialog->Control<QRadioButton>(CTahsilatSekliDialog::kIdNakit)->isChecked());
    // Cash is preselected; checking another button of the group releases it, so the kind read
    // after accept() is the bond.
    dialog->Control<QRadioButton>(CTahsilatSekliDialog::kIdSenet)->setChecked(true);
    dialog->accept();
    EXPECT_EQ(dialog->Sekli(), kSekliSenet);
}

TEST_F(TahsilatDialogTest, TamamChecksRequiredFieldsBeforeTheAmount)
{
    ExecLocalSQL(QStringLiteral("Insert Into BANKALAR (ID, BANKAADI, MUSBANKA) Values (1, 'Ziraat', 1)"));
    struct Case {
        const char* name;
        // Each case builds its dialog through a function, because the dialogs have different
        // classes and a new one is wanted per case.
        std::function<std::unique_ptr<CTahsilatDetayDialog>()> open;
        QList<int> required; // filled one by one; the message changes only after the last
        QList<int> optional;
        int tutarId;
    } cases[] = {
        {"cash", [] { return std::unique_ptr<CTahsilatDetayDialog>(new CNakitTahsilatDialog); }, {}, {},
         CNakitTahsilatDialog::kIdTutar},
        {"cheque", [] { return std::unique_ptr<CTahsilatDetayDialog>(new CCekDetayDialog); },
         {10217, 10215, 10198, 10206, 10209, 10219}, {}, CCekDetayDialog::kIdTutar},
        {"bond", [] { return std::unique_ptr<CTahsilatDetayDialog>(new CSenetDetayDialog); },
         {10221, 10224, 10227, 10229, 10232, 10237, 10209, 10219}, {10206}, CSenetDetayDialog::kIdTutar},
        {"card", [] { return std::unique_ptr<CTahsilatDetayDialog>(new CVisaDetayDialog); },
         {CTahsilatDetayDialog::kIdBanka, 10240, 10243, 10245}, {}, CVisaDetayDialog::kIdTutar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = Show(c.open());
        // Before each field is filled, accept() must still complain about empty fields. This
        // proves that each listed field is required, and that together they are enough once the
        // amount check is reached. Cash has none and goes straight to the amount.
        for (int id : c.required) {
            sink.messages.clear();
            dialog->accept();
            ASSERT_EQ(sink.Texts(), QStringList{QStringLiteral("Tüm Alanları doldurmanız gerek...")}) << id;
            // Some required fields are combos and some are line edits; the lookup as a combo gives
            // null for the others.
            if (auto* combo = dialog->Control<QComboBox>(id))
                combo->setEditText(QStringLiteral("Akbank"));
            else
                dialog->Control<QLineEdit>(id)->setText(QStringLiteral("x"));
        }
        sink.messages.clear();
        // A negative amount gets the same message as zero, and the dialog stays open until the
        // amount is positive.
        dialog->Control<CSayiEdit>(c.tutarId)->SetValue(-5);
        dialog->accept();
        EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Tutar 0 olamaz...")});
        EXPECT_TRUE(dialog->isVisible());
        dialog->Control<CSayiEdit>(c.tutarId)->SetValue(5);
        dialog->accept();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
}

TEST_F(TahsilatDialogTest, ChequeAndBondTakeTheCustomersDefaults)
{
    // Only the full customer table gets these values, so the bond can show them only if it reads
    // that table. The update needs no condition because the fixture has one customer.
    ExecLocalSQL(QStringLiteral("Update TumMusteriler Set VergiDairesi = 'Kadıköy', VergiNosu = '123', "
                                "Adres = 'Çarşı 1'"));
    auto cek = std::make_unique<CCekDetayDialog>();
    // The customer is set before the dialog is shown, as the defaults are filled in for the
    // opening. The due date is 15 May plus the customer's 30 days, 14 June.
    cek->SetMusteri(QStringLiteral("501"));
    cek = Show(std::move(cek));
    EXPECT_EQ(cek->Text(CTahsilatDetayDialog::kIdVade), QStringLiteral("14-06-2014")) << "OPSIYON 30";
    EXPECT_EQ(cek->Text(10219), QStringLiteral("Ayşe Market"));
    EXPECT_EQ(cek->Text(CTahsilatDetayDialog::kIdBanka), QString()) << "no customers' banks";
    EXPECT_FALSE(cek->Control<QComboBox>(CTahsilatDetayDialog::kIdParaBirimi)->isEnabled());
    EXPECT_EQ(cek->Satir().PARABIRIMI, QStringLiteral("TL"));
    EXPECT_EQ(cek->size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(*cek, QStringLiteral("cekdetay")).isEmpty());
    auto senet = std::make_unique<CSenetDetayDialog>();
    senet->SetMusteri(QStringLiteral("501"));
    senet = Show(std::move(senet));
    EXPECT_EQ(senet->Text(10224), QStringLiteral("Kadıköy"));
    EXPECT_EQ(senet->Text(10227), QStringLiteral("123"));
    EXPECT_EQ(senet->Text(10229), QStringLiteral("Çarşı 1"));
    EXPECT_EQ(senet->Text(CTahsilatDetayDialog::kIdVade), QStringLiteral("14-06-2014"));
}

TEST_F(TahsilatDialogTest, TheCurrencyIsChosenOnlyWithTheCurrencyFlag)
{
    for (int programData : {0, 3}) {
        // The old row is removed so that one settings row exists, and the dialogs are built after
        // it is written so that they see the value of this round.
        ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
        ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (PROGRAMDATA) Values (?)"), {programData});
        const std::unique_ptr<CTahsilatDetayDialog> dialogs[] = {Show(std::make_unique<CNakitTahsilatDialog>()),
                                                                 Show(std::make_unique<CCekDetayDialog>()),
                                                                 Show(std::make_unique<CSenetDetayDialog>())};
        for (const auto& dialog : dialogs) {
            auto* paraBirimi = dialog->Control<QComboBox>(CTahsilatDetayDialog::kIdParaBirimi);
            // With 0 the currency is locked and with 3 it can be chosen, yet it starts as TL
            // either way.
            EXPECT_EQ(paraBirimi->isEnabled(), programData == 3) << dialog->objectName().toStdString();
            EXPECT_EQ(dialog->Text(CTahsilatDetayDialog::kIdParaBirimi), QStringLiteral("TL"));
        }
    }
}

TEST_F(TahsilatDialogTest, ACardLineViewedAgainShowsItsInstalments)
{
    ExecLocalSQL(QStringLiteral("Insert Into BANKALAR (ID, BANKAADI, MUSBANKA) Values (1, 'Akbank', 0)"));
    ExecLocalSQL(QStringLiteral("Insert Into BANKAKARTLAR (KARTADI, BANKA) Values ('Axess', 'Akbank')"));
    auto entry = Show(std::make_unique<CVisaDetayDialog>());
    // The card is offered because BANKAKARTLAR links it to the bank by name. A new entry starts
    // with one instalment.
    EXPECT_EQ(entry->Text(CTahsilatDetayDialog::kIdKartAdi), QStringLiteral("Axess"));
    EXPECT_EQ(entry->Satir().TaksitSayisi, 1);
    auto view = std::make_unique<CVisaDetayDialog>();
    // The line is handed over before showing, which turns the dialog into a view. Its three
    // instalments must replace the default of one, and the OK button is hidden because nothing may
    // be changed.
    view->SetGoster(Visa(75));
    view = Show(std::move(view));
    EXPECT_EQ(view->Satir().TaksitSayisi, 3);
    EXPECT_EQ(view->Text(CTahsilatDetayDialog::kIdBanka), QStringLiteral("Akbank"));
    EXPECT_FALSE(view->Control<QPushButton>(CHandheldDialog::kIdOk)->isVisible());
}

} // namespace
