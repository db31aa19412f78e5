/*
 * Drives the sales document dialog through its own controls against a local database and checks
 * what it shows, refuses and writes. A test prepares the settings row and the customers, queues
 * scripts for the modal dialogs to come, then opens the document with its kind and root record in
 * place before it is shown. Scripts are used up in the order the dialogs open, so they must be
 * queued before the click that needs them. Saving is replaced by a hook where a test has to get
 * past the checks on OK. Hooks, menu steps and program settings are global, which is why set-up
 * and tear-down put them in a known state.
 */
#include "belgesatiri.h"
#include "salesfixture.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/menuflows.h"
#include "handheld/core/musteribuldialog.h"
#include "handheld/core/sayiedit.h"
#include "handheld/core/settings.h"
#include "handheld/sales/faturadialog.h"
#include "handheld/sales/salesmenucommands.h"
#include "handheld/sales/urundetaydialog.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace zd;

namespace {

using D = CFaturaDialog;
// The order here must match the values given to SetAyarlar. A test that needs more settings
// appends columns to this list and the same number of values at the end.
const QString kAyarKolonlari = QStringLiteral("ILKFATNO, OzelKod1, SILME, MUSTERIDOLDUR, MUSTERISIRALAMA");

class FaturaDialogTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        // Level 4 opens the buttons that level 0 locks; the edition test lowers it again after
        // this set-up.
        ProgramSettings().ModulSeviyesi = 4;
        SetAyarlar(QStringLiteral("0, 'OK1', 7, 1, 'Unvani'"));
    }
    void TearDown() override
    {
        // Cleared before the base class takes the database down, so that no hook or menu step of
        // this test lives on into the next one.
        FaturaDialogHooks() = {};
        MenuFlowSteps() = {};
        SalesFixture::TearDown();
    }

    // Replaces the row rather than updating it, so the table holds one row and columns not named
    // fall back to their defaults. Call it before Open, since a dialog already shown has read its
    // settings.
    static void SetAyarlar(const QString& values, const QString& columns = kAyarKolonlari)
    {
        ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
        ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (%1) Values (%2)").arg(columns, values));
    }
    // The route's customer "Ayşe Market" unless told otherwise.
    static RootKaydi Root(int cariId = 1)
    {
        RootKaydi root;
        root.CariID = cariId;
        // An ID of -1 stands for no customer chosen yet, so the title stays empty and the dialog
        // lets the user pick one from the combo.
        root.Unvani = cariId == -1 ? QString() : QStringLiteral("Ayşe Market");
        root.KM = 1234;
        return root;
    }

    // Opens the dialog as a flow would. Anything that steers the set-up, such as the opening mode,
    // the currency or the customer source, belongs in `prepare`, which runs after kind and root
    // are set but before the dialog is shown.
    std::unique_ptr<D> Open(int faturaTipi = 0, const RootKaydi& root = Root(),
                            const std::function<void(D&)>& prepare = {})
    {
        auto dialog = std::make_unique<D>();
        dialog->SetFaturaTipi(faturaTipi);
        dialog->SetRootKaydi(root);
        if (prepare)
            prepare(*dialog);
        dialog->show();
        // Focus checks need an active window: without one QApplication::focusWidget would not
        // report the dialog's field.
        QApplication::setActiveWindow(dialog.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }

    template <class T>
    static T* C(const D& dialog, int id)
    {
        return dialog.Control<T>(id);
    }
    static QPushButton* B(const D& dialog, int id) { return C<QPushButton>(dialog, id); }
    static QString Text(const D& dialog, int id) { return C<QLineEdit>(dialog, id)->text(); }
    static QStringList Titles(const D& dialog)
    {
        QStringList titles;
        const QComboBox* combo = C<QComboBox>(dialog, D::kIdMusteri);
        for (int i = 0; i < combo->count(); ++i)
            titles.append(combo->itemText(i));
        return titles;
    }

    // The stock is fixed at 1, so two such lines differ in amount, price, currency or KDV alone,
    // and tests set the other fields that should keep lines apart.
    static FaturaSatiri Satir(double miktar, double fiat, const char* paraBirimi = "TL", double kdv = 8)
    {
        return BelgeSatiri(1, miktar, fiat, kdv, paraBirimi);
    }

    // Gives an empty string when no visit was written, so a missing row fails a text comparison
    // instead of reading past the end of the query.
    static QString ZiyaretAciklamasi()
    {
        CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select Aciklama From Ziyaret"));
        return query.Eof() ? QString() : query.GetText(0);
    }
};

