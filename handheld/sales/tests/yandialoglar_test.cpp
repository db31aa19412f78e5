/*
 * The tests cover the price change, payment discount, risk and currency dialogs, and the menu step
 * that opens the last of these. Values go in through members or a record pointer before the dialog
 * is shown, and come back when it is accepted. What may be edited depends on the AYARLAR row,
 * which tests replace or delete first. Many fields recalculate or reformat when they lose the
 * focus, so the usual order is to type, move the focus and then read.
 */
#include "salesfixture.h"

#include "handheld/core/menuflows.h"
#include "handheld/core/renklietiket.h"
#include "handheld/core/sayiedit.h"
#include "handheld/core/settings.h"
#include "handheld/sales/belgeozellikleri.h"
#include "handheld/sales/faturafiatdegisdialog.h"
#include "handheld/sales/faturatoplamlari.h"
#include "handheld/sales/odemeiskontodialog.h"
#include "handheld/sales/riskdialog.h"
#include "handheld/sales/salesmenucommands.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

using namespace zd;

namespace {

class YanDialogTest : public SalesFixture {
protected:
    // The menu steps are global and one test registers them, so they are cleared here to keep them
    // out of later tests.
    void TearDown() override
    {
        MenuFlowSteps() = {};
        SalesFixture::TearDown();
    }

