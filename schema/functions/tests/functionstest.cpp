/*
 * Checks the period functions on three levels: the C++ results directly, the SQL Server batches as
 * plain text, and the registered functions and views on a SQLite database. The database tests
 * insert a few rows, select from the function or view and compare against amounts worked out by
 * hand. Their expected row counts rely on tables that hold just the rows the test inserted.
 * Prices, rates and quantities are chosen so that a skipped or doubled step gives a different
 * number.
 */
#include "schema/functions/sqlitefunctions.h"
#include "schema/views/tests/perioddbfixture.h"
#include "schema/views/tests/recordingconnection.h"

#include <QRegularExpression>

using namespace zd;

namespace {

TEST(PeriodFunctionValues, DiscountsAndMonthNames)
{
    // The second 10 percent applies to the remaining 90, so 10 + 9 = 19; adding the rates first
    // would give 20.
    EXPECT_DOUBLE_EQ(IskontoTutari(100, 10, 10, 0, 0), 19);
    EXPECT_DOUBLE_EQ(IskontoTutari(33.33, 12.5, 0, 0, 0), 4.1663); // 4.166250 rounds half away from zero
    EXPECT_DOUBLE_EQ(IskontoDus(123.45, 0), 123.45);
    // 15 percent of 200 is 30, and the function returns what is left, not the discount.
    EXPECT_DOUBLE_EQ(IskontoDus(200, 15), 170);
    // Months 0 and 13 sit just outside the valid range on either side, while 1 and 12 are its
    // first and last values.
    const struct {
        int month;
        const char* name;
    } months[] = {{1, "OCAK"}, {2, "ŞUBAT"}, {8, "AĞUSTOS"}, {12, "ARALIK"}, {0, "GEÇERSİZ"}, {13, "GEÇERSİZ"}};
    for (const auto& m : months)
        EXPECT_EQ(TrMonthName(m.month), QString::fromUtf8(m.name)) << m.month;
}

TEST(PeriodFunctionValues, OptionListsAndOrderStates)
{
    // The outer blanks go first, then the split gives "3", " " and "5 "; the blank middle item is
    // no number and drops out.
    EXPECT_EQ(MasaExtraIds(" 3, ,5 "), (QList<int>{3, 5}));
    EXPECT_EQ(MasaExtraIds(""), QList<int>{});
    // The sign is parsed too, which matters because -1 is the fallback list of MASAEXTRAFIYAT.
    EXPECT_EQ(MasaExtraIds("-1"), QList<int>{-1});
    // A margin of 0 counts as in stock, so 0 and 2 give 1. In the last case the state is already
    // mixed after two margins, and the third must not change it.
    const struct {
        QList<double> margins;
        int state;
    } cases[] = {{{}, -1}, {{0, 2}, 1}, {{-1, -3}, -1}, {{1, -1}, 0}, {{-1, 1, -1}, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SiparisDurumu(c.margins), c.state) << c.margins.size();
}

// Compares the drop batches in full and the create batches by their opening text, so a changed
// function body passes unless one of the extra checks at the end covers it.
TEST(PeriodFunctionTexts, ServerBatchesKeepTheirDropStatements)
{
    const TMSSQLTable builder;
    const TBaseTable& d = builder;
    const QStringList before = FunctionStatements(TFunctionSet::Before, d);
    // Three functions with a drop and a create each, so even indexes are drops and odd ones
    // creates. SQL Server wants CREATE FUNCTION to be the first statement of its batch, which is
    // why the two are not joined.
    ASSERT_EQ(before.size(), 6);
    EXPECT_EQ(before[0], "IF OBJECT_ID (N'dbo.ISKONTOTUTARI', N'FN') IS NOT NULL  DROP FUNCTION dbo.ISKONTOTUTARI");
    EXPECT_EQ(before[2], "IF OBJECT_ID (N'dbo.ISKONTODUS', N'FN') IS NOT NULL  DROP FUNCTION dbo.ISKONTODUS");
    EXPECT_EQ(before[4], "IF OBJECT_ID (N'dbo.TRMONTHNAME', N'FN') IS NOT NULL  DROP FUNCTION dbo.TRMONTHNAME");
    EXPECT_TRUE(before[1].startsWith("CREATE FUNCTION dbo.ISKONTOTUTARI(@Tutar DECIMAL(18, 4), @ISK1 DECIMAL(18, 4)"));
    EXPECT_TRUE(before[3].startsWith("CREATE FUNCTION dbo.ISKONTODUS(@VALUE DECIMAL(18, 4), @ISKONTO DECIMAL(18, 4))"));
    EXPECT_TRUE(before[5].startsWith("CREATE FUNCTION [dbo].[TRMONTHNAME](@AY Int)\nRETURNS VARCHAR(16)"));

    const QStringList after = FunctionStatements(TFunctionSet::After, d);
    // Two scalar functions take two batches each, KALITEANALIZ and STOKANALIZ three each and
    // DOKUMAIPLIKDURUMU two: 4 + 6 + 2 = 12. The indexes below follow from this and shift if a
    // batch is added.
    ASSERT_EQ(after.size(), 12);
    EXPECT_EQ(after[0], "IF OBJECT_ID (N'dbo.MASAEXTRAFIYAT', N'FN') IS NOT NULL  DROP FUNCTION dbo.MASAEXTRAFIYAT");
    EXPECT_EQ(after[2], "IF OBJECT_ID (N'dbo.SIPARISDURUMU', N'FN') IS NOT NULL  DROP FUNCTION dbo.SIPARISDURUMU");
    // OBJECT_ID finds an object only under the type it is asked for, FN for a scalar and TF for a
    // table function. Both drops together clear the name whichever kind is there.
    EXPECT_EQ(after[4], "IF OBJECT_ID (N'dbo.KALITEANALIZ', N'FN') IS NOT NULL  DROP FUNCTION dbo.KALITEANALIZ");
    EXPECT_EQ(after[5], "IF OBJECT_ID (N'dbo.KALITEANALIZ', N'TF') IS NOT NULL  DROP FUNCTION dbo.KALITEANALIZ");
    EXPECT_EQ(after[7], "IF OBJECT_ID (N'dbo.STOKANALIZ', N'FN') IS NOT NULL  DROP FUNCTION dbo.STOKANALIZ");
    EXPECT_EQ(after[8], "IF OBJECT_ID (N'dbo.STOKANALIZ', N'TF') IS NOT NULL  DROP FUNCTION dbo.STOKANALIZ");
    // The text is compared to the letter, and this drop has one blank before DROP where the others
    // have two.
    EXPECT_EQ(after[10], "IF OBJECT_ID (N'dbo.DOKUMAIPLIKDURUMU', N'TF') IS NOT NULL DROP FUNCTION dbo.DOKUMAIPLIKDURUMU");
    EXPECT_TRUE(after[1].startsWith("CREATE FUNCTION dbo.MASAEXTRAFIYAT(@MASAAKTIFID Int)"));
    EXPECT_TRUE(after[3].startsWith("CREATE FUNCTION [dbo].[SIPARISDURUMU](@SiparisID Int)\nRETURNS int\nWITH EXECUTE AS CALLER"));
    EXPECT_TRUE(after[6].startsWith("CREATE FUNCTION dbo.KALITEANALIZ()\nRETURNS @FTable TABLE (KALITENO INTEGER DEFAULT 0"));
    EXPECT_TRUE(after[9].startsWith("CREATE FUNCTION dbo.STOKANALIZ()\nRETURNS @FTable TABLE (STOKNO INTEGER, DEPO"));
    EXPECT_TRUE(after[11].startsWith("CREATE FUNCTION dbo.DOKUMAIPLIKDURUMU()\nRETURNS @IT TABLE (CARIID INT"));
    // batch numbers of the work tables are as wide as the batch columns
    EXPECT_EQ(after[11].count("VARCHAR(64) COLLATE TURKISH_CI_AS"), 4);
    // The rate is multiplied inside MAX, so each sale is converted before the largest is picked;
    // the highest foreign price need not be the highest converted one.
    EXPECT_TRUE(after[9].contains("MAX(H.NETFIYATI * H.KUR) AS MAXF"));
    // The open quantity is ordered minus shipped, with NULL on either side counted as 0 so that
    // the margin does not become NULL.
    EXPECT_TRUE(after[3].contains(" - (ISNULL(D.MIKTARI, 0) - ISNULL(D.SEVKEDILEN, 0))"));
}

TEST(PeriodFunctionTexts, ServerRunSendsOneBatchPerStatement)
{
    RecordingConnection conn;
    const TMSSQLTable builder;
    CreateFunctions(conn, builder, TFunctionSet::After);
    // Comparing the whole lists checks the order as well as the texts; a create sent ahead of its
    // drop would fail here.
    EXPECT_EQ(conn.executed, FunctionStatements(TFunctionSet::After, builder));
}

// Adds helpers for the stock and order rows. Both set DESENID and RENKID to 1, so a piece and an
// order line can differ only in quality and size.
class PeriodFunctions : public PeriodDatabaseTest {
protected:
    // Adds count separate rows, because a piece row has no quantity and the stock is the number of
    // rows.
    void Piece(int kalite, int ebat, int count)
    {
        for (int i = 0; i < count; ++i)
            Insert("TBLLARKTANGIRIS", {{"KALITEID", kalite}, {"EBATID", ebat}, {"DESENID", 1}, {"RENKID", 1},
                                       {"TARIH", "2025-03-04 00:00:00"}});
    }
    // The size is fixed at 1, so pieces meant to cover such a line need ebat 1 too. The open
    // quantity is miktari minus sevkedilen.
    void OrderLine(int order, int kalite, double miktari, double sevkedilen)
    {
        Insert("TBLURETIMALSIPHAREKET", {{"FATURAID", order}, {"KALITEID", kalite}, {"EBATID", 1}, {"DESENID", 1},
                                         {"RENKID", 1}, {"MIKTARI", miktari}, {"SEVKEDILEN", sevkedilen}});
    }
};

TEST_F(PeriodFunctions, ScalarFunctionsOnSqlite)
{
    // Formatting as text in SQL shows the four decimals and keeps the comparison exact.
    EXPECT_EQ(Value("SELECT printf('%.4f', ISKONTOTUTARI(100, 10, 10, 0, 0))").toString(), "19.0000");
    // A NULL discount makes this function NULL, whereas ISKONTODUS below treats it as no discount
    // and returns the value.
    EXPECT_TRUE(Value("SELECT ISKONTOTUTARI(100, NULL, 10, 0, 0)").isNull());
    EXPECT_EQ(Value("SELECT TRMONTHNAME(13)").toString(), QStringLiteral("GEÇERSİZ"));
    EXPECT_EQ(Value("SELECT TRMONTHNAME(2)").toString(), QStringLiteral("ŞUBAT"));
    EXPECT_DOUBLE_EQ(Value("SELECT ISKONTODUS(123.45, 0)").toDouble(), 123.45);
    EXPECT_DOUBLE_EQ(Value("SELECT ISKONTODUS(123.45, NULL)").toDouble(), 123.45);
}

TEST_F(PeriodFunctions, TableOptionsAddTheirPrices)
{
    Insert("TBLSTOKLAR", {{"KARTNO", 7}, {"KDVDAHIL", 0}, {"KDV", 20}});
    // KDVDAHIL is 1 here and 0 on the card above, so one option price already contains the 20
    // percent tax and the other needs it added.
    Insert("TBLSTOKLAR", {{"KARTNO", 8}, {"KDVDAHIL", 1}, {"KDV", 20}});
    Insert("TBLSTOKOZELLIKLER", {{"ID", 3}, {"STOKID", 7}, {"FIYAT", 10}});
    // Belongs to the same card as option 3 but is in no list; its price of 100 would stand out if
    // options were picked by card instead of by id.
    Insert("TBLSTOKOZELLIKLER", {{"ID", 4}, {"STOKID", 7}, {"FIYAT", 100}});
    Insert("TBLSTOKOZELLIKLER", {{"ID", 5}, {"STOKID", 8}, {"FIYAT", 5}});
    Insert("TBLMASAAKTIFDETAY", {{"ID", 1}, {"OZELLIK", " 3, ,5 "}});
    Insert("TBLMASAAKTIFDETAY", {{"ID", 2}, {"OZELLIK", ""}});
    Insert("TBLMASAAKTIFDETAY", {{"ID", 3}});
    const struct {
        int id;
        double price;
    } cases[] = {{1, 17}, {2, 0}, {3, 0}, {99, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT MASAEXTRAFIYAT(%1)").arg(c.id)).toDouble(), c.price) << c.id;
}

TEST_F(PeriodFunctions, OrderStateComparesStockWithTheOpenQuantity)
{
    Piece(1, 1, 3);
    Piece(3, 1, 2);
    OrderLine(10, 1, 2, 0);   // 3 in stock for 2
    OrderLine(10, 2, 1, 0);   // none in stock
    OrderLine(20, 3, 5, 3);   // 2 open, 2 in stock
    OrderLine(30, 1, 4, 4);   // nothing open
    // Order 10 has margins 3 - 2 = 1 and 0 - 1 = -1, so it is partly in stock. Order 20 has 2 - (5
    // - 3) = 0, which is enough. Order 30 must leave out its fully shipped line, as a margin of 3
    // - 0 would give 1. Order 99 has no lines and ends at -1 like an order with nothing in stock.
    const struct {
        int order;
        int state;
    } cases[] = {{10, 0}, {20, 1}, {30, -1}, {99, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(Value(QStringLiteral("SELECT SIPARISDURUMU(%1)").arg(c.order)).toInt(), c.state) << c.order;
}

TEST_F(PeriodFunctions, StockAnalysisAppliesTheRateToEveryPrice)
{
    Insert("TBLSTOKLAR", {{"KARTNO", 7}, {"DELETED", 0}, {"MALIYET", 3}});
    // This card gets no movements, to show that it is still listed.
    Insert("TBLSTOKLAR", {{"KARTNO", 8}, {"DELETED", 0}});
    Insert("TBLBIRIMLEREX", {{"KARTNO", 70}, {"STOKID", 7}, {"CARPAN", 1}});
    // The prices differ and rise with the date, so smallest, largest, average and last price can
    // be told apart from one another, except that the last is also the largest.
    const struct {
        int kartNo;
        const char* tarih;
        double fiyati;
    } invoices[] = {{1, "2025-03-01 00:00:00", 10}, {2, "2025-03-02 00:00:00", 12}};
    for (const auto& inv : invoices) {
        Insert("TBLSATFATBASLIK", {{"KARTNO", inv.kartNo}, {"TARIH", inv.tarih}, {"DELETED", 0}, {"ALTISKONTO1Y", 0},
                                   {"ALTISKONTO2Y", 0}});
        // With a rate of 2 the prices 10 and 12 become 20 and 24, average 22. A figure that missed
        // the rate would come out at half its expected value.
        Insert("TBLSATFATHAREKET", {{"FATURAID", inv.kartNo}, {"STOKID", 7}, {"BIRIMID", 70}, {"MIKTARI", 1},
                                    {"FIYATI", inv.fiyati}, {"ISKONTOTOPLAMI", 0}, {"KUR", 2}, {"DEPOID", 1}});
    }
    const QList<QVariantMap> rows = Rows("SELECT * FROM STOKANALIZ ORDER BY STOKNO");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_DOUBLE_EQ(rows[0]["MINSATF"].toDouble(), 20);
    EXPECT_DOUBLE_EQ(rows[0]["MAXSATF"].toDouble(), 24);
    EXPECT_DOUBLE_EQ(rows[0]["ORTSATF"].toDouble(), 22);
    EXPECT_DOUBLE_EQ(rows[0]["SONSATF"].toDouble(), 24);
    EXPECT_DOUBLE_EQ(rows[0]["SATMIKTAR"].toDouble(), 2);
    // Two pieces were sold and none bought, so the stock goes below zero instead of stopping at 0.
    EXPECT_DOUBLE_EQ(rows[0]["DEPO"].toDouble(), -2);
    EXPECT_EQ(rows[0]["ILKSATTARIH"].toString(), "2025-03-01 00:00:00");
    // Without purchases the bought quantity is NULL, not 0; the card without movements has NULL
    // for its sold quantity and stock as well.
    EXPECT_TRUE(rows[0]["ALMIKTAR"].isNull());
    EXPECT_TRUE(rows[1]["SATMIKTAR"].isNull());
    EXPECT_TRUE(rows[1]["DEPO"].isNull());
}

TEST_F(PeriodFunctions, QualityAnalysisListsQualitiesWithoutSales)
{
    Insert("TBLKALITELER", {{"ID", 1}});
    // Quality 2 has no invoice line and would vanish from the result if the view joined only
    // qualities with sales.
    Insert("TBLKALITELER", {{"ID", 2}});
    Insert("TBLURETIMSATFATBASLIK", {{"KARTNO", 1}, {"TARIH", "2025-03-01 00:00:00"}, {"DELETED", 0}});
    Insert("TBLURETIMSATFATHAREKET", {{"FATURAID", 1}, {"KALITEID", 1}, {"MIKTARI", 4}, {"FIYATI", 25}});
    const QList<QVariantMap> rows = Rows("SELECT * FROM KALITEANALIZ ORDER BY KALITENO");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_DOUBLE_EQ(rows[0]["SATMIKTAR"].toDouble(), 4);
    // With a single sale of 4 at 25, the average and the last price are the same.
    EXPECT_DOUBLE_EQ(rows[0]["ORTSATF"].toDouble(), 25);
    EXPECT_DOUBLE_EQ(rows[0]["SONSATF"].toDouble(), 25);
    EXPECT_EQ(rows[1]["SATMIKTAR"].toDouble(), 0);
    // An unsold quality has this fixed date as its first sale, not NULL, so readers of the view
    // must not take it for a real sale.
    EXPECT_EQ(rows[1]["ILKSATTARIH"].toString(), "1900-01-01 00:00:00");
    EXPECT_EQ(rows[0]["ALMIKTAR"].toDouble(), 0);
}

TEST_F(PeriodFunctions, YarnHeldByWeaversCountsEachBatchOnce)
{
    // The lot is 51 characters long. If it were cut on one side only, the issue and the receipt
    // would no longer match and would show up as two rows.
    const QString longLot = "PAMUK-2025-" + QString(40, QLatin1Char('7')); // wider than 28 characters
    Insert("TBLSTOKLAR", {{"KARTNO", 100}});                                              // cotton yarn
    // The fabric names card 100 as its cotton yarn and has 0 for polyester and lycra, so a receipt
    // of it uses up one yarn only.
    Insert("TBLSTOKLAR", {{"KARTNO", 200}, {"IPLIKID", 100}, {"POLYESTERID", 0}, {"LIKRAID", 0}}); // fabric
    Insert("TBLBIRIMLEREX", {{"KARTNO", 1000}, {"STOKID", 100}, {"CARPAN", 1}});
    // 50 of the long batch issued to weaver 5
    Insert("TBLKUMASDOKUMACIKISBASLIK", {{"KARTNO", 1}, {"CARIID", 5}, {"TARIH", "2025-03-01 00:00:00"}, {"DELETED", 0}});
    Insert("TBLKUMASDOKUMACIKISHAREKET", {{"FATURAID", 1}, {"STOKID", 100}, {"BIRIMID", 1000}, {"MIKTARI", 50},
                                          {"LOTNO", longLot}});
    // two receipts: 20 of fabric from the long batch, 8 from a batch never issued
    const struct {
        int kartNo;
        QString lot;
        double miktari;
    } receipts[] = {{1, longLot, 20}, {2, "LOT-B", 8}};
    for (const auto& r : receipts) {
        // IPLIKYUZDE of 100 charges the full receipt to the cotton yarn, which makes the expected
        // use equal to the received quantity.
        Insert("TBLKUMASDOKUMAGIRISBASLIK", {{"KARTNO", r.kartNo}, {"CARIID", 5}, {"DELETED", 0}, {"IPLIKYUZDE", 100},
                                             {"POLYESTERYUZDE", 0}, {"LIKRAYUZDE", 0}, {"PAMUKLOTNO", r.lot}});
        Insert("TBLKUMASDOKUMAGIRISHAREKET", {{"FATURAID", r.kartNo}, {"STOKTIPI", 7}, {"MIKTARI", r.miktari},
                                              {"CIKISSTOKNO", 200}});
    }
    // the unissued batch was bought in two purchase lines
    for (int line : {1, 2})
        Insert("TBLIPLIKALFATHAREKET", {{"ID", line}, {"LOTNO", "LOT-B"}, {"BIRIMID", 1000}, {"RENKID", 4},
                                        {"AMBALAJID", 6}});

    // Sorting by lot puts LOT-B before the PAMUK lot, which fixes the row indexes used below.
    const QList<QVariantMap> rows = Rows("SELECT * FROM DOKUMAIPLIKDURUMU WHERE STOKID = 100 ORDER BY LOTNO");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["LOTNO"].toString(), "LOT-B");
    EXPECT_DOUBLE_EQ(rows[0]["GIREN"].toDouble(), 0);
    // Stays 8 although two purchase lines carry this lot; joining them directly would count the
    // receipt twice and give 16.
    EXPECT_DOUBLE_EQ(rows[0]["CIKAN"].toDouble(), 8);
    // The lot was never issued, so its colour can only come from the purchase lines.
    EXPECT_EQ(rows[0]["RENKID"].toInt(), 4);
    EXPECT_EQ(rows[1]["LOTNO"].toString(), longLot);
    EXPECT_EQ(rows[1]["CARIID"].toInt(), 5);
    EXPECT_DOUBLE_EQ(rows[1]["GIREN"].toDouble(), 50);
    EXPECT_DOUBLE_EQ(rows[1]["CIKAN"].toDouble(), 20);
    // Counts without the yarn filter, which shows that the 0 entries for polyester and lycra add
    // no rows of their own.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM DOKUMAIPLIKDURUMU").toInt(), 2);
}

// The server keeps each receipt line's use in a four-decimal work table before adding the
// uses up, so 2 x 0.33335 is 0.6668 there, not the rounded sum 0.6667.
TEST_F(PeriodFunctions, YarnUseIsRoundedPerReceiptLineAsTheServerKeepsIt)
{
    // Both cases expect the same use, so the rounding is checked for a lot that has an issue and
    // for one known only from receipts.
    const struct {
        const char* lot;
        double issued; // 0: the batch was never issued
    } cases[] = {{"LOT-ISSUED", 5}, {"LOT-NEW", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lot);
        // Both passes share one database and reuse the same card numbers, so the tables filled
        // below are emptied first; leftover rows would be added to the second result.
        for (const char* table : {"TBLSTOKLAR", "TBLBIRIMLEREX", "TBLKUMASDOKUMACIKISBASLIK", "TBLKUMASDOKUMACIKISHAREKET",
                                  "TBLKUMASDOKUMAGIRISBASLIK", "TBLKUMASDOKUMAGIRISHAREKET"})
            connection.Execute(QStringLiteral("DELETE FROM %1").arg(table));
        Insert("TBLSTOKLAR", {{"KARTNO", 100}});
        Insert("TBLSTOKLAR", {{"KARTNO", 200}, {"IPLIKID", 100}, {"POLYESTERID", 0}, {"LIKRAID", 0}});
        Insert("TBLBIRIMLEREX", {{"KARTNO", 1000}, {"STOKID", 100}, {"CARPAN", 1}});
        if (c.issued > 0) {
            Insert("TBLKUMASDOKUMACIKISBASLIK", {{"KARTNO", 1}, {"CARIID", 5}, {"DELETED", 0}});
            Insert("TBLKUMASDOKUMACIKISHAREKET", {{"FATURAID", 1}, {"STOKID", 100}, {"BIRIMID", 1000},
                                                  {"MIKTARI", c.issued}, {"LOTNO", c.lot}});
        }
        // 33.335 percent of a quantity of 1 is 0.33335, just on the rounding edge, so each line
        // becomes 0.3334.
        Insert("TBLKUMASDOKUMAGIRISBASLIK", {{"KARTNO", 1}, {"CARIID", 5}, {"DELETED", 0}, {"IPLIKYUZDE", 33.335},
                                             {"POLYESTERYUZDE", 0}, {"LIKRAYUZDE", 0}, {"PAMUKLOTNO", c.lot}});
        // Two lines of different STOKTIPI, both of which count as use; a single line could not
        // tell rounding per line from rounding the sum.
        for (int stokTipi : {7, 9})
            Insert("TBLKUMASDOKUMAGIRISHAREKET",
                   {{"FATURAID", 1}, {"STOKTIPI", stokTipi}, {"MIKTARI", 1}, {"CIKISSTOKNO", 200}});

        const QList<QVariantMap> rows = Rows("SELECT * FROM DOKUMAIPLIKDURUMU WHERE STOKID = 100");
        ASSERT_EQ(rows.size(), 1);
        EXPECT_DOUBLE_EQ(rows[0]["GIREN"].toDouble(), c.issued);
        EXPECT_DOUBLE_EQ(rows[0]["CIKAN"].toDouble(), 0.6668);
    }
}

} // namespace