TEST_F(FaturaDialogTest, SetUpShowsTheKindsControls)
{
    // One row per kind and setting. Kinds 0 and 2 show the closed box, ticked with a setting of 39
    // and clear with 7; for kinds 3 and 4 it stays hidden and clear even with 39. Coupons go with
    // kinds 0, 6 and 12, returns with kind 0 alone.
    struct Case {
        int tip;
        int silme;
        const char* caption;
        bool kupon;
        bool iade;
        bool kapat;
        bool kapatChecked;
    } cases[] = {
        {0, 7, "Satış Faturası", true, true, true, false},
        {0, 39, "Satış Faturası", true, true, true, true},
        {2, 39, "Stok Çıkış Fişi", false, false, true, true},
        {2, 7, "Stok Çıkış Fişi", false, false, true, false},
        {3, 39, "Satış İrsaliyesi", false, false, false, false},
        {4, 39, "Alış Faturası", false, false, false, false},
        {6, 7, "Stok Giriş Fişi", true, false, false, false},
        {12, 7, "Hurda Alım", true, false, false, false},
        {8, 7, "Alınan Sipariş Fişi", false, false, false, false},
    };
    for (const Case& c : cases) {
        // The row is rewritten before each dialog opens, so the case's own value is the one the
        // set-up reads.
        SetAyarlar(QStringLiteral("0, 'OK1', %1, 1, 'Unvani'").arg(c.silme));
        auto dialog = Open(c.tip);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption)) << c.tip;
        EXPECT_EQ(B(*dialog, D::kIdKupon)->isVisible(), c.kupon) << c.tip;
        EXPECT_EQ(B(*dialog, D::kIdIade)->isVisible(), c.iade) << c.tip;
        EXPECT_EQ(C<QCheckBox>(*dialog, D::kIdKapali)->isVisible(), c.kapat) << c.tip;
        EXPECT_EQ(C<QCheckBox>(*dialog, D::kIdKapali)->isChecked(), c.kapatChecked) << c.tip;
        EXPECT_FALSE(B(*dialog, D::kIdInase)->isVisible());
        EXPECT_FALSE(B(*dialog, D::kIdOk)->isEnabled()) << "a new document starts without lines";
        EXPECT_EQ(B(*dialog, D::kIdCancel)->text(), QStringLiteral("İptal"));
        EXPECT_EQ(dialog->OzelKod1(), QStringLiteral("OK1"));
        EXPECT_EQ(Text(*dialog, D::kIdParaBirimi), QStringLiteral("TL"));
        EXPECT_EQ(dialog->Root().Islem, QStringLiteral("Satis"));
    }
    auto dialog = Open(0);
    const QStringList kolonlar{QStringLiteral("S. Kodu"), QStringLiteral("Cinsi"), QStringLiteral("Miktarı"),
                               QStringLiteral("Fiatı"), QStringLiteral("Tutarı"), QStringLiteral("Döviz"),
                               QStringLiteral("Birimi")};
    // Column positions matter beyond the titles: other tests read amount, price, total and
    // currency by the indexes 2 to 5.
    for (int i = 0; i < kolonlar.size(); ++i)
        EXPECT_EQ(dialog->Liste()->model()->headerData(i, Qt::Horizontal).toString(), kolonlar.at(i));
    EXPECT_EQ(C<QCheckBox>(*dialog, D::kIdAraIslem)->text(), QStringLiteral("Ara İ."));
    EXPECT_EQ(B(*dialog, D::kIdSiparisler)->text(), QStringLiteral("Siparişler"));
    EXPECT_FALSE(B(*dialog, D::kIdDepo)->isEnabled()) << "the vehicle inventory has no command yet";
}

TEST_F(FaturaDialogTest, EditionGatesTheButtons)
{
    // Has to be lowered before Open, as the buttons are enabled or disabled during set-up. The
    // payment and discount button stays usable at this level.
    ProgramSettings().ModulSeviyesi = 0;
    auto dialog = Open(0);
    EXPECT_FALSE(B(*dialog, D::kIdStokEkle)->isEnabled());
    EXPECT_TRUE(B(*dialog, D::kIdOdemeIskonto)->isEnabled());
    EXPECT_FALSE(B(*dialog, D::kIdSiparisler)->isEnabled());
}

TEST_F(FaturaDialogTest, WithoutSettingsTheSetUpStopsAfterTheCustomersAndCancelStillLeaves)
{
    // With no settings row the customers are still loaded, but number and title stay empty.
    // Leaving must work even from this half-built state, and it still records the visit as
    // cancelled.
    ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
    auto dialog = Open(0);
    EXPECT_EQ(Titles(*dialog), QStringList{QStringLiteral("Ayşe Market")});
    EXPECT_TRUE(Text(*dialog, D::kIdBelgeNo).isEmpty());
    EXPECT_TRUE(dialog->windowTitle().isEmpty());
    B(*dialog, D::kIdCancel)->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(ZiyaretAciklamasi().endsWith(QStringLiteral("İşlem İptal edildi.\r\n")));
}

