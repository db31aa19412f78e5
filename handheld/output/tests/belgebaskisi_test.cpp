#include "handheld/output/belgeyazdirici.h"
#include "handheld/output/tests/belgefixture.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

// Pages of 12 lines by 40 columns, three item rows a page.
class BelgeBaskisiTest : public BelgeFixture {
protected:
    void SetUp() override
    {
        BelgeFixture::SetUp();
        AddMusteri(QStringLiteral("Musteri"), 1, QStringLiteral("Ayse Market"),
                   {{QStringLiteral("Adres"), QStringLiteral("Kayitli Adres 5")}});
        for (int i = 1; i <= 7; ++i)
            AddStok(QStringLiteral("Stok"), i, QStringLiteral("Urun %1").arg(i));
    }

    static QVariantMap Sayfali(int hareketSatir)
    {
        return {{QStringLiteral("FATURASATIR"), QStringLiteral("(12)")},
                {QStringLiteral("GENISLIK"), QStringLiteral("(40)")},
                {QStringLiteral("HAREKETSATIR"), QStringLiteral("(%1)").arg(hareketSatir)},
                {QStringLiteral("FIRMAUNVANI"), QStringLiteral("Sayin(1,1,20)")},
                {QStringLiteral("FATURANO"), QStringLiteral("No:(30,1,6)")},
                {QStringLiteral("SIRANO"), QStringLiteral("(1,3,2)")},
                {QStringLiteral("URUNADI"), QStringLiteral("(4,3,10)")},
                {QStringLiteral("MIKTAR"), QStringLiteral("(16,3,6,2)")},
                {QStringLiteral("TUTARI"), QStringLiteral("(28,3,8,2)")},
                {QStringLiteral("TOPLAM"), QStringLiteral("Nakli Yekun(16,10,8,2)")},
                {QStringLiteral("BOSBIRAK"), 0}};
    }

    QByteArray Print(int faturaId, const QString& adres = QString())
    {
        CYazdirmaIstegi istek;
        istek.faturaId = faturaId;
        istek.tipi = CYazdirmaTipi::Fatura;
        istek.adres = adres;
        return Printed(istek);
    }

    // Item row n of the pages of Sayfali: n units of "Urun n" at 10.00.
    static QByteArray Row(int n)
    {
        return At({{1, QStringLiteral(" %1").arg(n)}, {4, QStringLiteral(" Urun %1").arg(n)},
                   {16, QStringLiteral(" %1").arg(double(n), 6, 'f', 2)},
                   {28, QStringLiteral(" %1").arg(n * 10.0, 8, 'f', 2)}});
    }

};

TEST_F(BelgeBaskisiTest, SevenLinesOnThreeRowsAPageCarryTheirTotalOverThreePages)
{
    SetDizayn(0, Sayfali(3));
    const int fatura = AddFatura(0, 1001, 1, 280, 50.4);
    for (int i = 1; i <= 7; ++i)
        AddSatir(fatura, i, i, 10);
    const QByteArray bytes = Print(fatura);
    ExpectGolden(bytes, QStringLiteral("yedi-satir.prn"));
    // Each page after the start sequence; the second and third open with the carried total.
    EXPECT_EQ(bytes.count(StartSequence()), 4);
    EXPECT_EQ(bytes.count(QByteArray("\x4e\x41\x4b\xdd\x4c")), 2);
}

TEST_F(BelgeBaskisiTest, EmptyLinesBelowEachRowMoveTheRowsAndTheBreak)
{
    QVariantMap dizayn = Sayfali(4);
    dizayn.insert(QStringLiteral("BOSBIRAK"), 1);
    SetDizayn(0, dizayn);
    const int fatura = AddFatura(0, 1001, 1, 30, 5.4);
    for (int i = 1; i <= 3; ++i)
        AddSatir(fatura, i, i, 10);
    const QList<QByteArray> lines = Lines(Print(fatura));
    // Two rows a page at b + 2 and b + 4; the third opens the second page at b + 1.
    ASSERT_EQ(lines.size(), 24);
    EXPECT_EQ(lines[4], Row(1));
    EXPECT_EQ(lines[6], Row(2));
    EXPECT_EQ(lines[9], At({{16, QStringLiteral("Nakli Yekun    30.00")}}));
    EXPECT_EQ(lines[12 + 2], At({{4, QStringLiteral("NAKİL")}, {28, QStringLiteral("   30.00")}}));
    EXPECT_EQ(lines[12 + 3], Row(3));
}

