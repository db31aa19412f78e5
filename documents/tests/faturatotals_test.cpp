/*
 * Checks the arithmetic of a document's amounts with numbers worked by hand. CalculateLine returns
 * the amounts of one line and also adds to a TLineSums the caller passes in; CalculateHeaderTotals
 * then turns those sums into the document's totals, so lines have to run before the header. The
 * later tests cover the sub-discounts, which start from the same sums, and small helpers at their
 * limits.
 */
#include "documents/faturatotals.h"
#include "platform/text/displayformat.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

using namespace zd;

namespace {

// An id, then pay and payda, the two parts of the fraction. Id 3 is an ordinary 5/10, id 4 has a
// payda of 0 to provoke a division by zero, and 5 and 99 are absent so that looking them up fails.
const QList<TTevkifatOrani> kRatios = {{0, 1, 1}, {3, 5, 10}, {4, 7, 0}};

TLineInput Line(double miktar, double fiyat, double kdv = 0, double kur = 1, double isk1 = 0, double isk2 = 0)
{
    TLineInput line;
    line.miktar = miktar;
    line.fiyat = fiyat;
    line.kdv = kdv;
    line.kur = kur;
    line.iskonto[0] = isk1;
    line.iskonto[1] = isk2;
    return line;
}

// The expected value, or none where the case does not look at it.
using V = std::optional<double>;

// Rows are filled by position, so the member order here is the order of the numbers in the table.
// An empty {} among the expected values is not compared, while a 0 is. In the header input the
// first number is the document's discount, the third and fourth the expense and its VAT, the last
// two the document and account rates.
struct LineCase {
    const char* name;
    TLineInput line;
    TLinePassHeader header;
    THeaderInput baslik;
    V tutar, iskontoToplami, satirTutari, hesapTutari, brutKdv, kdvTutari, gerKarOrani;
    V satirToplami, sumIskonto, kdvToplami;
    V faturaTutari, headerIskonto, araToplam, headerKdv, tutari, cariDovizTutari;
};

TLineInput WithTevkifat(TLineInput line, int id)
{
    line.tevkifatId = id;
    return line;
}

TLineInput WithCost(TLineInput line, double maliyetTL)
{
    line.maliyetTL = maliyetTL;
    return line;
}

void ExpectNear(const char* what, const V& expected, double actual, const char* name)
{
    if (expected) {
        EXPECT_NEAR(actual, *expected, 1e-9) << name << ": " << what;
    }
}

}  // namespace