TEST_F(FaturaDialogTest, CancelWritesOneVisitRowInEveryMode)
{
    for (int mode : {D::Yeni, D::Duzelt, D::Goruntule}) {
        // Emptied for each mode, so the count of one below belongs to this dialog and not to an
        // earlier round.
        ExecLocalSQL(QStringLiteral("Delete From Ziyaret"));
        auto dialog = Open(0, Root(), [mode](D& d) {
            d.SetAcilisModu(mode);
            d.SetBelgeNo(QStringLiteral("5"));
        });
        // Cancelling is an event of its own: it writes a visit row in which the date, the
        // customer's title and the outcome form the text, while the distance is taken from the
        // root record, here 1234.
        dialog->reject();
        EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Ziyaret")), 1) << mode;
        CLocalQuery query = LocalDatabase().ExecQuery(
            QStringLiteral("Select MusteriID, Konu, Sonuc, Tarih, Aciklama, KM From Ziyaret"));
        EXPECT_EQ(query.GetInt(0), 1);
        EXPECT_EQ(query.GetText(1), QStringLiteral("Satış Faturası"));
        EXPECT_EQ(query.GetText(2), QStringLiteral("işlem Yapıldı"));
        EXPECT_EQ(query.GetText(3), QStringLiteral("15-05-2014"));
        EXPECT_EQ(query.GetText(4),
                  QStringLiteral("15-05-2014 Tarihinde\r\nAyşe Market e uğranıldı.\r\nİşlem İptal edildi.\r\n"));
        EXPECT_EQ(query.GetInt(5), 1234);
    }
}

TEST_F(FaturaDialogTest, CustomerListFollowsTheSettingAndTheFlow)
{
    // Customer 777 is in the full list but not on the route, and -5 is in both, with a negative
    // key. These two tell the three customer sources apart.
    ExecLocalSQL(QStringLiteral("Insert Into TumMusteriler (ID, DBIND, Unvani) Values (2, '777', 'Yolda Yok'), "
                                "(3, '-5', 'Yeni Cari')"));
    ExecLocalSQL(QStringLiteral("Insert Into Musteri (ID, DBIND, Unvani) Values (3, '-5', 'Yeni Cari')"));
    {
        // In this mode the combo offers customers of the full list who are not on the route, so
        // "Yeni Cari" is left out although the full list has it.
        auto dialog = Open(0, Root(-1), [](D& d) { d.SetAraIslem(true); });
        EXPECT_EQ(Titles(*dialog), QStringList{QStringLiteral("Yolda Yok")});
        EXPECT_TRUE(C<QComboBox>(*dialog, D::kIdMusteri)->isEnabled());
        EXPECT_EQ(dialog->MusteriDBIND(), QStringLiteral("777"));
    }
    {
        // A sale to a new customer narrows the route to the negative key, which drops 501.
        auto dialog = Open(0, Root(-1), [](D& d) { d.SetYeniMusteriSatisi(true); });
        EXPECT_EQ(Titles(*dialog), QStringList{QStringLiteral("Yeni Cari")});
    }
    {
        // Without either flag the whole route is offered. The first entry is selected at once, so
        // its balance, discount and term are already loaded when the dialog appears.
        auto dialog = Open(0, Root(-1));
        EXPECT_EQ(Titles(*dialog), (QStringList{QStringLiteral("Ayşe Market"), QStringLiteral("Yeni Cari")}));
        EXPECT_EQ(Text(*dialog, D::kIdBakiye), QStringLiteral("  1000.01 B"));
        EXPECT_EQ(dialog->MusteriIskonto(), QStringLiteral("3"));
        EXPECT_EQ(dialog->MusteriOpsiyon(), QStringLiteral("30"));
    }
    {
        auto dialog = Open(0);
        EXPECT_FALSE(C<QComboBox>(*dialog, D::kIdMusteri)->isEnabled()) << "the route's customer is fixed";
        EXPECT_FALSE(B(*dialog, D::kIdMusteriBul)->isEnabled());
        // The root record names the customer by local ID 1, and the dialog resolves it to the key
        // 501.
        EXPECT_EQ(dialog->MusteriDBIND(), QStringLiteral("501"));
    }
}

TEST_F(FaturaDialogTest, CustomerSearchFillsTheComboThatTheSettingLeftEmpty)
{
    // The fourth value, 0, turns off filling the combo. It then starts empty and disabled, and the
    // search dialog is the way to get a customer in.
    SetAyarlar(QStringLiteral("0, 'OK1', 7, 0, 'Unvani'"));
    auto dialog = Open(0, Root(-1));
    EXPECT_TRUE(Titles(*dialog).isEmpty());
    EXPECT_FALSE(C<QComboBox>(*dialog, D::kIdMusteri)->isEnabled());
    sink.dialogScripts.append([](QDialog& shown) {
        auto& bul = static_cast<CMusteriBulDialog&>(shown);
        bul.Control<QLineEdit>(CMusteriBulDialog::kIdUnvan)->setText(QStringLiteral("Ayşe"));
        bul.Listele(CMusteriBulDialog::CArama::Unvan);
        // A row must be selected before accept, since the selection is what the document takes
        // over from the search.
        bul.Liste()->SetRowStates(0, kRowSelected);
        bul.accept();
        return int(QDialog::Accepted);
    });
    B(*dialog, D::kIdMusteriBul)->click();
    EXPECT_EQ(Titles(*dialog), QStringList{QStringLiteral("Ayşe Market")});
    EXPECT_EQ(dialog->MusteriDBIND(), QStringLiteral("501"));
    EXPECT_EQ(Text(*dialog, D::kIdBakiye), QStringLiteral("  1000.01 B"));
}

