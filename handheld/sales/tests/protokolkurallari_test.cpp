/*
 * Checks the rules that turn protocol headers, customer conditions and stock rows into a price.
 * The first tests take the building blocks alone: text and number comparison, date splitting and
 * the period check. The rest follow the real path, where the customer's headers are collected,
 * passed on to select stock rows, and FindProtokolFiyat prices the chosen row for the requested
 * unit. Flags that mean "every customer" or "every stock" skip some checks, and several tests
 * exist to pin down which.
 */
#include "salesfixture.h"

#include "handheld/sales/protokolkurallari.h"

using namespace zd;

namespace {

// The condition's value is passed before the field's, and the operator reads from the field:
// "Büyüktür" with condition B and field C holds because C is greater than B. An empty text is
// contained in everything, "Boş" and "Dolu" ignore the condition's value, and an operator not
// spelled exactly as listed never holds.
TEST(ProtokolKosuluTest, TextConditionsCompareCodeUnitsCaseSensitively)
{
    const struct {
        const char* op;
        const char* kosul;
        const char* alan;
        bool holds;
    } cases[] = {
        {"Büyüktür", "B", "C", true},   {"Büyüktür", "B", "B", false},  {"Büyüktür", "b", "B", false},
        {"Küçüktür", "b", "B", true},   {"Küçüktür", "Ç", "D", true}, // code units: D before Ç
        {"Eşittir", "Ab", "Ab", true},  {"Eşittir", "Ab", "AB", false}, {"İçerir", "AB", "XABY", true},
        {"İçerir", "AB", "xaby", false}, {"İçerir", "", "xaby", true},  {"Farklıdır", "a", "A", true},
        {"Farklıdır", "a", "a", false}, {"Boş", "x", "", true},         {"Boş", "", "x", false},
        {"Dolu", "", "x", true},        {"Dolu", "x", "", false},       {"=", "a", "a", false},
        {"eşittir", "a", "a", false},   {"", "a", "a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.kosul + " " + c.alan);
        EXPECT_EQ(CheckMetinKosulu(QString::fromUtf8(c.kosul), QString::fromUtf8(c.alan), QString::fromUtf8(c.op)),
                  c.holds);
    }
}

// For numbers "Boş" means zero and "Dolu" means not zero, whatever the condition's value. "İçerir"
// has no numeric meaning and fails even for equal numbers.
TEST(ProtokolKosuluTest, NumberConditions)
{
    const struct {
        const char* op;
        double kosul;
        double alan;
        bool holds;
    } cases[] = {
        {"Büyüktür", 1000, 1000.01, true}, {"Büyüktür", 1000, 1000, false}, {"Küçüktür", 0, -1, true},
        {"Eşittir", 2.5, 2.5, true},       {"Farklıdır", 2.5, 2.5, false},  {"Boş", 7, 0, true},
        {"Boş", 0, 7, false},              {"Dolu", 0, 7, true},            {"İçerir", 1, 1, false},
        {"=", 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        EXPECT_EQ(CheckSayiKosulu(c.kosul, c.alan, QString::fromUtf8(c.op)), c.holds);
    }
}

TEST(ProtokolTarihTest, SplitTarihReadsFixedPositions)
{
    int gun = -1, ay = -1, yil = -1;
    // Day, month and year come from characters 1-2, 4-5 and 7-10; what stands between them is not
    // checked, so mixed separators work.
    SplitTarih(QStringLiteral("07/11-2015"), gun, ay, yil);
    EXPECT_EQ(gun, 7);
    EXPECT_EQ(ay, 11);
    EXPECT_EQ(yil, 2015);
    // The variables still hold 7, 11 and 2015 here, so the call has to overwrite them with zeros
    // rather than leave them.
    SplitTarih(QString(), gun, ay, yil);
    EXPECT_EQ(gun + ay + yil, 0);
}

class ProtokolTest : public SalesFixture {
protected:
    // Stock 900 in unit ADET for customer 501 is the fixture's ordinary case; tests vary only the
    // document type and the customer.
    static CProtokolSorgusu Sorgu(int faturaTipi = 0, const char* musteri = "501")
    {
        return {faturaTipi, QString::fromLatin1(musteri), QStringLiteral("900"), QStringLiteral("ADET")};
    }
};

// A two-digit year, day 00, month 13 or an empty date makes the period fail as a whole, even when
// the other date is good.
TEST_F(ProtokolTest, PeriodHoldsBothDaysIncludedAndNeverForBadDates)
{
    const struct {
        const char* baslama;
        const char* bitis;
        int day;
        bool holds;
    } cases[] = {
        {"01.05.2014", "31.05.2014", 1, true},   {"01.05.2014", "31.05.2014", 31, true},
        {"02.05.2014", "31.05.2014", 1, false},  {"01.05.2014", "30.05.2014", 31, false},
        {"01.05.2014", "31.05.14", 15, false},   {"00.05.2014", "31.05.2014", 15, false},
        {"01.05.2014", "01.13.2014", 15, false}, {"", "31.05.2014", 15, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.baslama) + "-" + c.bitis + " on " + std::to_string(c.day));
        // One minute before midnight, so the case for the 31st shows that the last day counts to
        // its end.
        Clock::SetFixed(QDateTime(QDate(2014, 5, c.day), QTime(23, 59)));
        EXPECT_EQ(IsBugunAralikta(QString::fromLatin1(c.baslama), QString::fromLatin1(c.bitis)), c.holds);
    }
}

// The three flags after the dates mark purchases, every stock and every customer, in that order.
// Header 1 has ended but still applies because it is for every customer; header 2 meets its
// condition yet is dropped for its period. Document type 4 sees only the purchase header.
TEST_F(ProtokolTest, HeadersForEveryCustomerIgnoreThePeriodOthersNeedIt)
{
    AddBaslik(1, "01.01.2013", "31.12.2013", 0, 0, 1); // ended, for every customer
    AddBaslik(2, "01.01.2013", "31.12.2013", 0, 0, 0); // ended, by condition
    AddBaslik(3, "01.05.2014", "31.05.2014", 0, 0, 0); // running, by condition
    AddBaslik(4, "01.05.2014", "31.05.2014", 1, 0, 1); // purchases
    AddCariKosulu(2, "Firma Kodu", "Eşittir", "M1");
    AddCariKosulu(3, "Firma Kodu", "Eşittir", "M1");
    EXPECT_EQ(GetTumCariProtokolleri(0), (QList<int>{1}));
    EXPECT_EQ(GetCariProtokolleri(0, QStringLiteral("501")), (QList<int>{1, 3}));
    EXPECT_EQ(GetCariProtokolleri(4, QStringLiteral("501")), (QList<int>{4}));
    EXPECT_TRUE(GetCariProtokolleri(0, QStringLiteral("-1")).isEmpty()) << "no customer row, no protocol";
}

// Fields are named by their caption, not their column: "Firma Ünvanı" matches while "Unvani" does
// not. The balance is compared as a number, so "abc" counts as 0 and a positive balance is greater
// than it. The comparison is strict, which is why 1000 holds and 1000.01 does not.
TEST_F(ProtokolTest, CustomerConditionsByFieldNameAndOperator)
{
    const struct {
        const char* fldName;
        const char* op;
        const char* value;
        bool holds;
    } cases[] = {
        {"Bakiye", "Büyüktür", "1000", true},        {"Bakiye", "Büyüktür", "1000.01", false},
        {"Bakiye", "Büyüktür", "abc", true},         {"Bakiye", "Eşittir", "abc", false},
        {"Bakiye", "İçerir", "1", false},            {"Özel Kod 2", "İçerir", "AB", true},
        {"Özel Kod 2", "İçerir", "ab", false},       {"Firma Ünvanı", "Eşittir", "Ayşe Market", true},
        {"Firma Kodu", "=", "M1", false},            {"Unvani", "Eşittir", "Ayşe Market", false},
        {"Özel Kod 6", "Boş", "", false},            {"EMail Adresi", "Boş", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fldName) + " " + c.op + " " + c.value);
        // Headers and conditions are both removed, as any single met condition would make header 7
        // apply.
        ExecLocalSQL(QStringLiteral("Delete From PROTOKOLBASLIK"));
        ExecLocalSQL(QStringLiteral("Delete From PROTOKOLCARI"));
        AddBaslik(7, "01.05.2014", "31.05.2014", 0, 0, 0);
        AddCariKosulu(7, c.fldName, c.op, c.value);
        EXPECT_EQ(GetCariProtokolleri(0, QStringLiteral("501")), c.holds ? QList<int>{7} : QList<int>{});
    }
}

// Conditions of one header are joined by "or": M9 fails, M1 holds, and the header is listed once.
TEST_F(ProtokolTest, AnyConditionOfAHeaderIsEnough)
{
    AddBaslik(5, "01.05.2014", "31.05.2014", 0, 0, 0);
    AddCariKosulu(5, "Firma Kodu", "Eşittir", "M9");
    AddCariKosulu(5, "Firma Kodu", "Eşittir", "M1");
    EXPECT_EQ(GetCariProtokolleri(0, QStringLiteral("501")), (QList<int>{5}));
}

// Row 20 belongs to a header that has ended and whose customer condition fails, and its own "="
// operator can never hold. It is still returned, because the every-stock flag only asks that the
// customer's header list is not empty; header 1 sees to that here.
TEST_F(ProtokolTest, StockRowsForEveryStockApplyOnceAnyHeaderApplies)
{
    AddBaslik(1, "01.01.2013", "31.12.2013", 0, 0, 1); // applies to the customer, no stock row
    AddBaslik(2, "01.01.2013", "31.12.2013", 0, 1, 0); // every stock, customer by an unmet condition
    AddCariKosulu(2, "Firma Kodu", "Eşittir", "M9");
    AddStokSatiri(20, 2, "Stok Kodu", "=", "", 4);
    EXPECT_EQ(GetStokProtokolleri(0, QStringLiteral("900"), GetCariProtokolleri(0, QStringLiteral("501"))),
              (QList<int>{20}));
    // With no header for the customer, even the every-stock row is withheld.
    EXPECT_TRUE(GetStokProtokolleri(0, QStringLiteral("900"), {}).isEmpty());
    EXPECT_TRUE(FindProtokolFiyat(Sorgu(0, "-1")).has_value() == false);
}

// Header 2 is in the customer's list although it has ended, but its stock row 14 is dropped: the
// period is checked again for rows chosen by condition. Row 15 fails because its header is not the
// customer's, and rows 12 and 13 fail on their own conditions.
TEST_F(ProtokolTest, StockConditionsOfTheCustomersHeadersInsideTheirPeriod)
{
    AddBaslik(1, "01.05.2014", "31.05.2014", 0, 0, 1);
    AddBaslik(2, "01.01.2013", "31.12.2013", 0, 0, 1); // ended
    AddBaslik(3, "01.05.2014", "31.05.2014", 0, 0, 0); // not the customer's
    AddStokSatiri(10, 1, "Stok Kodu", "Eşittir", "S1", 1);
    AddStokSatiri(11, 1, "Özel Kod 2", "İçerir", "AB", 1);
    AddStokSatiri(12, 1, "Özel Kod 1", "Eşittir", "sicak", 1);
    AddStokSatiri(13, 1, "Birimi", "Eşittir", "ADET", 1);
    AddStokSatiri(14, 2, "Stok Kodu", "Eşittir", "S1", 1);
    AddStokSatiri(15, 3, "Stok Kodu", "Eşittir", "S1", 1);
    AddStokSatiri(16, 1, "Cinsi", "Eşittir", "Çay", 1);
    const QList<int> basliklar = GetCariProtokolleri(0, QStringLiteral("501"));
    EXPECT_EQ(basliklar, (QList<int>{1, 2}));
    EXPECT_EQ(GetStokProtokolleri(0, QStringLiteral("900"), basliklar), (QList<int>{10, 11, 16}));
    EXPECT_TRUE(GetStokProtokolleri(0, QStringLiteral("999"), basliklar).isEmpty()) << "no stock row";
}

// The rows are inserted in reverse, so row 30 wins by its lower ID and not by insertion order. It
// supplies the price per piece, the discounts and the 45 days, while currency and VAT come from
// the unit.
TEST_F(ProtokolTest, LowestStockRowGivesItsValuesWithTheUnitsSalesColumns)
{
    AddBaslik(1, "01.05.2014", "31.05.2014", 0, 0, 1);
    AddStokSatiri(31, 1, "Stok Kodu", "Eşittir", "S1", 3.0, 60);
    AddStokSatiri(30, 1, "Stok Kodu", "Eşittir", "S1", 2.5, 45);
    const std::optional<CFiyatDegerleri> degerler = FindProtokolFiyat(Sorgu());
    ASSERT_TRUE(degerler.has_value());
    EXPECT_DOUBLE_EQ(degerler->Fiyat, 30.0) << "2.5 per piece of a unit of 12";
    EXPECT_EQ(degerler->ParaBirimi, QStringLiteral("TL"));
    EXPECT_EQ(degerler->KDV, 8.0);
    EXPECT_TRUE(degerler->KdvDahil);
    EXPECT_EQ(degerler->OpsiyonGun, 45);
    EXPECT_EQ((QList<double>{degerler->Iskonto1, degerler->Iskonto2, degerler->Iskonto3, degerler->Iskonto4}),
              (QList<double>{1, 2, 3, 4}));

    // A zero FIAT does not mean free: the unit's own price of 10 is used, and it is not multiplied
    // by 12.
    ExecLocalSQL(QStringLiteral("Update PROTOKOLSTOK Set FIAT = 0 Where ID = 30"));
    EXPECT_EQ(FindProtokolFiyat(Sorgu())->Fiyat, 10.0) << "no price of its own: the unit's SATISFIYATI";
    // Without a unit row there is no result at all, so a caller has to test the optional before
    // reading it.
    EXPECT_FALSE(FindProtokolFiyat({0, QStringLiteral("501"), QStringLiteral("900"), QStringLiteral("KOLI")}))
        << "no unit row";
    EXPECT_FALSE(FindProtokolFiyat({0, QStringLiteral("501"), QStringLiteral("900"), QString()}));
}

// The header covers every customer and every stock but is flagged as a purchase, so a sale finds
// nothing. Type 4 gets 2 per piece x 12 = 24.
TEST_F(ProtokolTest, PurchaseDocumentsReadPurchaseProtocolsOnTheFullLists)
{
    AddBaslik(1, "01.05.2014", "31.05.2014", 1, 1, 1);
    AddStokSatiri(5, 1, "Stok Kodu", "=", "", 2);
    EXPECT_FALSE(FindProtokolFiyat(Sorgu(0)));
    ASSERT_TRUE(FindProtokolFiyat(Sorgu(4)));
    EXPECT_DOUBLE_EQ(FindProtokolFiyat(Sorgu(4))->Fiyat, 24.0);
}

// The coupon shares number 900 with the ordinary stock, so only document type 13 decides which
// tables are read. The condition holds through Kuponlar.OzelKod8, and the factor 1 from
// KUPONBIRIMLEREX gives 2 x 1 = 2; the ordinary unit of 12 would give 24.
TEST_F(ProtokolTest, CouponsReadTheSpecialCodesOfTheirOwnTable)
{
    ExecLocalSQL(QStringLiteral("Insert Into Kuponlar (ID, DBIND, StokKodu, Cinsi, OzelKod8) Values (1, '900', 'K1', 'Kupon', 'Z8')"));
    ExecLocalSQL(QStringLiteral("Insert Into KUPONBIRIMLEREX (STOKNO, BIRIMADI, CARPAN, SATISFIYATI) Values ('900', 'ADET', 1, 4)"));
    AddBaslik(1, "01.05.2014", "31.05.2014", 0, 0, 1);
    AddStokSatiri(5, 1, "Özel Kod 8", "Eşittir", "Z8", 2);
    ASSERT_TRUE(FindProtokolFiyat(Sorgu(13)));
    EXPECT_DOUBLE_EQ(FindProtokolFiyat(Sorgu(13))->Fiyat, 2.0);
}

} // namespace
