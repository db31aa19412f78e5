/*
 * Checks the tests a document passes before it is saved: its number and the customer's limit. The
 * fixture writes the headers and balances straight into the tables, then calls the functions and
 * compares the number or the message they return, where an empty text means no objection.
 */
#include "salesfixture.h"

#include "handheld/sales/faturakontrolleri.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

class FaturaKontrolTest : public SalesFixture {
protected:
    static void AddFatura(int faturaNo, int faturaTipi)
    {
        ExecLocalSQL(QStringLiteral("Insert Into Fatura (FaturaNo, FaturaTipi, AraIslem) Values (?, ?, 0)"),
                     {faturaNo, faturaTipi});
    }
    // Has no Where, so it sets every customer on the route. Sales and collections go to zero,
    // which leaves Bakiye as the whole debt.
    static void SetMusteri(double riskLimiti, double bakiye)
    {
        ExecLocalSQL(QStringLiteral("Update Musteri Set RiskLimiti = ?, Bakiye = ?, Satis = 0, Tahsilat = 0"),
                     {riskLimiti, bakiye});
    }
    static CLimitBilgisi Bilgi(double toplam, const char* dbind = "501")
    {
        CLimitBilgisi bilgi;
        bilgi.musteriDBIND = QString::fromLatin1(dbind);
        bilgi.unvan = QStringLiteral("Ayşe Market");
        bilgi.toplam = toplam;
        return bilgi;
    }
};

TEST_F(FaturaKontrolTest, ProposalIsAboveTheHighestNumberOfTheKindAndNeverBelowTheFirst)
{
    // Forty-one documents show that the highest number is found by value: compared as text, 9
    // would come after 41.
    for (int no = 1; no <= 41; ++no)
        AddFatura(no, 4);
    AddFatura(120, 0);
    EXPECT_EQ(ProposeFaturaNo(4, 0), 42);
    // The highest number of type 0 is 120, so the first number from the settings, 500, wins. Once
    // 800 is used, the result is 801.
    EXPECT_EQ(ProposeFaturaNo(0, 500), 500);
    AddFatura(800, 0);
    EXPECT_EQ(ProposeFaturaNo(0, 500), 801);
    // A kind without documents, and orders, which start at 1 whatever the setting.
    EXPECT_EQ(ProposeFaturaNo(6, 0), 0);
    EXPECT_EQ(ProposeFaturaNo(6, 7), 7);
    EXPECT_EQ(ProposeFaturaNo(8, 500), 1);
    AddFatura(3, 9);
    // Type 9 ignores the 500 as well and only continues after its highest number, 3.
    EXPECT_EQ(ProposeFaturaNo(9, 500), 4);
}

TEST_F(FaturaKontrolTest, UsedNumberIsRefusedWithinItsKindOnly)
{
    AddFatura(42, 4);
    const QString kullanilmis = QStringLiteral("Evrak Nosu zaten kullanılmış\r\nEvrak Nosunu değiştirin\r\n");
    EXPECT_EQ(CheckFaturaNo(QStringLiteral("42"), 4, false), kullanilmis);
    EXPECT_EQ(CheckFaturaNo(QStringLiteral("42"), 0, false), QString());
    EXPECT_EQ(CheckFaturaNo(QStringLiteral("43"), 4, false), QString());
    EXPECT_EQ(CheckFaturaNo(QStringLiteral("42"), 4, true), QString()); // its own number while edited
    EXPECT_EQ(CheckFaturaNo(QString(), 4, false), QStringLiteral("Evrak Nosu boş olamaz"));
    // A blank number is refused even while editing, although the check for a used number is
    // skipped then.
    EXPECT_EQ(CheckFaturaNo(QStringLiteral(" "), 4, true), QStringLiteral("Evrak Nosu boş olamaz"));
}

TEST_F(FaturaKontrolTest, RiskLimitRefusesUnlessTheDocumentIsClosed)
{
    SetMusteri(1000, 900);
    // 900 owed plus 150 is 1050, above the limit of 1000. The message names the limit itself, not
    // the 100 still free; a document of exactly 100 reaches the limit and passes.
    EXPECT_EQ(CheckLimitler(Bilgi(150)),
              QStringLiteral("Müşteri Limiti Aşıldı.\r\nEn Fazla Satış Miktarı 1000.00 Olabilir"));
    EXPECT_EQ(CheckLimitler(Bilgi(100)), QString());
    CLimitBilgisi kapali = Bilgi(150);
    kapali.kapali = true;
    EXPECT_EQ(CheckLimitler(kapali), QString());
    SetMusteri(0, 900); // no limit
    EXPECT_EQ(CheckLimitler(Bilgi(1e9)), QString());
}

TEST_F(FaturaKontrolTest, CustomerOutsideTheRouteIsNotFound)
{
    // The customer is added to TumMusteriler only. The limit is looked up in Musteri, so this one
    // is not found, unless the document is closed and no lookup is needed.
    ExecLocalSQL(QStringLiteral("Insert Into TumMusteriler (ID, DBIND, Unvani) Values (2, '777', 'Yolda Yok')"));
    CLimitBilgisi bilgi = Bilgi(10, "777");
    bilgi.unvan = QStringLiteral("Yolda Yok");
    EXPECT_EQ(CheckLimitler(bilgi), QStringLiteral("Müşteri bulunamadı..."));
    bilgi.kapali = true;
    EXPECT_EQ(CheckLimitler(bilgi), QString());
    for (int tip : {0, 3, 6})
        EXPECT_TRUE(HasLimitKontrolu(tip)) << tip;
    for (int tip : {1, 2, 4, 5, 7, 8, 9, 12, 13})
        EXPECT_FALSE(HasLimitKontrolu(tip)) << tip;
}

TEST_F(FaturaKontrolTest, TwoCustomersOfOneTitleKeepTheirOwnLimits)
{
    ExecLocalSQL(QStringLiteral("Insert Into Musteri (ID, DBIND, Unvani, RiskLimiti, Bakiye) Values "
                                "(2, '502', 'Ayşe Market', 100, 90)"));
    // The order matters: this clears the limits of both customers, and the update after it gives
    // 502 its own again. With 90 owed, 50 more exceeds 100, while 501 has no limit. A lookup by
    // title could not tell them apart.
    SetMusteri(0, 0);
    ExecLocalSQL(QStringLiteral("Update Musteri Set RiskLimiti = 100, Bakiye = 90 Where DBIND = '502'"));
    EXPECT_EQ(CheckLimitler(Bilgi(50, "501")), QString());
    EXPECT_NE(CheckLimitler(Bilgi(50, "502")), QString());
}

} // namespace