TEST_F(FaturaDialogTest, TwoCustomersOfOneTitleEachShowTheirOwnBalance)
{
    // Same title, other key. The balance is 10 less the 60 collected, so -50, shown without its
    // sign as "50.00 A"; a positive balance carries a "B" instead.
    ExecLocalSQL(QStringLiteral("Insert Into Musteri (ID, DBIND, Unvani, Bakiye, Tahsilat) Values "
                                "(2, '502', 'Ayşe Market', 10, 60)"));
    auto dialog = Open(0, Root(-1));
    QComboBox* combo = C<QComboBox>(*dialog, D::kIdMusteri);
    ASSERT_EQ(combo->count(), 2);
    const QString ilk = Text(*dialog, D::kIdBakiye);
    combo->setCurrentIndex(1);
    EXPECT_EQ(Text(*dialog, D::kIdBakiye), QStringLiteral("    50.00 A"));
    EXPECT_EQ(dialog->MusteriDBIND(), QStringLiteral("502"));
    // Going back proves that the lookup follows the selected entry's key; a lookup by title would
    // give both entries the same balance.
    combo->setCurrentIndex(0);
    EXPECT_EQ(Text(*dialog, D::kIdBakiye), ilk);
    EXPECT_EQ(dialog->MusteriDBIND(), QStringLiteral("501"));
}

