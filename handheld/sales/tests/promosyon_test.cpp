/*
 * Checks which free product a sold amount earns. Each test adds PROMOSYON rows and asks
 * FindPromosyon for a stock code and amount; the answer is empty or holds the free product's code
 * and quantity. Amount and period select the candidate row first, and only then are its field
 * condition and extra product looked at.
 */
#include "urundetayfixture.h"

#include "handheld/sales/promosyon.h"

using namespace zd;

namespace {

class PromosyonTest : public UrunDetayFixture {
protected:
    void SetUp() override
    {
        // The base fixture must be ready before stock is added. C1 and C2 differ only in letter
        // case, to show that conditions are case-sensitive, and 900 is the number by which
        // EXTRAURUN refers to HED.
        UrunDetayFixture::SetUp();
        AddStok("C1", QStringLiteral("CAY 500 GR"), 100, 100);
        AddStok("C2", QStringLiteral("Cay 500 gr"), 101, 100);
        AddStok("HED", QStringLiteral("Bardak"), 900, 100);
    }
    // Dates are stored as text, with or without a time of day. Field names, operators and values
    // go through UTF-8 because they contain Turkish letters.
    static void AddPromosyon(const char* baslama, const char* bitis, const char* alan, const char* op,
                             const char* deger, double miktar, const char* extra = "900", double adet = 1)
    {
        ExecLocalSQL(QStringLiteral("Insert Into PROMOSYON (BASLAMA, BITIS, FIELDNAME, OP, VALUE, MIKTAR, EXTRAURUN, "
                                    "EXTRAURUNADET) Values (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {QString::fromLatin1(baslama), QString::fromLatin1(bitis), QString::fromUtf8(alan),
                      QString::fromUtf8(op), QString::fromUtf8(deger), miktar, QString::fromLatin1(extra), adet});
    }
    static std::optional<CPromosyonSatiri> Find(const char* kod, double miktar)
    {
        return FindPromosyon(QString::fromLatin1(kod), miktar);
    }
};

TEST_F(PromosyonTest, FreeUnitsPerStepWhenTheConditionHolds)
{
    // One free unit for every full 10: 25 holds two full steps, so 2 are given and the remaining 5
    // earn nothing.
    AddPromosyon("2014-05-01", "2014-06-01", "Cinsi", "İçerir", "CAY", 10, "900", 1);
    std::optional<CPromosyonSatiri> p = Find("C1", 25);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->stokKodu, QStringLiteral("HED"));
    EXPECT_DOUBLE_EQ(p->miktar, 2);
    EXPECT_FALSE(Find("C2", 25));
    EXPECT_FALSE(Find("C1", 9));
    EXPECT_FALSE(Find("C1", -25)); // a sales return's amount
    // The amount is compared with two decimals but divided as it is: no whole unit, none.
    p = Find("C1", 9.996);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->miktar, 0);
}

// Every row gives 2 per step of 5, so an amount of 10 earns 2 x 2 = 4. The cases place the clock
// on 15 May 2014, no later than 10:00:00. A date without a time means midnight, so such an end
// date already excludes its own day. An unknown field fails even with the "Boş" operator.
TEST_F(PromosyonTest, PeriodFieldAndExtraProductDecide)
{
    const struct {
        const char* name;
        const char* baslama;
        const char* bitis;
        const char* alan;
        const char* op;
        const char* deger;
        const char* extra;
        bool gives;
    } cases[] = {
        {"running", "2014-05-15", "2014-05-16", "Stok Kodu", "Eşittir", "C1", "900", true},
        {"starts at midnight of its day", "2014-05-15", "2014-05-15 23:00:00", "Cinsi", "Dolu", "", "900", true},
        {"ends at the start of its day", "2014-05-01", "2014-05-15", "Cinsi", "Dolu", "", "900", false},
        {"ends later that day", "2014-05-01", "2014-05-15 10:00:00", "Cinsi", "Dolu", "", "900", true},
        {"not started", "2014-05-15 10:00:01", "2014-06-01", "Cinsi", "Dolu", "", "900", false},
        {"special code", "2014-05-01", "2014-06-01", "Özel Kod 2", "Eşittir", "BC1", "900", true},
        {"unknown field", "2014-05-01", "2014-06-01", "Barkod", "Boş", "", "900", false},
        {"unknown extra product", "2014-05-01", "2014-06-01", "Cinsi", "Dolu", "", "999", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExecLocalSQL(QStringLiteral("Delete From PROMOSYON"));
        AddPromosyon(c.baslama, c.bitis, c.alan, c.op, c.deger, 5, c.extra, 2);
        const std::optional<CPromosyonSatiri> p = Find("C1", 10);
        ASSERT_EQ(p.has_value(), c.gives);
        if (p)
            EXPECT_DOUBLE_EQ(p->miktar, 4);
    }
}

TEST_F(PromosyonTest, OnlyTheFirstQualifyingRowIsLookedAt)
{
    AddPromosyon("2014-05-01", "2014-06-01", "Cinsi", "Eşittir", "Başka", 5);
    AddPromosyon("2014-05-01", "2014-06-01", "Cinsi", "Dolu", "", 5);
    // The first row qualifies by period and amount, so the search stops there although its
    // condition fails; the second row would have matched. Row order therefore decides the outcome.
    EXPECT_FALSE(Find("C1", 10));
    // A row the amount does not reach is no candidate.
    ExecLocalSQL(QStringLiteral("Update PROMOSYON Set MIKTAR = 50 Where ID = 1"));
    // With 50 required, an amount of 10 drops row 1 from the candidates and the second row becomes
    // the first.
    EXPECT_TRUE(Find("C1", 10));
}

} // namespace
