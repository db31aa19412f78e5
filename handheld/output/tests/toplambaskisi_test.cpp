/*
 * Prints invoices through a small layout and compares the lines sent, to check how the totals,
 * balances, VAT bases and promissory note fields are worked out and formatted. A case sets the
 * layout with SetToplamDizayni, stores the customer's figures and the document, then calls
 * PrintPage, which returns the page split into lines. As each field has its own line number, line
 * n of the layout is index n - 1 of the result. The stored balance is set by hand with SetBakiye,
 * so a case decides what the document is taken to have moved.
 */
#include "handheld/output/belgeyazdirici.h"
#include "handheld/output/tests/belgefixture.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

// Invoices printed on a page of 12 lines by 60 columns: every total at a line of its own.
class ToplamBaskisiTest : public BelgeFixture {
protected:
    void SetUp() override
    {
        BelgeFixture::SetUp();
        // The customer goes into both lists with the same data, so the results don't depend on
        // which list the print reads.
        for (const QString& tablo : {QStringLiteral("Musteri"), QStringLiteral("TumMusteriler")}) {
            AddMusteri(tablo, 1, QStringLiteral("Ayse Market"),
                       {{QStringLiteral("Adres"), QStringLiteral("Kayitli Adres 5")},
                        {QStringLiteral("VergiDairesi"), QStringLiteral("Merkez")},
                        {QStringLiteral("VergiNosu"), QStringLiteral("1234567890")}});
        }
    }

    // There is no Where clause: every customer in both lists gets these figures. The current
    // balance is bakiye + satis - tahsilat.
    static void SetBakiye(double bakiye, double satis, double tahsilat)
    {
        for (const QString& tablo : {QStringLiteral("Musteri"), QStringLiteral("TumMusteriler")})
            ExecLocalSQL(QStringLiteral("Update %1 Set Bakiye = ?, Satis = ?, Tahsilat = ?").arg(tablo),
                         {bakiye, satis, tahsilat});
    }

    // The layout: the page and the fields, each "caption(1,line,c,d)".
    static void SetToplamDizayni(const QList<std::pair<const char*, QString>>& fields)
    {
        // The page size is given in brackets like the numbers of a field. The 12 lines are what
        // PrintPage counts.
        QVariantMap dizayn{{QStringLiteral("FATURASATIR"), QStringLiteral("(12)")},
                           {QStringLiteral("GENISLIK"), QStringLiteral("(60)")}};
        for (const auto& [column, entry] : fields)
            dizayn.insert(QLatin1String(column), entry);
        SetDizayn(0, dizayn);
    }

    // The page as sent, without the start sequences.
    QList<QByteArray> PrintPage(int faturaId, bool bakiyeYaz = true, std::optional<CSenetBilgisi> senet = {})
    {
        CYazdirmaIstegi istek;
        istek.faturaId = faturaId;
        istek.tipi = CYazdirmaTipi::Fatura;
        istek.bakiyeYaz = bakiyeYaz;
        istek.senet = senet;
        QByteArray bytes = Printed(istek);
        bytes.replace(StartSequence(), QByteArray());
        const QList<QByteArray> lines = Lines(bytes);
        // ASSERT can't be used in a function that returns a value. Callers that index the lines
        // assert the count again; the others use value(), which gives an empty array when the line
        // isn't there.
        EXPECT_EQ(lines.size(), 12);
        return lines;
    }

};

TEST_F(ToplamBaskisiTest, TheBalancesArePlacedOnlyWhenAskedFor)
{
    // The order matters: entry i is printed on line i + 1, and the first five are the ones that
    // bakiyeYaz switches on.
    const QList<std::pair<const char*, QString>> balances = {
        {"ESKIBAKIYE", QStringLiteral("Eski(1,1,8,2)")},   {"GENELTOPLAM2", QStringLiteral("Genel(1,2,8,2)")},
        {"SONBAKIYE", QStringLiteral("Son(1,3,8,2)")},     {"NETBAKIYE", QStringLiteral("Net(1,4,8,2)")},
        {"TAHSILAT", QStringLiteral("Tahsilat(1,5,8,2)")}, {"KDVDAHILTOPLAM", QStringLiteral("Toplam(1,6,8,2)")}};
    SetToplamDizayni(balances);
    SetBakiye(100, 118, 30);
    // This is the last collection. Its 30 equals the stored Tahsilat, so the two cancel out in the
    // old balance.
    Insert(QStringLiteral("Tahsilat"), {{QStringLiteral("MusteriID"), 1}, {QStringLiteral("Tutari"), 30}});
    const int fatura = AddFatura(0, 1001, 1, 100, 18);
    for (const bool bakiyeYaz : {false, true}) {
        const QList<QByteArray> lines = PrintPage(fatura, bakiyeYaz);
        ASSERT_EQ(lines.size(), 12);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(lines[i] != "\r\n", bakiyeYaz) << balances[i].first << " " << bakiyeYaz;
        // A number follows its caption after one space, right-aligned in the field's third value
        // with the fourth as decimals: 118 in (8,2) is "  118.00". The amount is 100 net + 18 VAT.
        EXPECT_EQ(lines[5], QByteArray("Toplam   118.00\r\n"));
        if (bakiyeYaz) {
            // (100 + 118) - 118 - (30 - 30): the balance before the document and the last collection.
            EXPECT_EQ(lines[0], QByteArray("Eski   100.00 B\r\n"));
            // 100 + 118 - 30 = 188.
            EXPECT_EQ(lines[2], QByteArray("Son   188.00 B\r\n"));
            EXPECT_EQ(lines[4], QByteArray("Tahsilat    30.00\r\n"));
        }
    }
}