    // Replaces the whole settings row, so columns that are not named fall back to their defaults.
    // Both texts go into the statement as they are and must list columns and values in the same
    // order.
    static void SetAyarlarRow(const QString& columns, const QString& values)
    {
        ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
        ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (%1) Values (%2)").arg(columns, values));
    }
    // Waits until the window is active, because focus changes reach the fields only then, and the
    // recalculation depends on them.
    static void Show(QDialog& dialog)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    // Controls carry their numeric id as object name. An id the dialog does not have gives a null
    // pointer.
    static CSayiEdit* Sayi(const QDialog& dialog, int id)
    {
        return dialog.findChild<CSayiEdit*>(QString::number(id));
    }
    // Types the text over the field's content, leaving the focus in it.
    static void Type(const QDialog& dialog, int id, const QString& text)
    {
        CSayiEdit* field = Sayi(dialog, id);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Mostly used to leave the field typed in before, which makes that field take over its value.
    static void Focus(const QDialog& dialog, int id) { dialog.findChild<QWidget*>(QString::number(id))->setFocus(); }
    // Reads the text property by name, so it works for labels as well as edit fields. A combo box
    // has no such property; its currentText is read instead.
    static QString Text(const QDialog& dialog, int id)
    {
        return dialog.findChild<QWidget*>(QString::number(id))->property("text").toString();
    }
};

using F = CFaturaFiatDegisDialog;
using O = COdemeIskontoDialog;

// Amount = quantity x price is kept in both directions: a changed quantity gives a new amount, and
// a typed amount gives a new price.
TEST_F(YanDialogTest, PriceChangeKeepsAmountAndPriceInStep)
{
    SetAyarlarRow(QStringLiteral("FIATDEGIS, ISKONTO"), QStringLiteral("1, 1"));
    FaturaSatirKaydi kayit;
    kayit.StokKodu = QStringLiteral("S1");
    kayit.Cinsi = QStringLiteral("Çay");
    kayit.Miktari = 3;
    kayit.Fiati = 2.5;
    kayit.Iskonto2 = 5;
    F dialog;
    // The dialog keeps the pointer and writes to the record on accept, so the record has to
    // outlive it.
    dialog.SetSatir(&kayit);
    Show(dialog);
    // 3 x 2.5 = 7.50 on opening. Typing 9 as the amount then gives a price of 9 / 3 = 3.0000.
    EXPECT_EQ(Text(dialog, F::kIdTutar), QStringLiteral("7.50"));
    EXPECT_EQ(Text(dialog, F::kIdStokKodu), QStringLiteral("S1"));
    Type(dialog, F::kIdTutar, QStringLiteral("9"));
    Focus(dialog, F::kIdMiktar);
    EXPECT_EQ(Text(dialog, F::kIdFiyat), QStringLiteral("3.0000"));
    // Without a quantity the typed amount leaves the price.
    Type(dialog, F::kIdMiktar, QStringLiteral("0"));
    Focus(dialog, F::kIdTutar);
    EXPECT_EQ(Text(dialog, F::kIdTutar), QStringLiteral("0.00"));
    // With quantity 0 there is nothing to divide 12 by, so the price stays at 3.0000.
    Type(dialog, F::kIdTutar, QStringLiteral("12"));
    Focus(dialog, F::kIdIskonto1);
    EXPECT_EQ(Text(dialog, F::kIdFiyat), QStringLiteral("3.0000"));
    Type(dialog, F::kIdMiktar, QStringLiteral("2"));
    Focus(dialog, F::kIdIskonto1);
    // The record takes the quantity of 2 and the price of 3 that came from the typed amount; the
    // untouched second discount keeps its 5.
    dialog.accept();
    EXPECT_DOUBLE_EQ(kayit.Miktari, 2);
    EXPECT_DOUBLE_EQ(kayit.Fiati, 3);
    EXPECT_DOUBLE_EQ(kayit.Iskonto2, 5);
}

// With both settings at 0, price, amount and discounts are locked, but the quantity stays open and
// still updates the amount: 4 x 2.5 = 10.00.
TEST_F(YanDialogTest, PriceChangeFollowsTheSettings)
{
    SetAyarlarRow(QStringLiteral("FIATDEGIS, ISKONTO"), QStringLiteral("0, 0"));
    FaturaSatirKaydi kayit;
    kayit.Miktari = 3;
    kayit.Fiati = 2.5;
    F dialog;
    dialog.SetSatir(&kayit);
    Show(dialog);
    EXPECT_FALSE(Sayi(dialog, F::kIdFiyat)->isEnabled());
    EXPECT_FALSE(Sayi(dialog, F::kIdTutar)->isEnabled());
    EXPECT_FALSE(Sayi(dialog, F::kIdIskonto1 + 3)->isEnabled());
    EXPECT_TRUE(Sayi(dialog, F::kIdMiktar)->isEnabled());
    Type(dialog, F::kIdMiktar, QStringLiteral("4"));
    // Any other widget would do, as the focus only has to leave the quantity.
    dialog.findChild<QWidget*>(QStringLiteral("1"))->setFocus();
    EXPECT_EQ(Text(dialog, F::kIdTutar), QStringLiteral("10.00"));

    ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
    // This dialog also opens without a record, since SetSatir is not called.
    F bos;
    Show(bos);
    EXPECT_TRUE(Sayi(bos, F::kIdFiyat)->isEnabled()) << "without a settings row nothing is disabled";
}

// Opens up discounts, payment days and currency, with rates of 30 and 32 that apply unless a test
// sets its own.
class OdemeTest : public YanDialogTest {
protected:
    void SetUp() override
    {
        YanDialogTest::SetUp();
        SetAyarlarRow(QStringLiteral("ISKONTO, OPSIYON, PROGRAMDATA, DOLARKURU, EUROKURU"),
                      QStringLiteral("1, 1, 1, 30, 32"));
    }
};

// The second discount works on what the first one leaves. 100 of 1000 are 10 percent, and 5
// percent of the remaining 900 are 45.
TEST_F(OdemeTest, PercentagesFollowTheAmountsAndBack)
{
    O dialog;
    dialog.m_bazTutar = 1000;
    Show(dialog);
    Type(dialog, O::kIdIskonto1, QStringLiteral("100"));
    EXPECT_EQ(Text(dialog, O::kIdYuzde1), QStringLiteral("10.00")) << "while typing";
    Type(dialog, O::kIdYuzde2, QStringLiteral("5"));
    EXPECT_EQ(Text(dialog, O::kIdIskonto2), QStringLiteral("45.00"));

    O buyuk;
    buyuk.m_bazTutar = 10000;
    Show(buyuk);
    Type(buyuk, O::kIdIskonto1, QStringLiteral("1500"));
    Focus(buyuk, O::kIdIskonto2);
    // The amount is regrouped with a comma on leaving the field and has to be read back as 1500,
    // not 1, for the percentage to be 15.
    EXPECT_EQ(Text(buyuk, O::kIdIskonto1), QStringLiteral("1,500.00"));
    EXPECT_EQ(Text(buyuk, O::kIdYuzde1), QStringLiteral("15.00"));
    // Passing through the percent field without typing must not change either value.
    Focus(buyuk, O::kIdYuzde1);
    Focus(buyuk, O::kIdOpsiyon);
    EXPECT_EQ(Text(buyuk, O::kIdYuzde1), QStringLiteral("15.00"));
    EXPECT_EQ(Text(buyuk, O::kIdIskonto1), QStringLiteral("1,500.00"));
}

TEST_F(OdemeTest, OpeningShowsTheMembersAndOkReturnsThem)
{
    // Members set before Show win over the settings row: the euro rate shown is 33.5 and not 32.
    O dialog;
    dialog.m_doviz = QStringLiteral("EURO(€)");
    dialog.m_bazTutar = 200;
    dialog.m_iskonto1 = 50;
    dialog.m_iskonto2 = 150; // all that the first left: percent 2 is 100
    dialog.m_opsiyonGun = 30;
    dialog.m_dolarKuru = 31;
    dialog.m_euroKuru = 33.5;
    Show(dialog);
    EXPECT_EQ(Text(dialog, O::kIdOpsiyon), QStringLiteral("30.00"));
    // 50 of 200 are 25 percent.
    EXPECT_EQ(Text(dialog, O::kIdYuzde1), QStringLiteral("25.00"));
    EXPECT_EQ(Text(dialog, O::kIdYuzde2), QStringLiteral("100.00"));
    EXPECT_EQ(Text(dialog, O::kIdEuro), QStringLiteral("33.5000"));
    EXPECT_EQ(dialog.findChild<QComboBox*>(QString::number(O::kIdParaBirimi))->currentText(),
              QStringLiteral("EURO(€)"));
    // Days are shown with decimals but returned whole, so 30.75 comes back as 30.
    Type(dialog, O::kIdOpsiyon, QStringLiteral("30.75"));
    Focus(dialog, O::kIdDolar);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_opsiyonGun, 30);
    EXPECT_EQ(dialog.m_doviz, QStringLiteral("EURO(€)"));
    EXPECT_DOUBLE_EQ(dialog.m_euroKuru, 33.5);
    EXPECT_DOUBLE_EQ(dialog.m_iskonto2, 150);
}

// The first discount leaves 100 - 100 = 0 as the base of the second. The percentage is then set to
// 0 instead of dividing by it, both on opening and while typing.
TEST_F(OdemeTest, PercentTwoIsZeroWhenTheFirstTakesTheWholeBase)
{
    O dialog;
    dialog.m_bazTutar = 100;
    dialog.m_iskonto1 = 100;
    dialog.m_iskonto2 = 10;
    Show(dialog);
    EXPECT_EQ(Text(dialog, O::kIdYuzde2), QStringLiteral("0.00"));
    Type(dialog, O::kIdIskonto2, QStringLiteral("20"));
    EXPECT_EQ(Text(dialog, O::kIdYuzde2), QStringLiteral("0.00"));
}

// A currency that is not in the list selects nothing, and OK then returns an empty text instead of
// the old GBP.
TEST_F(OdemeTest, UnknownCurrencyLeavesNoEntryAndAZeroRateIsRefused)
{
    O dialog;
    dialog.m_doviz = QStringLiteral("GBP");
    Show(dialog);
    EXPECT_EQ(dialog.findChild<QComboBox*>(QString::number(O::kIdParaBirimi))->currentIndex(), -1);
    Type(dialog, O::kIdDolar, QStringLiteral("0"));
    Focus(dialog, O::kIdEuro);
    // The refused OK leaves the dialog open with its input, so the rate can be corrected and the
    // same dialog accepted.
    dialog.accept();
    EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Kur 0 olamaz...")});
    EXPECT_TRUE(dialog.isVisible());
    Type(dialog, O::kIdDolar, QStringLiteral("30"));
    Focus(dialog, O::kIdEuro);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.m_doviz.isEmpty());
}

