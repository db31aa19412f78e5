/*
 * Checks the arithmetic behind a document's totals without a database: exchange rates, chained
 * discounts, merging of lines, VAT, payment days and the total text. Satir builds an entered line
 * and Kayit converts it with a rate into the stored form that the calculations take.
 */
#include "belgesatiri.h"

#include "handheld/sales/faturatoplamlari.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>

using namespace zd;

namespace {

FaturaSatiri Satir(int stokId, double miktar, double fiat, double kdv = 18, const char* paraBirimi = "TL")
{
    return BelgeSatiri(stokId, miktar, fiat, kdv, paraBirimi);
}

// The rate defaults to 1, which suits lira lines; a foreign line must be given its own, or its
// lira price would equal its foreign one.
FaturaSatirKaydi Kayit(const FaturaSatiri& satir, double kur = 1.0)
{
    return FaturaSatirKaydi::FromSatir(satir, kur);
}

TEST(FaturaToplamlari, RatesAreChosenByTheLinesFirstLetterAndTheDocumentsWholeCode)
{
    // 30 is the dollar rate and 32 the euro rate. A line finds its rate by the first letter, so
    // USD gives 30, whereas a document with the plain code USD gets 1: it needs the full USD($) or
    // the sign alone.
    const CBelgeKurlari kurlar{QStringLiteral("TL"), 30.0, 32.0};
    EXPECT_EQ(SatirKuru(QStringLiteral("USD"), kurlar), 30.0);
    EXPECT_EQ(SatirKuru(QStringLiteral("$"), kurlar), 30.0);
    EXPECT_EQ(SatirKuru(QStringLiteral("EUR"), kurlar), 32.0);
    EXPECT_EQ(SatirKuru(QStringLiteral("€"), kurlar), 32.0);
    EXPECT_EQ(SatirKuru(QStringLiteral("TL"), kurlar), 1.0);
    EXPECT_EQ(SatirKuru(QString(), kurlar), 1.0);
    struct Case {
        const char* doviz;
        double kur;
    } cases[] = {{"USD($)", 30}, {"$", 30}, {"EURO(€)", 32}, {"€", 32}, {"USD", 1}, {"EUR", 1}, {"TL", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(BelgeKuru({QString::fromUtf8(c.doviz), 30.0, 32.0}), c.kur) << c.doviz;
}

TEST(FaturaToplamlari, DiscountsAreChainedAndAUsDollarLineKeepsItsPriceWithALiraPrice)
{
    // Each discount works on what the one before left: 10 % of 100 is 10, then 10 % of 90 is 9.
    // The sum is 19, not 20.
    const std::array<double, 4> tutarlar = SatirIskontolari(100, {10, 10, 0, 0});
    EXPECT_DOUBLE_EQ(tutarlar[0], 10);
    EXPECT_DOUBLE_EQ(tutarlar[1], 9);
    EXPECT_DOUBLE_EQ(IskontoToplami(tutarlar), 19);

    const FaturaSatirKaydi kayit = Kayit(Satir(1, 2, 5, 18, "USD"), 30.0);
    EXPECT_DOUBLE_EQ(kayit.Fiati, 5);
    EXPECT_DOUBLE_EQ(kayit.YTLFiati, 150);
    EXPECT_EQ(kayit.ParaBirimi, QStringLiteral("USD"));
    // A lira document keeps the lira price; a dollar document divides it back.
    EXPECT_DOUBLE_EQ(SatirBelgeFiati(kayit, {QStringLiteral("TL"), 30, 32}), 150);
    EXPECT_DOUBLE_EQ(SatirBelgeFiati(kayit, {QStringLiteral("USD($)"), 30, 32}), 5);
}

TEST(FaturaToplamlari, NetPriceIsUnroundedAndTheDocumentPriceRoundsEachDiscount)
{
    FaturaSatiri satir = Satir(1, 1, 0.33333);
    satir.Iskonto1 = 10;
    satir.Iskonto2 = 10;
    const FaturaSatirKaydi kayit = Kayit(satir);
    EXPECT_DOUBLE_EQ(SatirNetFiati(kayit), 0.33333 * 0.9 * 0.9);
    // 0.33333 less 0.0333 (rounded), then less 0.0300 (rounded).
    EXPECT_NEAR(SatirBelgeFiati(kayit, {}), 0.33333 - 0.0333 - 0.03, 1e-12);
}

TEST(FaturaToplamlari, LinesMergeOnlyWhenEveryKeyFieldIsEqual)
{
    // Each case changes one field of a copy of this line. Quantity may differ, since merging is
    // about what is sold and on which terms; a different price, unit, discount, serial or goods
    // type keeps the lines apart.
    const FaturaSatiri esas = Satir(1, 2, 9.5);
    struct Case {
        const char* name;
        std::function<void(FaturaSatiri&)> change;
        bool birlesir;
    } cases[] = {
        {"same", [](FaturaSatiri&) {}, true},
        {"other quantity", [](FaturaSatiri& s) { s.Miktari = 7; }, true},
        {"other price", [](FaturaSatiri& s) { s.Fiati = 9.51; }, false},
        {"other stock", [](FaturaSatiri& s) { s.StokID = 2; }, false},
        {"other unit", [](FaturaSatiri& s) { s.Birimi = QStringLiteral("KOLI"); }, false},
        {"other discount", [](FaturaSatiri& s) { s.Iskonto3 = 1; }, false},
        {"other serial", [](FaturaSatiri& s) { s.SERINO = QStringLiteral("SN2"); }, false},
        {"free goods", [](FaturaSatiri& s) { s.UrunTipi = 1; }, false},
    };
    for (const Case& c : cases) {
        FaturaSatiri satir = esas;
        c.change(satir);
        EXPECT_EQ(SatirBirlesir(Kayit(esas), satir), c.birlesir) << c.name;
    }
}

TEST(FaturaToplamlari, HeaderDiscountIsTakenOffTheVatShare)
{
    CBelgeBasligi baslik;
    // The discount is an amount: 200 - 25 = 175, where 25 % would give 150. The VAT of 16 falls by
    // the same share, 25 / 200, to 14.
    baslik.iskonto1 = 25;
    const CBelgeToplamlari toplam = RecalcToplamlar({Kayit(Satir(1, 1, 200, 8))}, baslik);
    EXPECT_DOUBLE_EQ(toplam.araToplam, 175);
    EXPECT_DOUBLE_EQ(toplam.kdv, 14);
    EXPECT_EQ(ToplamText(toplam.araToplam, toplam.kdv), QStringLiteral("189.00"));

    CBelgeBasligi onluk;
    // With a subtotal of 100 an amount and a percentage coincide, so this case checks the VAT
    // share only: 18 x 0.9 = 16.2.
    onluk.iskonto1 = 10;
    const CBelgeToplamlari yuz = RecalcToplamlar({Kayit(Satir(1, 1, 100, 18))}, onluk);
    EXPECT_DOUBLE_EQ(yuz.araToplam, 90);
    EXPECT_DOUBLE_EQ(yuz.kdv, 16.2);
}

TEST(FaturaToplamlari, CouponRowsCountForVatButNotForTheSubtotal)
{
    FaturaSatiri kupon = Satir(2, 1, 50, 10);
    kupon.Kupon = 1;
    const CBelgeToplamlari toplam = RecalcToplamlar({Kayit(Satir(1, 1, 100, 10)), Kayit(kupon)}, {});
    // The coupon's 50 is left out of the subtotal, but its 10 % still adds 5 to the VAT of 10.
    EXPECT_DOUBLE_EQ(toplam.araToplam, 100);
    EXPECT_DOUBLE_EQ(toplam.kdv, 15);
}

TEST(FaturaToplamlari, SubtotalOfZeroWithAHeaderDiscountStaysFinite)
{
    CBelgeBasligi baslik;
    baslik.iskonto1 = 5;
    baslik.baslikOpsiyonGun = 14;
    // The discount's share is a division by the subtotal, which is 0 both for an empty list and
    // for a line priced at 0. The share must not turn into infinity or NaN; the discount itself
    // still leaves -5.
    for (const QList<FaturaSatirKaydi>& satirlar : {QList<FaturaSatirKaydi>{}, {Kayit(Satir(1, 1, 0, 18))}}) {
        const CBelgeToplamlari toplam = RecalcToplamlar(satirlar, baslik);
        EXPECT_TRUE(std::isfinite(toplam.araToplam));
        EXPECT_TRUE(std::isfinite(toplam.kdv));
        EXPECT_DOUBLE_EQ(toplam.araToplam, -5);
        EXPECT_DOUBLE_EQ(toplam.kdv, 0);
        EXPECT_EQ(ToplamText(toplam.araToplam, toplam.kdv), QStringLiteral("-5.00"));
    }
    // The weighted average divides by the total as well; with a total of 0 only the header's 14
    // days remain.
    EXPECT_EQ(HesaplaOpsiyonGun({Kayit(Satir(1, 1, 100))}, 14, 0.0), 14);
}

TEST(FaturaToplamlari, PaymentDaysAreWeightedAndZeroDaysCountAsOne)
{
    FaturaSatiri otuz = Satir(1, 1, 100);
    otuz.OpsiyonGun = 30;
    const FaturaSatiri sifir = Satir(2, 1, 100);
    // (100 x 30 + 100 x 1) / 200 = 15.5, cut to 15, plus the header's 2.
    EXPECT_EQ(HesaplaOpsiyonGun({Kayit(otuz), Kayit(sifir)}, 2, 200), 17);
    EXPECT_EQ(HesaplaOpsiyonGun({Kayit(sifir)}, 0, 100), 1);
    CBelgeBasligi baslik;
    baslik.baslikOpsiyonGun = 2;
    // The full calculation passes on the header's days and its own subtotal of 200, so it has to
    // agree with the direct call above.
    EXPECT_EQ(RecalcToplamlar({Kayit(otuz), Kayit(sifir)}, baslik).opsiyonGun, 17);
}

TEST(FaturaToplamlari, TotalAddsTheTwoRoundedTexts)
{
    // Each part is rounded to two places before adding: 10.00 + 0.00, although the plain sum
    // 10.008 would round to 10.01.
    EXPECT_EQ(ToplamText(10.004, 0.004), QStringLiteral("10.00"));
    EXPECT_EQ(ToplamText(10.006, 1.006), QStringLiteral("11.02")); // not 11.01 of the sum
}

} // namespace