TEST_F(BelgeBaskisiTest, TheCouponLinesFollowTheSaleWithTheirNumbersGoingOn)
{
    SetDizayn(0, Sayfali(5));
    const int fatura = AddFatura(0, 1001, 1, 30, 5.4);
    AddSatir(fatura, 1, 1, 10);
    AddSatir(fatura, 2, 2, 10);
    Insert(QStringLiteral("Kuponlar"), {{QStringLiteral("ID"), 1}, {QStringLiteral("Cinsi"), QStringLiteral("Kupon A")}});
    const int kupon = AddFatura(13, 1002, 1, 2, 0, {{QStringLiteral("ToplamKoli"), fatura}});
    AddSatir(kupon, 1, 1, 2);
    const QList<QByteArray> lines = Lines(Print(fatura));
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[3], Row(1));
    EXPECT_EQ(lines[4], Row(2));
    EXPECT_EQ(lines[5], At({{1, QStringLiteral(" 3")}, {4, QStringLiteral(" Kupon A")}, {16, QStringLiteral("   1.00")},
                            {28, QStringLiteral("     2.00")}}));
}

TEST_F(BelgeBaskisiTest, WithoutPageFieldsThePageIs66By80AndTheStoredAddressStandsIn)
{
    SetDizayn(0, {{QStringLiteral("ADRES"), QStringLiteral("Adres:(1,2,90)")},
                  {QStringLiteral("FIRMAUNVANI"), QStringLiteral("(70,1,40)")},
                  {QStringLiteral("BASLARKENYAZ"), QStringLiteral(" ABC ")},
                  {QStringLiteral("BITERKENYAZ"), QStringLiteral("SON")}});
    const int fatura = AddFatura(0, 1001, 1, 30, 5.4);
    const QList<QByteArray> lines = Lines(Print(fatura));
    // The start sequence and the trimmed start text; the sequence again and the page; the end text.
    ASSERT_EQ(lines.size(), 1 + 66 + 1);
    EXPECT_EQ(lines.first(), StartSequence() + "ABC\r\n");
    // The title is cut at the page's width.
    EXPECT_EQ(lines[1], StartSequence() + At({{70, QStringLiteral(" Ayse Mark")}}));
    EXPECT_EQ(lines[2], At({{1, QStringLiteral("Adres: Kayitli Adres 5")}}));
    for (int i = 3; i <= 66; ++i)
        EXPECT_EQ(lines[i], QByteArray("\r\n")) << i;
    EXPECT_EQ(lines.last(), QByteArray("SON\r\n"));
}

TEST_F(BelgeBaskisiTest, AStartTextBeginningWithAStarIsNotSentAndTheChosenAddressWins)
{
    SetDizayn(0, {{QStringLiteral("ADRES"), QStringLiteral("(1,1,40)")},
                  {QStringLiteral("BASLARKENYAZ"), QStringLiteral("*x")}});
    const int fatura = AddFatura(0, 1001, 1, 30, 5.4);
    const QList<QByteArray> lines = Lines(Print(fatura, QStringLiteral("Teslim Yeri 9")));
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines.first(), StartSequence() + StartSequence() + " Teslim Yeri 9\r\n");
}

TEST_F(BelgeBaskisiTest, AMissingDocumentPrintsNothing)
{
    SetDizayn(0, Sayfali(3));
    CYazdirmaIstegi istek;
    istek.faturaId = 99;
    istek.tipi = CYazdirmaTipi::Fatura;
    istek.port = QStringLiteral("COM4");
    EXPECT_FALSE(yazdirici->Print(istek));
    EXPECT_TRUE(Received().isEmpty());
}

} // namespace