TEST_F(OdemeTest, WithoutTheCurrencyFeatureTheCurrencyIsLocked)
{
    SetAyarlarRow(QStringLiteral("ISKONTO, OPSIYON, PROGRAMDATA"), QStringLiteral("0, 0, 0"));
    O dialog;
    Show(dialog);
    for (int id : {O::kIdParaBirimi, O::kIdDolar, O::kIdEuro, O::kIdIskonto1, O::kIdYuzde2, O::kIdOpsiyon})
        EXPECT_FALSE(dialog.findChild<QWidget*>(QString::number(id))->isEnabled()) << id;
    // The settings row gives no rate here, so 1 is shown, a value that OK would not refuse as
    // zero.
    EXPECT_EQ(Text(dialog, O::kIdDolar), QStringLiteral("1.0000"));
}

TEST_F(OdemeTest, Screenshot)
{
    O dialog;
    dialog.m_bazTutar = 1000;
    dialog.m_iskonto1 = 100;
    // 45 is 5 percent of the 900 left after the first discount, so the picture shows round
    // percentages.
    dialog.m_iskonto2 = 45;
    dialog.m_opsiyonGun = 30;
    Show(dialog);
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("odeme-iskonto")).isEmpty());
}

// An unknown customer puts the not-found text in all six fields. For a known one, the limits are
// added to the open papers that belong to that customer.
TEST_F(YanDialogTest, RiskOfAnUnknownAndAKnownCustomer)
{
    {
        CRiskDialog dialog;
        dialog.m_musteriDBIND = QStringLiteral("-1");
        Show(dialog);
        for (int id : {CRiskDialog::kIdMusteri, CRiskDialog::kIdKrediLimiti, CRiskDialog::kIdAcikHesap,
                       CRiskDialog::kIdCekRiski, CRiskDialog::kIdSenetRiski, CRiskDialog::kIdKullanilabilir})
            EXPECT_EQ(Text(dialog, id), QStringLiteral("Bulunamadı...")) << id;
    }
    ExecLocalSQL(QStringLiteral("Update TumMusteriler Set KrediLimiti = 500, RiskLimiti = 250, CekLimiti = 100, "
                                "SenetLimiti = 10, Satis = 20, Tahsilat = 5"));
    // A cheque on the route (Musteri ID 1), a bond off it (TumMusteriler ID 1), and one of another customer.
    ExecLocalSQL(QStringLiteral("Insert Into Tahsilat (ID, MusteriID, AraIslem) Values (1, 1, 0), (2, 1, 1), (3, 9, 0)"));
    ExecLocalSQL(QStringLiteral("Insert Into Cek (TahsilatID, Tutari) Values (1, 40), (3, 1000)"));
    ExecLocalSQL(QStringLiteral("Insert Into Senet (TahsilatID, Tutari) Values (2, 7)"));
    CRiskDialog dialog;
    dialog.m_musteriDBIND = QStringLiteral("501");
    Show(dialog);
    EXPECT_EQ(Text(dialog, CRiskDialog::kIdMusteri), QStringLiteral("M1, Ayşe Market"));
    // 500 + 250 = 750. Amounts are padded on the left to ten characters, so the spaces are part of
    // the expected text.
    EXPECT_EQ(Text(dialog, CRiskDialog::kIdKrediLimiti), QStringLiteral("    750.00"));
    EXPECT_EQ(Text(dialog, CRiskDialog::kIdAcikHesap), QStringLiteral("   1015.01"));
    // The limit of 100 plus the cheque of 40; the 1000 belong to customer 9 and stay out. The
    // bonds work alike: 10 + 7 = 17.
    EXPECT_EQ(Text(dialog, CRiskDialog::kIdCekRiski), QStringLiteral("    140.00"));
    EXPECT_EQ(Text(dialog, CRiskDialog::kIdSenetRiski), QStringLiteral("     17.00"));
    EXPECT_EQ(Text(dialog, CRiskDialog::kIdKullanilabilir), QStringLiteral("1000000000000.00"));
    auto* kullanilabilir = dialog.findChild<CRenkliEtiket*>(QString::number(CRiskDialog::kIdKullanilabilir));
    EXPECT_EQ(kullanilabilir->TextColor(), QColor(0, 0, 255));
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("risk")).isEmpty());
}