TEST_F(FaturaDialogTest, NumberProposalAndTheOkChecks)
{
    // Numbers 1 to 41 are taken for kind 4, so the next proposal for that kind is 42.
    for (int no = 1; no <= 41; ++no)
        ExecLocalSQL(QStringLiteral("Insert Into Fatura (FaturaNo, FaturaTipi) Values (?, 4)"), {no});
    ExecLocalSQL(QStringLiteral("Insert Into Fatura (FaturaNo, FaturaTipi) Values (7, 0)"));
    auto alis = Open(4);
    EXPECT_EQ(Text(*alis, D::kIdBelgeNo), QStringLiteral("42"));

    int saved = 0;
    // Counts the saves, which shows whether the checks on OK stopped the document before it got
    // that far. Returning true lets the dialog close.
    FaturaDialogHooks().kaydet = [&saved](D&) { ++saved; return true; };
    auto dialog = Open(0);
    dialog->AddSatir(Satir(1, 100));
    C<QLineEdit>(*dialog, D::kIdBelgeNo)->setText(QStringLiteral("7"));
    // Called directly because setText moves no focus. This step looks at whether there is a
    // number, not at whether it is used, so OK stays enabled for 7.
    dialog->OnBelgeNoKillFocus();
    EXPECT_TRUE(B(*dialog, D::kIdOk)->isEnabled());
    // Focus is taken away first, so finding it in the number field afterwards shows that the
    // refusal put it there.
    C<QLineEdit>(*dialog, D::kIdBelgeNo)->clearFocus();
    dialog->accept();
    EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Evrak Nosu zaten kullanılmış\r\nEvrak Nosunu değiştirin\r\n")});
    EXPECT_EQ(QApplication::focusWidget(), C<QLineEdit>(*dialog, D::kIdBelgeNo));
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(dialog->isVisible());

    C<QLineEdit>(*dialog, D::kIdBelgeNo)->setText(QString());
    dialog->OnBelgeNoKillFocus();
    EXPECT_FALSE(B(*dialog, D::kIdOk)->isEnabled()) << "an empty number";

    // Number 8 exists for kind 4 but not for kind 0, and it is accepted: numbers need to be unique
    // within their kind, not across kinds.
    C<QLineEdit>(*dialog, D::kIdBelgeNo)->setText(QStringLiteral("8"));
    sink.messages.clear();
    dialog->accept();
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(FaturaDialogTest, LimitsRefuseTheSaleUnlessClosed)
{
    // A balance of 900 and a sale of 150 come to 1050, above the limit of 1000. The line has no
    // KDV, which keeps the sale at exactly 150.
    ExecLocalSQL(QStringLiteral("Update Musteri Set RiskLimiti = 1000, Bakiye = 900"));
    FaturaDialogHooks().kaydet = [](D&) { return true; };
    auto dialog = Open(0);
    dialog->AddSatir(Satir(1, 150, "TL", 0));
    dialog->ShowToplamlar();
    dialog->accept();
    EXPECT_EQ(sink.Texts(),
              QStringList{QStringLiteral("Müşteri Limiti Aşıldı.\r\nEn Fazla Satış Miktarı 1000.00 Olabilir")});
    EXPECT_TRUE(dialog->isVisible());
    // Ticking the closed box lifts the limit: the same document with the same amounts now goes
    // through.
    C<QCheckBox>(*dialog, D::kIdKapali)->setChecked(true);
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(FaturaDialogTest, OffRouteCustomerIsNotFoundOnlyForTheCheckedKinds)
{
    ExecLocalSQL(QStringLiteral("Insert Into TumMusteriler (ID, DBIND, Unvani) Values (2, '777', 'Yolda Yok')"));
    FaturaDialogHooks().kaydet = [](D&) { return true; };
    // Kinds 0, 3 and 6 look the customer up on the route and refuse 777, who is not there. Kinds 1
    // and 4 skip that lookup and are saved. The messages are cleared each round so that one kind's
    // refusal is not counted for the next.
    for (int tip : {0, 3, 6, 1, 4}) {
        sink.messages.clear();
        auto dialog = Open(tip, Root(-1), [](D& d) { d.SetAraIslem(true); });
        ASSERT_EQ(Titles(*dialog), QStringList{QStringLiteral("Yolda Yok")}) << tip;
        dialog->AddSatir(Satir(1, 10));
        dialog->accept();
        const bool checked = tip == 0 || tip == 3 || tip == 6;
        EXPECT_EQ(sink.Texts(), checked ? QStringList{QStringLiteral("Müşteri bulunamadı...")} : QStringList()) << tip;
        EXPECT_EQ(dialog->result(), checked ? QDialog::Rejected : QDialog::Accepted) << tip;
    }
}

// No save hook is set here. OK must then neither close the dialog nor write an invoice, or the
// entered lines would be lost.
TEST_F(FaturaDialogTest, WithoutItsSaveADocumentWithLinesStaysOpen)
{
    auto dialog = Open(0);
    dialog->AddSatir(Satir(1, 10));
    dialog->accept();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Fatura")), 0);
}

TEST_F(FaturaDialogTest, LinesMergeAndTheTotalsShow)
{
    // The document is in TL with a first rate of 30, which is the one applied to the USD line
    // below.
    auto dialog = Open(0, Root(), [](D& d) { d.SetDoviz(QStringLiteral("TL"), 30, 32); });
    // Seven lines go in and six remain. Amounts 2 and 3 at price 10 merge into 5, while another
    // price, another UrunTipi, a different serial number or another currency each keeps a line
    // apart.
    dialog->AddSatir(Satir(2, 10));
    dialog->AddSatir(Satir(3, 10));
    dialog->AddSatir(Satir(1, 11));
    FaturaSatiri bedava = Satir(1, 10);
    bedava.UrunTipi = 1;
    dialog->AddSatir(bedava);
    FaturaSatiri seri1 = Satir(1, 10);
    seri1.SERINO = QStringLiteral("A1");
    FaturaSatiri seri2 = seri1;
    seri2.SERINO = QStringLiteral("A2");
    dialog->AddSatir(seri1);
    dialog->AddSatir(seri2);
    dialog->AddSatir(Satir(1, 2, "USD"));
    const QList<FaturaSatirKaydi> satirlar = dialog->Satirlar();
    ASSERT_EQ(satirlar.size(), 6);
    EXPECT_DOUBLE_EQ(satirlar.at(0).Miktari, 5);
    EXPECT_DOUBLE_EQ(satirlar.at(0).ToplamAdet, 5);
    // Merging adds the packages too: 1 + 1 gives 2 here, and with one for each of the other five
    // lines the document has 7.
    EXPECT_EQ(satirlar.at(0).KoliAdedi, 2);
    EXPECT_EQ(dialog->Liste()->GetItemText(0, 2), QStringLiteral("     5.000"));
    EXPECT_EQ(dialog->Liste()->GetItemText(0, 4), QStringLiteral("     50.00"));
    // 2 USD at the rate of 30 gives 60 TL. The line keeps its own currency in the list and in its
    // net price, and the converted value is what counts towards the document.
    EXPECT_DOUBLE_EQ(satirlar.at(5).YTLFiati, 60);
    EXPECT_EQ(dialog->Liste()->GetItemText(5, 3), QStringLiteral("    2.0000"));
    EXPECT_EQ(dialog->Liste()->GetItemText(5, 5), QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(dialog->SatirNetFiati(5), 2);
    EXPECT_DOUBLE_EQ(dialog->SatirBelgeFiati(5), 60);
    EXPECT_EQ(dialog->KoliToplami(), 7);
}

TEST_F(FaturaDialogTest, HeaderDiscountShowsInTheFields)
{
    // Two columns and two values are appended together, so the default columns keep their places.
    SetAyarlar(QStringLiteral("0, 'OK1', 7, 1, 'Unvani', 1, 1"), kAyarKolonlari + QStringLiteral(", ISKONTO, OPSIYON"));
    sink.dialogScripts.append([](QDialog& shown) {
        auto& odeme = static_cast<QDialog&>(shown);
        // The script works with real focus, which needs an active window. Typing 25 is taken over
        // when focus leaves the field, so it moves on to another control before accept.
        QApplication::setActiveWindow(&odeme);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&odeme));
        odeme.findChild<QWidget*>(QStringLiteral("10264"))->setFocus();
        auto* tutar = odeme.findChild<QLineEdit*>(QStringLiteral("10264"));
        tutar->selectAll();
        QTest::keyClicks(tutar, QStringLiteral("25"));
        odeme.findChild<QWidget*>(QStringLiteral("10266"))->setFocus();
        odeme.accept();
        return odeme.result();
    });
    auto dialog = Open(0);
    dialog->AddSatir(Satir(1, 200, "TL", 8));
    dialog->ShowToplamlar();
    // The script queued above runs inside this click, so the discount is already in the header
    // when the next line reads it.
    B(*dialog, D::kIdOdemeIskonto)->click();
    EXPECT_DOUBLE_EQ(dialog->Baslik().iskonto1, 25);
    // The discount comes off before KDV: 200 - 25 = 175, 8 % of 175 is 14, and 175 + 14 = 189.
    // Taking KDV first would give 16 instead of 14.
    EXPECT_EQ(Text(*dialog, D::kIdAraToplam), QStringLiteral("    175.00"));
    EXPECT_EQ(Text(*dialog, D::kIdKdv), QStringLiteral("     14.00"));
    EXPECT_EQ(Text(*dialog, D::kIdToplam), QStringLiteral("189.00"));
    EXPECT_EQ(Text(*dialog, D::kIdIskonto), QStringLiteral("     25.00"));
    EXPECT_EQ(C<QLabel>(*dialog, D::kIdTLToplam)->text(), QStringLiteral("    189.00 TL"));
}

TEST_F(FaturaDialogTest, DeletingAsksAndTheLastLineDisablesOk)
{
    auto dialog = Open(0);
    dialog->AddSatir(Satir(1, 10));
    // OK needs both a number and a line. The number was proposed at opening, so running this check
    // again after the line is added enables the button.
    dialog->OnBelgeNoKillFocus();
    ASSERT_TRUE(B(*dialog, D::kIdOk)->isEnabled());
    dialog->Liste()->SetRowStates(0, kRowSelected);
    // One answer is queued, for the first question. The second click finds the queue empty and
    // gets the sink's default answer, which lets the deletion through.
    sink.answers = {CMessageAnswer::Cancel};
    B(*dialog, D::kIdSil)->click();
    EXPECT_EQ(dialog->Liste()->GetItemCount(), 1);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages.at(0).caption, QStringLiteral("Danışma"));
    EXPECT_EQ(sink.messages.at(0).text, QStringLiteral("Dikkat bu satır silinecektir.\r\nEmin misiniz?"));
    B(*dialog, D::kIdSil)->click();
    EXPECT_EQ(dialog->Liste()->GetItemCount(), 0);
    // Removing the last line must disable OK again by itself, without another visit to the number
    // field.
    EXPECT_FALSE(B(*dialog, D::kIdOk)->isEnabled());
    EXPECT_EQ(Text(*dialog, D::kIdToplam), QStringLiteral("0.00"));
}