TEST_F(ToplamBaskisiTest, ACreditOrZeroBalanceShowsItsAmountWithA)
{
    SetToplamDizayni({{"SONBAKIYE", QStringLiteral("Son Bakiye(1,1,8,2)")}});
    const int fatura = AddFatura(0, 1001, 1, 100, 18);
    // The sign is turned into a letter: above zero gives B, zero and below give A, and the amount
    // itself is printed without a minus.
    const struct {
        double bakiye;
        const char* line;
    } cases[] = {{-150, "Son Bakiye   150.00 A\r\n"}, {0, "Son Bakiye     0.00 A\r\n"}, {25, "Son Bakiye    25.00 B\r\n"}};
    for (const auto& c : cases) {
        // With Satis and Tahsilat at 0 the printed balance is c.bakiye alone; the invoice's own
        // 118 isn't added to it.
        SetBakiye(c.bakiye, 0, 0);
        EXPECT_EQ(PrintPage(fatura).value(0), QByteArray(c.line)) << c.bakiye;
    }
}

TEST_F(ToplamBaskisiTest, AForeignCurrencyDocumentConvertsItsTotalsButNotItsOwnAmount)
{
    SetToplamDizayni({{"TOPLAMKDV", QStringLiteral("KDV(1,1,8,2)")},
                      {"DOVIZTUTARI", QStringLiteral("Doviz(1,2,8,2)")},
                      {"ISLEMDOVIZI", QStringLiteral("Birim(1,3,10)")},
                      {"ISLEMKURU", QStringLiteral("Kur(1,4,6,2)")}});
    // At rate 35 the VAT of 18 prints as 630, while DOVIZTUTARI keeps the 100 in the document's
    // own currency.
    const int fatura = AddFatura(0, 1001, 1, 100, 18,
                                 {{QStringLiteral("IslemDovizi"), QStringLiteral("EURO(€)")},
                                  {QStringLiteral("IslemKuru"), 35}});
    const QList<QByteArray> lines = PrintPage(fatura);
    EXPECT_EQ(lines.value(0), QByteArray("KDV   630.00\r\n"));
    EXPECT_EQ(lines.value(1), QByteArray("Doviz   100.00\r\n"));
    // The euro sign is the single byte 80 hex in code page 1254.
    EXPECT_EQ(lines.value(2), QByteArray("Birim EURO(\x80)\r\n"));
    EXPECT_EQ(lines.value(3), QByteArray("Kur  35.00\r\n"));
}

TEST_F(ToplamBaskisiTest, EachVatRateKeepsItsOwnColumn)
{
    // The letters go by rank of the rate, lowest first, not by a fixed rate or the order of the
    // lines: with 1, 8 and 18 % in use, A is 1 and C is 18. The star in B's caption keeps its
    // field off the page, and C doesn't move up to fill the gap.
    SetToplamDizayni({{"KDVMATRAHA", QStringLiteral("A(1,1,40,2)")},
                      {"KDVMATRAHB", QStringLiteral("*B(1,2,40,2)")},
                      {"KDVMATRAHC", QStringLiteral("C(1,3,40,2)")}});
    const int fatura = AddFatura(0, 1001, 1, 350, 22);
    AddSatir(fatura, 1, 1, 50, {{QStringLiteral("KDV"), 18}});
    AddSatir(fatura, 1, 1, 100, {{QStringLiteral("KDV"), 1}});
    AddSatir(fatura, 1, 2, 100, {{QStringLiteral("KDV"), 8}});
    const QList<QByteArray> lines = PrintPage(fatura);
    EXPECT_EQ(lines.value(0), QByteArray("A     100.00 (% 1):       1.00\r\n"));
    EXPECT_EQ(lines.value(1), QByteArray("\r\n"));
    // The base is followed by its rate and the VAT worked out from it: 18 % of 50 is 9.
    EXPECT_EQ(lines.value(2), QByteArray("C      50.00 (%18):       9.00\r\n"));
}