// One row per rule of the line pass and the header totals, values worked by hand.
TEST(FaturaTotalsTest, LinePassAndHeaderTotals)
{
    const TLineInput discounted = Line(10, 20, 18, 1, 10, 5);
    // 10 x 20 is 200, less 10% is 180, less 5% is 171, so the discounts make 29. A header
    // percentage of 10 leaves 153.9 with 27.702 VAT, and 5/10 withholding halves that to 13.851.
    // The header adds its own 17.1 to the 29, and 200 - 46.1 + 27.702 gives 181.602. With rates,
    // 20 at line rate 30 becomes 600 on a document at rate 1.
    const LineCase cases[] = {
        {"cascading line discounts", Line(10, 20, 0, 1, 10, 5), {1, 0, 0}, {0, 0, 0, 0, 1, 1},
         200, 29, 171, 171, 0, 0, {}, 200, 29, 0, 200, 29, 171, 0, 171, 171},
        {"header percentage on the net, line discount sums untouched", discounted, {1, 10, 0}, {17.1, 0, 0, 0, 1, 1},
         200, 29, 153.9, 153.9, 27.702, 27.702, {}, 200, 29, 27.702, 200, 46.1, 153.9, 27.702, 181.602, 181.602},
        {"withholding 5/10 halves the VAT, gross VAT kept", WithTevkifat(discounted, 3), {1, 10, 0}, {17.1, 0, 0, 0, 1, 1},
         {}, {}, 153.9, {}, 27.702, 13.851, {}, {}, {}, 13.851, {}, {}, {}, 13.851, {}, {}},
        {"unknown withholding id leaves the VAT", WithTevkifat(discounted, 99), {1, 0, 0}, {},
         {}, {}, 171, {}, 30.78, 30.78, {}, {}, {}, 30.78, {}, {}, {}, {}, {}, {}},
        {"withholding with no denominator leaves the VAT", WithTevkifat(discounted, 4), {1, 0, 0}, {},
         {}, {}, {}, {}, 30.78, 30.78, {}, {}, {}, 30.78, {}, {}, {}, {}, {}, {}},
        {"foreign line on a local document", Line(2, 10, 18, 30), {1, 0, 0}, {0, 0, 0, 0, 1, 1},
         20, 0, 20, 600, 108, 108, {}, 600, 0, 108, 600, 0, 600, 108, 708, 708},
        {"line rate of exactly 0 counts as 1", Line(2, 10, 0, 0), {1, 0, 0}, {},
         20, {}, 20, 20, {}, {}, {}, 20, {}, {}, {}, {}, {}, {}, {}, {}},
        {"document rate 0 counts as 1 in the pass, no account amount", Line(2, 10, 0, 1), {0, 0, 0}, {0, 0, 0, 0, 0, 1},
         {}, {}, {}, 20, {}, {}, {}, 20, {}, {}, {}, {}, {}, {}, 20, 0},
        {"document rate below 0 counts as 1", Line(2, 10, 0, 1), {-3, 0, 0}, {},
         {}, {}, {}, 20, {}, {}, {}, 20, {}, {}, {}, {}, {}, {}, {}, {}},
        {"document in the line currency", Line(2, 10, 0, 30), {30, 0, 0}, {0, 0, 0, 0, 30, 1},
         {}, {}, 20, 20, {}, {}, {}, 20, {}, {}, {}, {}, {}, {}, 20, 600},
        {"no cost shows a margin of 100", Line(2, 10), {1, 0, 0}, {},
         {}, {}, {}, {}, {}, {}, 100, {}, {}, {}, {}, {}, {}, {}, {}, {}},
        {"margin over the unit cost", WithCost(Line(2, 10), 8), {1, 0, 0}, {},
         {}, {}, {}, {}, {}, {}, 25, {}, {}, {}, {}, {}, {}, {}, {}, {}},
        {"quantity 0 shows a margin of 100", WithCost(Line(0, 10), 8), {1, 0, 0}, {},
         0, {}, 0, {}, {}, {}, 100, {}, {}, {}, {}, {}, {}, {}, {}, {}},
        {"expense with its VAT", Line(1, 1000), {1, 0, 0}, {0, 0, 100, 18, 1, 1},
         {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 1000, 0, 1100, 18, 1118, 1118},
        {"expense without VAT", Line(1, 1000), {1, 0, 0}, {0, 0, 100, 0, 1, 1},
         {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 1100, 0, 1100, {}},
        {"account rate divides the total", Line(1, 1000), {1, 0, 0}, {0, 0, 0, 0, 1, 25},
         {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 1000, 40},
    };
    for (const LineCase& c : cases) {
        // Fresh for each row: CalculateLine adds to what is already there, and a row's header
        // totals must come from its own line alone.
        TLineSums sums;
        const TLineAmounts a = CalculateLine(c.line, c.header, kRatios, sums);
        ExpectNear("TUTAR", c.tutar, a.tutar, c.name);
        ExpectNear("ISKONTOTOPLAMI", c.iskontoToplami, a.iskontoToplami, c.name);
        ExpectNear("SATIRTUTARI", c.satirTutari, a.satirTutari, c.name);
        ExpectNear("HESAPTUTARI", c.hesapTutari, a.hesapTutari, c.name);
        ExpectNear("BRUTKDV", c.brutKdv, a.brutKdv, c.name);
        ExpectNear("KDVTUTARI", c.kdvTutari, a.kdvTutari, c.name);
        ExpectNear("GERKARORANI", c.gerKarOrani, a.gerKarOrani, c.name);
        ExpectNear("line sum", c.satirToplami, sums.satirToplami, c.name);
        ExpectNear("discount sum", c.sumIskonto, sums.iskontoToplami, c.name);
        ExpectNear("VAT sum", c.kdvToplami, sums.kdvToplami, c.name);
        const THeaderTotals h = CalculateHeaderTotals(sums, c.baslik);
        ExpectNear("FATURATUTARI", c.faturaTutari, h.faturaTutari, c.name);
        ExpectNear("header ISKONTOTOPLAMI", c.headerIskonto, h.iskontoToplami, c.name);
        ExpectNear("ARATOPLAM", c.araToplam, h.araToplam, c.name);
        ExpectNear("KDV", c.headerKdv, h.kdv, c.name);
        ExpectNear("TUTARI", c.tutari, h.tutari, c.name);
        ExpectNear("CARIDOVIZTUTARI", c.cariDovizTutari, h.cariDovizTutari, c.name);
        // Some rows have a zero quantity, rate or denominator. This catches an infinity or NaN
        // even where the row expects no value, and in maliyet and kdvDahilTutar, which have no
        // column in the table.
        for (double v : {a.tutar, a.iskontoToplami, a.brutKdv, a.kdvTutari, a.maliyet, a.hesapTutari, a.satirTutari,
                         a.kdvDahilTutar, a.gerKarOrani, h.cariDovizTutari, h.tutari})
            EXPECT_TRUE(std::isfinite(v)) << c.name;
    }
}

TEST(FaturaTotalsTest, SumsGrowOverLinesAndAmountsStayUnrounded)
{
    TLineSums sums;
    const TLinePassHeader header{1, 10, 0};
    CalculateLine(Line(10, 20, 18, 1, 10, 5), header, kRatios, sums);
    // 0.125 is exact in binary, so the sum 200.125 can be compared with EXPECT_EQ. The line sum is
    // taken before any discount.
    CalculateLine(Line(1, 0.125, 0, 1), header, kRatios, sums);
    EXPECT_EQ(sums.satirToplami, 200.125);
    EXPECT_NEAR(sums.iskontoToplami, 29, 1e-12);
    // Shown with the options' two decimals, half away from zero; stored as computed.
    EXPECT_EQ(FormatFloat(QStringLiteral("#,#0.#0"), sums.satirToplami), QStringLiteral("200,13"));
    EXPECT_EQ(FormatFloat(QStringLiteral("#,#0.#0"), sums.kdvToplami), QStringLiteral("27,70"));
    // The expense is no longer cut to single precision.
    EXPECT_EQ(ExtraAmount(false, 1234567.89, 0, 0, 0), 1234567.89);
    EXPECT_DOUBLE_EQ(ExtraAmount(true, 100, 18, 10, 30), 3240);
}

TEST(FaturaTotalsTest, SubDiscountsConvertBothWays)
{
    const TLineSums sums{1000, 100, 0};  // 900 after the line discounts
    // The first member picks the direction: 0 derives percentages from amounts, 1 amounts from
    // percentages. The second discount works on what the first leaves, so 90 of 900 is 10% and 81
    // of the remaining 810 is 10% again.
    TAltIskonto amounts{0, 90, 81, 0, 0};
    ConvertAltIskonto(sums, amounts);
    EXPECT_NEAR(amounts.yuzde1, 10, 1e-12);
    EXPECT_NEAR(amounts.yuzde2, 10, 1e-12);
    TAltIskonto percents{1, 0, 0, 10, 10};
    ConvertAltIskonto(sums, percents);
    EXPECT_NEAR(percents.tutar1, 90, 1e-12);
    EXPECT_NEAR(percents.tutar2, 81, 1e-12);
    TAltIskonto none{0, 0, 50, 7, 7};
    ConvertAltIskonto(sums, none);
    EXPECT_EQ(none.yuzde1, 0);
    EXPECT_NEAR(none.yuzde2, 50.0 / 9, 1e-12);
}

TEST(FaturaTotalsTest, TypedSubDiscountAmountsStayWithinTheLines)
{
    // Together the two amounts may not pass 1000 - 100 = 900. The flag names the amount that was
    // typed: it is kept up to 900 and the other gives way, so 600 and 500 become 600 and 300, or
    // 400 and 500.
    const struct {
        bool first;
        double typed1, typed2, want1, want2;
    } cases[] = {
        {true, 950, 0, 900, 0},
        {false, 0, 1200, 0, 900},
        {true, 100, 50, 100, 50},
        {true, 600, 500, 600, 300},
        {false, 600, 500, 400, 500},
    };
    for (const auto& c : cases) {
        TAltIskonto v{0, c.typed1, c.typed2, 0, 0};
        LimitAltIskontoAmounts(c.first, 1000, 100, v);
        EXPECT_DOUBLE_EQ(v.tutar1, c.want1) << c.typed1 << " / " << c.typed2;
        EXPECT_DOUBLE_EQ(v.tutar2, c.want2) << c.typed1 << " / " << c.typed2;
    }
    EXPECT_EQ(LimitPercent(150), 100);
    EXPECT_EQ(LimitPercent(99.5), 99.5);
    // A zero divisor returns the third argument. An id missing from the ratios is reported by a
    // pay of -1.
    EXPECT_EQ(DivideOr(236, 0, 7), 7);
    EXPECT_EQ(FindTevkifatOrani(kRatios, 3).payda, 10);
    EXPECT_EQ(FindTevkifatOrani(kRatios, 5).pay, -1);
}