TEST_F(FaturaDialogTest, SoldSerialOfAStockReceiptIsKept)
{
    // The serial number exists for this stock but is no longer in stock, meaning that goods from
    // this receipt were already sold.
    ExecLocalSQL(QStringLiteral("Insert Into SERINO (SERINO, STOKDBIND, STOKTA) Values ('A1', '900', 0)"));
    auto dialog = Open(6);
    FaturaSatiri satir = Satir(1, 10);
    satir.SERINO = QStringLiteral("A1");
    dialog->AddSatir(satir);
    dialog->Liste()->SetRowStates(0, kRowSelected);
    B(*dialog, D::kIdSil)->click();
    // The last message is checked because the question about deleting may come before the refusal.
    EXPECT_EQ(sink.Texts().last(), QStringLiteral("Satılan Seri Numaralı Ürün Silinemez"));
    EXPECT_EQ(dialog->Liste()->GetItemCount(), 1);
}

TEST_F(FaturaDialogTest, LineChangeRewritesTheRow)
{
    sink.dialogScripts.append([](QDialog& shown) {
        QApplication::setActiveWindow(&shown);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
        auto* miktar = shown.findChild<QLineEdit*>(QStringLiteral("10108"));
        miktar->setFocus();
        miktar->selectAll();
        // Typed over the selected text, so 4 replaces the old amount instead of being added to it.
        // Moving focus to the button then commits the field before accept reads it.
        QTest::keyClicks(miktar, QStringLiteral("4"));
        shown.findChild<QWidget*>(QStringLiteral("1"))->setFocus();
        shown.accept();
        return shown.result();
    });
    // Document and line are both in USD. Totals therefore stay unconverted at 4 × 5 = 20, while
    // YTLFiati is still worked out with the rate: 5 × 30 = 150.
    auto dialog = Open(0, Root(), [](D& d) { d.SetDoviz(QStringLiteral("USD($)"), 30, 32); });
    dialog->AddSatir(Satir(2, 5, "USD", 0));
    dialog->OnSatirDegis(0);
    const FaturaSatirKaydi kayit = dialog->Satirlar().at(0);
    EXPECT_DOUBLE_EQ(kayit.Miktari, 4);
    EXPECT_DOUBLE_EQ(kayit.ToplamAdet, 4);
    EXPECT_DOUBLE_EQ(kayit.YTLFiati, 150);
    EXPECT_EQ(dialog->Liste()->GetItemText(0, 4), QStringLiteral("    20.000"));
    EXPECT_EQ(Text(*dialog, D::kIdAraToplam), QStringLiteral("     20.00"));
}