TEST_F(ToplamBaskisiTest, ACouponTakesItsShareOffEveryVatBase)
{
    SetToplamDizayni({{"KDVMATRAHA", QStringLiteral("A(1,1,40,2)")}, {"KDVMATRAHB", QStringLiteral("B(1,2,40,2)")}});
    // A coupon of 10 on a net of 100 takes 10 / 100 off each base: 60 becomes 54 with VAT of 4.32,
    // and 40 becomes 36 with 6.48. With a net of 0 there is nothing to divide by, so 60 and 40
    // stay whole.
    const struct {
        double tutari;
        const char* a;
        const char* b;
    } cases[] = {
        // A coupon of 10 % of the net: 90 % of each rate's lines.
        {100, "A      54.00 (% 8):       4.32\r\n", "B      36.00 (%18):       6.48\r\n"},
        // A net of 0 gives the coupon no share: the lines' nets.
        {0, "A      60.00 (% 8):       4.80\r\n", "B      40.00 (%18):       7.20\r\n"},
    };
    for (const auto& c : cases) {
        // A new invoice in each pass, so that a coupon from the pass before doesn't count again.
        const int fatura = AddFatura(0, 1001, 1, c.tutari, 0);
        AddSatir(fatura, 1, 1, 60, {{QStringLiteral("KDV"), 8}});
        AddSatir(fatura, 1, 1, 40, {{QStringLiteral("KDV"), 18}});
        // Type 13 is the coupon; its ToplamKoli holds the ID of the invoice it belongs to, not a
        // quantity.
        AddFatura(13, 1002, 1, 10, 0, {{QStringLiteral("ToplamKoli"), fatura}});
        const QList<QByteArray> lines = PrintPage(fatura);
        EXPECT_EQ(lines.value(0), QByteArray(c.a)) << c.tutari;
        EXPECT_EQ(lines.value(1), QByteArray(c.b)) << c.tutari;
    }
}

TEST_F(ToplamBaskisiTest, ThePromissoryNoteCarriesTheAmountInFiguresAndWords)
{
    SetToplamDizayni({{"SENETYTL", QStringLiteral("TL(1,1,6,0)")},
                      {"SENETYKR", QStringLiteral("KR(1,2,2,0)")},
                      {"SENETYTLYAZIILE", QStringLiteral("(1,3,30,0)")},
                      {"SENETYKRYAZIILE", QStringLiteral("(1,4,20,0)")},
                      {"SENETVADE", QStringLiteral("Vade(1,5,10,0)")},
                      {"SENETKESIDETARIHI", QStringLiteral("Tarih(1,6,10,0)")},
                      {"SENETBORCLU", QStringLiteral("Borclu(1,7,20,0)")},
                      {"SENETADRES", QStringLiteral("Adres(1,8,20,0)")},
                      {"SENETMAHKEME", QStringLiteral("Istanbul Mahkemeleri(1,9,5,0)")}});
    const int fatura = AddFatura(0, 1001, 1, 1046.24, 188.32);
    // The note is for the whole invoice, 1046.24 + 188.32 = 1234.56, and is split into 1234 and 56
    // for both figures and words.
    const QList<QByteArray> lines = PrintPage(fatura, true, CSenetBilgisi{1234.56, QStringLiteral("15-06-2014")});
    EXPECT_EQ(lines.value(0), QByteArray("TL 1234\r\n"));
    EXPECT_EQ(lines.value(1), QByteArray("KR 56\r\n"));
    EXPECT_EQ(lines.value(2), QByteArray(" BINIKIYUZOTUZDORT\r\n"));
    EXPECT_EQ(lines.value(3), QByteArray(" ELLIALTI\r\n"));
    EXPECT_EQ(lines.value(4), QByteArray("Vade 15-06-2014\r\n"));
    EXPECT_EQ(lines.value(5), QByteArray("Tarih 15.05.2014\r\n"));
    EXPECT_EQ(lines.value(6), QByteArray("Borclu Ayse Market\r\n"));
    EXPECT_EQ(lines.value(7), QByteArray("Adres Kayitli Adres 5\r\n"));
    // The width of 5 doesn't cut the text, as this field prints its caption and no value.
    EXPECT_EQ(lines.value(8), QByteArray("Istanbul Mahkemeleri\r\n"));
}

TEST_F(ToplamBaskisiTest, TheOldBalanceTakesBackWhatTheDocumentMoved)
{
    SetToplamDizayni({{"ESKIBAKIYE", QStringLiteral("Eski(1,1,8,2)")}});
    // The current balance is 100 + 50 = 150, and each case below starts from it: a sale gives 150
    // - 50, an order 150, a return 150 + 50.
    SetBakiye(100, 50, 0);
    const struct {
        int faturaTipi;
        const char* line;
    } cases[] = {
        {0, "Eski   100.00 B\r\n"}, // a sale took 50 off
        {8, "Eski   150.00 B\r\n"}, // an order moved nothing
        {1, "Eski   200.00 B\r\n"}, // a return added 50
    };
    for (const auto& c : cases) {
        // Earlier documents stay in the table, but only the printed one is taken back out of the
        // balance.
        const int fatura = AddFatura(c.faturaTipi, 1001, 1, 50, 0);
        EXPECT_EQ(PrintPage(fatura).value(0), QByteArray(c.line)) << c.faturaTipi;
    }
}

} // namespace