// Runs the step three times on one variable: with the currency feature off, with a choice made,
// and cancelled.
TEST_F(YanDialogTest, CurrencyStepOfTheMenu)
{
    RegisterSalesMenuCommands();
    EXPECT_TRUE(MenuFlowSteps().belgeGirisi);
    SetAyarlarRow(QStringLiteral("PROGRAMDATA"), QStringLiteral("0"));
    CBelgeDoviz doviz;
    doviz.doviz = QStringLiteral("USD($)");
    // With the feature off the step succeeds without asking, and it puts USD back to TL.
    EXPECT_TRUE(SelectBelgeDoviz(doviz));
    EXPECT_TRUE(sink.dialogs.isEmpty()) << "the currency flag is off";
    EXPECT_EQ(doviz.doviz, QStringLiteral("TL"));

    SetAyarlarRow(QStringLiteral("PROGRAMDATA, DOLARKURU, EUROKURU"), QStringLiteral("1, 30.5, 32.25"));
    QStringList shown;
    // The texts are copied while the script runs, because the dialog can no longer be read once
    // the step has returned.
    sink.dialogScripts.append([&shown](QDialog& dialog) {
        shown = {Text(dialog, CBelgeOzellikleri::kIdDolar), Text(dialog, CBelgeOzellikleri::kIdEuro),
                 dialog.findChild<QComboBox*>(QString::number(CBelgeOzellikleri::kIdParaBirimi))->currentText()};
        // Index 2 is the euro entry, as the check after the step shows.
        dialog.findChild<QComboBox*>(QString::number(CBelgeOzellikleri::kIdParaBirimi))->setCurrentIndex(2);
        dialog.accept();
        // Returns the dialog's own result and not a fixed Accepted, so a refused OK would not pass
        // for a choice.
        return dialog.result();
    });
    EXPECT_TRUE(SelectBelgeDoviz(doviz));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("30.5000"), QStringLiteral("32.2500"), QStringLiteral("TL")}));
    EXPECT_EQ(doviz.doviz, QStringLiteral("EURO(€)"));
    EXPECT_DOUBLE_EQ(doviz.euroKuru, 32.25);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From AYARLAR Where DOLARKURU = 30.5")), 1);

    // False tells the menu to stop before a document is opened.
    sink.dialogScripts.append([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(SelectBelgeDoviz(doviz)) << "Cancel opens nothing";
}

// A missing settings row gives rates of 1, so the dialog can be accepted unchanged. A typed 0 is
// refused with the same message as in the payment dialog, and the window stays open.
TEST_F(YanDialogTest, CurrencyDialogRefusesAZeroRateAndShowsOnesWithoutSettings)
{
    ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
    CBelgeOzellikleri dialog;
    Show(dialog);
    EXPECT_EQ(Text(dialog, CBelgeOzellikleri::kIdDolar), QStringLiteral("1.0000"));
    EXPECT_EQ(Text(dialog, CBelgeOzellikleri::kIdEuro), QStringLiteral("1.0000"));
    Type(dialog, CBelgeOzellikleri::kIdEuro, QStringLiteral("0"));
    Focus(dialog, CBelgeOzellikleri::kIdDolar);
    dialog.accept();
    EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Kur 0 olamaz...")});
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
