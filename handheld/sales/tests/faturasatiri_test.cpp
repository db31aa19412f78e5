/*
 * Pins down the starting values of a line record, the order kept by the line array, and the
 * per-code tally of quantities, whose sign depends on the document type asked for.
 */
#include "handheld/sales/faturasatiri.h"

#include <gtest/gtest.h>

using namespace zd;

TEST(FaturaSatiriTest, NewRecordHasNoStockAndNoAmounts)
{
    // Carpan starts at 0, not 1, so code that builds a line has to set it before working with it.
    const FaturaSatiri satir;
    EXPECT_EQ(satir.StokID, -1);
    EXPECT_TRUE(satir.StokKodu.isEmpty());
    EXPECT_TRUE(satir.SERINO.isEmpty());
    EXPECT_EQ(satir.UrunTipi, 0);
    EXPECT_EQ(satir.Kupon, 0);
    EXPECT_EQ(satir.Iade, 0);
    EXPECT_EQ(satir.Miktari, 0.0);
    EXPECT_EQ(satir.Carpan, 0.0);
    EXPECT_EQ(satir.ToplamAdet, 0.0);
}

TEST(FaturaSatiriTest, LineArrayKeepsOrderUntilDeleteAll)
{
    CUrunSatirDizisi dizi;
    // The code B occurs twice, because the array must neither sort its lines nor merge equal ones.
    for (const char* kod : {"B", "A", "B"}) {
        FaturaSatiri satir;
        satir.StokKodu = QString::fromLatin1(kod);
        dizi.Add(satir);
    }
    ASSERT_EQ(dizi.Count(), 3);
    EXPECT_EQ(dizi.At(0).StokKodu, QStringLiteral("B"));
    EXPECT_EQ(dizi.At(1).StokKodu, QStringLiteral("A"));
    dizi.DeleteAll();
    EXPECT_EQ(dizi.Count(), 0);
}

TEST(BelgeMiktarlariTest, AmountsAddUpPerExactCode)
{
    CBelgeMiktarlari tally;
    tally.AddBelgeMiktari(QStringLiteral("S1"), 12);
    tally.AddBelgeMiktari(QStringLiteral("S1"), 6);
    // Codes that differ only in case are separate entries: ab stays at 1 and AB at 2.
    tally.AddBelgeMiktari(QStringLiteral("ab"), 1);
    tally.AddBelgeMiktari(QStringLiteral("AB"), 2);
    EXPECT_EQ(tally.GetBelgeMiktari(QStringLiteral("S1"), 0), 18.0);
    EXPECT_EQ(tally.GetBelgeMiktari(QStringLiteral("ab"), 0), 1.0);
    EXPECT_EQ(tally.GetBelgeMiktari(QStringLiteral("AB"), 0), 2.0);
}

TEST(BelgeMiktarlariTest, IncomingTypesReadNegatedAndUnknownCodesZero)
{
    CBelgeMiktarlari tally;
    tally.AddBelgeMiktari(QStringLiteral("S1"), 10);
    // The tally stores plain sums and applies the sign on reading: the same 10 reads as -10 for
    // types 1, 4, 6, 7 and 12. An unknown code gives 0 for either sign, since -0.0 equals 0.0.
    for (int tip = 0; tip <= 14; ++tip) {
        SCOPED_TRACE(tip);
        const bool incoming = tip == 1 || tip == 4 || tip == 6 || tip == 7 || tip == 12;
        EXPECT_EQ(tally.GetBelgeMiktari(QStringLiteral("S1"), tip), incoming ? -10.0 : 10.0);
        EXPECT_EQ(tally.GetBelgeMiktari(QStringLiteral("S2"), tip), 0.0);
        EXPECT_EQ(tally.GetBelgeMiktari(QStringLiteral("s1"), tip), 0.0);
    }
}