// "İade" and "Kupon" open the line dialog for their own kinds; what it adds comes in flagged,
// at a negative price, and lowers the subtotal. A coupon never merges into a return of the
// same stock number and price.
TEST_F(FaturaDialogTest, ReturnAndCouponButtonsAddFlaggedNegativeLines)
{
    // Fills the product list of the line dialog. The coupon goes through tables of its own, so a
    // coupon and its unit are added for the same stock key 900.
    ExecLocalSQL(QStringLiteral("Update AYARLAR Set STOKDOLDUR = 1"));
    ExecLocalSQL(QStringLiteral("Insert Into Kuponlar (ID, DBIND, StokKodu, Cinsi, KDV, Birimi, Miktar) "
                                "Values (1, '900', 'S1', 'Çay', 18, 'ADET', 50)"));
    ExecLocalSQL(QStringLiteral("Insert Into KUPONBIRIMLEREX (ID, STOKNO, BIRIMADI, DBIND, KDV, KDVDAHIL, CARPAN, "
                                "SATISFIYATI) Values (1, '900', 'ADET', '71', 8, 0, 1, 10)"));
    QList<int> kinds;
    // One script serves both buttons, so the two lines have the same stock, price and amount and
    // differ in nothing but their flags. It also notes the kind each dialog was opened with.
    const auto addTwoAtTen = [&kinds, this](QDialog& shown) {
        auto& detay = static_cast<CUrunDetayDialog&>(shown);
        kinds << detay.FaturaTipi();
        detay.findChild<QComboBox*>(QString::number(CUrunDetayDialog::kIdCinsi))->setEditText(QStringLiteral("Çay"));
        detay.findChild<QCheckBox*>(QString::number(CUrunDetayDialog::kIdKdvDahil))->setChecked(false);
        // Price and amount are entered as positive numbers; the document turns the price negative
        // when it takes the line over.
        detay.findChild<CSayiEdit*>(QString::number(CUrunDetayDialog::kIdFiyat))->SetValue(10);
        detay.findChild<CSayiEdit*>(QString::number(CUrunDetayDialog::kIdMiktar))->SetValue(2);
        detay.findChild<QPushButton*>(QString::number(CUrunDetayDialog::kIdEkle))->click();
        EXPECT_EQ(detay.Satirlar().Count(), 1) << sink.Texts().join(u'|').toStdString();
        // The sink takes this value as the dialog's result, so the script need not call accept
        // itself. Anything but Accepted would leave the new line out of the document.
        return int(QDialog::Accepted);
    };
    sink.dialogScripts.append(addTwoAtTen);
    sink.dialogScripts.append(addTwoAtTen);
    auto dialog = Open(0);
    dialog->AddSatir(Satir(5, 10, "TL", 8));
    dialog->ShowToplamlar();
    EXPECT_EQ(Text(*dialog, D::kIdAraToplam), QStringLiteral("     50.00"));

    // Both lines take the customer's discount of 3 %: 2 × 10.00 less 3 % is 19.40.
    B(*dialog, D::kIdIade)->click();
    // The return lowers the subtotal from 50.00 to 30.60, and the coupon below takes another 19.40
    // off, leaving 11.20.
    EXPECT_EQ(Text(*dialog, D::kIdAraToplam), QStringLiteral("     30.60"));
    B(*dialog, D::kIdKupon)->click();
    EXPECT_EQ(kinds, (QList<int>{1, 13}));
    EXPECT_EQ(Text(*dialog, D::kIdAraToplam), QStringLiteral("     11.20"));
    const QList<FaturaSatirKaydi> satirlar = dialog->Satirlar();
    // Three lines, not two: equal stock and price are not enough to merge when the flags differ.
    ASSERT_EQ(satirlar.size(), 3);
    EXPECT_EQ(satirlar.at(1).Iade, 1);
    EXPECT_EQ(satirlar.at(1).Kupon, 0);
    EXPECT_DOUBLE_EQ(satirlar.at(1).Fiati, -10);
    EXPECT_EQ(satirlar.at(2).Kupon, 1);
    EXPECT_EQ(satirlar.at(2).Iade, 0);
    EXPECT_DOUBLE_EQ(satirlar.at(2).Fiati, -10);
    EXPECT_TRUE(B(*dialog, D::kIdOk)->isEnabled());
}

