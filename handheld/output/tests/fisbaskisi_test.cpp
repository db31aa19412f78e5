/*
 * Compares the complete bytes of a printed receipt with text written out in the tests. SetUp
 * stores one customer and one sale, PrintFis sends that sale through the fixture's Printed, and
 * the tests differ in whether VAT is shown apart and whether a printer is set. Both layouts must
 * end at the same grand total and the same balances, because they show one sale in two ways.
 */
#include "handheld/core/settings.h"
#include "handheld/output/belgeyazdirici.h"
#include "handheld/output/tests/belgefixture.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

// A customer of 50 characters owing 150.00 to the salesman (a credit balance) and a sale of
// three lines: 2.5 at 10.00 with 18 % VAT, one of quantity 0 and one with a long unit.
class FisBaskisiTest : public BelgeFixture {
protected:
    void SetUp() override
    {
        BelgeFixture::SetUp();
        AddMusteri(QStringLiteral("Musteri"), 1, QString(50, QLatin1Char('U')), {{QStringLiteral("Bakiye"), -150}});
        AddStok(QStringLiteral("Stok"), 1, QStringLiteral("Urun 1"));
        AddStok(QStringLiteral("Stok"), 2, QStringLiteral("Urun 2"));
        AddStok(QStringLiteral("Stok"), 3, QStringLiteral("Urun 3"));
        // The net sum 26 is 2.5 x 10 + 0 + 1 and the VAT 4.5 is 18 % of 25, so the sale comes to
        // 30.50.
        m_fatura = AddFatura(0, 1001, 1, 26, 4.5);
        AddSatir(m_fatura, 1, 2.5, 10);
        AddSatir(m_fatura, 2, 0, 7.5, {{QStringLiteral("SatirNet"), 0}});
        AddSatir(m_fatura, 3, 1, 1, {{QStringLiteral("KDV"), 0}, {QStringLiteral("Birimi"), QStringLiteral("ABCDEFGHIJKLMNO")}});
        // Coupon lines are no part of the receipt.
        Insert(QStringLiteral("Kuponlar"), {{QStringLiteral("ID"), 1}, {QStringLiteral("Cinsi"), QStringLiteral("Kupon")}});
        // The second invoice is tied to the sale through ToplamKoli; if its line were picked up, a
        // fourth item would appear in the expected text.
        AddSatir(AddFatura(13, 1002, 1, 0, 0, {{QStringLiteral("ToplamKoli"), m_fatura}}), 1, 1, 0);
    }

    QByteArray PrintFis(bool kdvYaz)
    {
        CYazdirmaIstegi istek;
        istek.faturaId = m_fatura;
        istek.tipi = CYazdirmaTipi::Fis;
        istek.kdvYaz = kdvYaz;
        return Printed(istek);
    }

    // Set by SetUp to the ID of the stored sale; PrintFis needs it, so -1 never reaches a request
    // once SetUp has run.
    int m_fatura = -1;
};

// The name of 50 characters is cut to 37 on the receipt.
const QByteArray kBaslik = "\n" + QByteArray(37, 'U') + "\nTarih  :15.05.2014 09:05:00\n\n";
// E: the balance before the sale of 30.50, S the balance now.
const QByteArray kBakiyeler = "\r\n   Eski Bakiye:  180.50 A\r\n    Fat. Tutar:   30.50\r\n    Son Bakiye:  150.00 A\r\n";

TEST_F(FisBaskisiTest, WithoutTheVatShownApartPricesCarryTheirVat)
{
    // The first line shows 10.00 x 1.18 = 11.80 and 2.5 x 11.80 = 29.50. The line of quantity 0
    // keeps its plain price of 7.50, and the unit of 15 letters is cut to 12. The total is 29.50 +
    // 0.00 + 1.00 = 30.50, with no VAT line.
    EXPECT_EQ(PrintFis(false), StartSequence() + kBaslik +
                                   "Urun 1\r\n 2.500 ADET  11.80  29.50\n"
                                   "Urun 2\r\n 0.000 ADET   7.50   0.00\n"
                                   "Urun 3\r\n 1.000 ABCDEFGHIJKL  1.00   1.00\n"
                                   "\n---------------\r\n     Toplam :    30.50\r\n      Iskonto:     0.00\r\n"
                                   " Genel Toplam:    30.50\r\n" + kBakiyeler);
}

TEST_F(FisBaskisiTest, WithTheVatShownApartEveryLineCarriesItsRate)
{
    // Prices stay net here and the rate stands between price and amount. The lines add up to
    // 26.00, and the 4.50 of VAT is added below to reach the same 30.50.
    EXPECT_EQ(PrintFis(true), StartSequence() + kBaslik +
                                  "Urun 1\r\n 2.500 ADET  10.00 18  25.00\n"
                                  "Urun 2\r\n 0.000 ADET   7.50 18   0.00\n"
                                  "Urun 3\r\n 1.000 ABCDEFGHIJKL  1.00  0   1.00\n"
                                  "\n" + QByteArray(17, ' ') + "    ---------------\r\n"
                                  "        Toplam:    26.00\r\n       Iskonto:     0.00\r\n    Ara Toplam:    26.00\r\n"
                                  "           KDV:     4.50\r\n  Genel Toplam:    30.50\r\n" + kBakiyeler);
}

TEST_F(FisBaskisiTest, WithoutAPrinterNothingIsWritten)
{
    // This printer type stands for no printer, so the same request that prints above must leave
    // the output empty.
    ProgramSettings().YaziciTipi = 1;
    EXPECT_TRUE(PrintFis(false).isEmpty());
}

} // namespace