TEST_F(FaturaDialogTest, AddHandsTheDocumentsAmountsToTheLineDialog)
{
    // Starts at -1, a value no real amount gives here, so a script that did not run cannot pass
    // for an answer.
    double tally = -1;
    sink.dialogScripts.append([&tally](QDialog& shown) {
        tally = static_cast<CUrunDetayDialog&>(shown).GetBelgeMiktari(QStringLiteral("S1"));
        return int(QDialog::Rejected);
    });
    auto dialog = Open(0);
    // The line dialog has to know what the document already holds, so that it can count these 3
    // along with what is being entered.
    dialog->AddSatir(Satir(3, 10));
    B(*dialog, D::kIdEkle)->click();
    EXPECT_DOUBLE_EQ(tally, 3);
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("10005")});
    EXPECT_EQ(dialog->Liste()->GetItemCount(), 1);
}

TEST_F(FaturaDialogTest, SpecialCodesAreTakenBackOnlyOnOk)
{
    auto dialog = Open(0);
    // Cancelling comes first, while the code still has the value from the settings; the order lets
    // one dialog prove both outcomes.
    sink.dialogScripts.append([](QDialog&) { return int(QDialog::Rejected); });
    B(*dialog, D::kIdOzelKod)->click();
    EXPECT_EQ(dialog->OzelKod1(), QStringLiteral("OK1"));
    sink.dialogScripts.append([](QDialog& shown) {
        // Emptied fields are a valid entry: OK takes them over as empty and does not fall back to
        // the setting's "OK1".
        shown.findChild<QLineEdit*>(QStringLiteral("10186"))->clear();
        shown.findChild<QLineEdit*>(QStringLiteral("10193"))->clear();
        shown.accept();
        return shown.result();
    });
    B(*dialog, D::kIdOzelKod)->click();
    EXPECT_TRUE(dialog->OzelKod1().isEmpty());
    EXPECT_TRUE(dialog->OzelKod2().isEmpty());
}

TEST_F(FaturaDialogTest, SaleToANewCustomerOpensFromTheMenuFlowInTheChosenCurrency)
{
    // With PROGRAMDATA set to 1 the flow asks for the currency before it opens the document, which
    // is what the first script answers.
    SetAyarlar(QStringLiteral("0, 'OK1', 7, 1, 'Unvani', 1"), kAyarKolonlari + QStringLiteral(", PROGRAMDATA"));
    ExecLocalSQL(QStringLiteral("Insert Into Musteri (ID, DBIND, Unvani) Values (3, '-5', 'Yeni Cari')"));
    // Connects the sales dialogs to the menu flow. The steps are global and are cleared in
    // TearDown, so each test that runs a flow has to register them again.
    RegisterSalesMenuCommands();
    sink.dialogScripts.append([](QDialog& shown) {
        shown.findChild<QComboBox*>(QStringLiteral("10173"))->setCurrentIndex(1);
        shown.accept();
        return shown.result();
    });
    QStringList seen;
    // The flow creates and owns this dialog, so what it shows is copied out here, before the
    // reject that ends it.
    sink.dialogScripts.append([&seen](QDialog& shown) {
        auto& fatura = static_cast<D&>(shown);
        seen = QStringList{fatura.windowTitle(), Text(fatura, D::kIdParaBirimi)} + Titles(fatura);
        fatura.reject();
        return fatura.result();
    });
    EXPECT_TRUE(RunYeniCariSatisi());
    EXPECT_EQ(sink.dialogs, (QStringList{QStringLiteral("10043"), QStringLiteral("10004")}));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Satış Faturası"), QStringLiteral("USD($)"),
                                 QStringLiteral("Yeni Cari")}));
    // Cancelling from inside the flow writes the visit once; the flow adds no second row.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Ziyaret")), 1);
}

TEST_F(FaturaDialogTest, ScreenshotWithThreeLines)
{
    auto dialog = Open(0);
    dialog->AddSatir(Satir(2, 9.5, "TL", 18));
    FaturaSatiri seker = Satir(5, 3.25, "TL", 8);
    seker.StokID = 2;
    seker.StokKodu = QStringLiteral("S2");
    seker.Cinsi = QStringLiteral("Şeker");
    dialog->AddSatir(seker);
    FaturaSatiri kahve = Satir(1, 12, "TL", 18);
    kahve.StokID = 3;
    kahve.StokKodu = QStringLiteral("S3");
    kahve.Cinsi = QStringLiteral("Kahve");
    dialog->AddSatir(kahve);
    dialog->ShowToplamlar();
    // Refreshes OK for the picture, as adding lines alone is not relied on to enable it.
    dialog->OnBelgeNoKillFocus();
    EXPECT_EQ(dialog->size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(*dialog, QStringLiteral("fatura")).isEmpty());
}

} // namespace
