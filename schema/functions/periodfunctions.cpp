/*
 * Produces the SQL text of the period database's functions and installs them through
 * CreateFunctions. SQL Server gets a drop and a create for each function; SQLite, which has no
 * stored functions, gets registered ones plus views named after the table functions. Both forms
 * draw on the same select builders, so a change to a figure reaches both, while the staging
 * differs: the server fills table variables step by step and SQLite nests the selects. The Before
 * set works on its arguments alone; the After set reads period tables and views such as
 * STOKHAREKET.
 */
#include "schema/functions/periodfunctions.h"

#include "schema/builder/tablolardatabase.h"
#include "schema/functions/sqlitefunctions.h"
#include "schema/views/viewtext.h"

#include <stdexcept>
#include <tuple>

namespace zd {

namespace {

// OBJECT_ID gives NULL unless an object of this name and type exists, so the drop does nothing on
// a new database. 'FN' is a scalar function. The name goes into the text unescaped and must be a
// plain identifier.
QString DropScalar(const QString& name)
{
    return "IF OBJECT_ID (N'dbo." + name + "', N'FN') IS NOT NULL  DROP FUNCTION dbo." + name;
}

// Drops a function that returns a table, not a table: 'TF' is the type of a multi-statement table
// function, which the 'FN' test of DropScalar would miss.
QString DropTable(const QString& name)
{
    return "IF OBJECT_ID (N'dbo." + name + "', N'TF') IS NOT NULL  DROP FUNCTION dbo." + name;
}

// Applies the four percentages one after another, each to what the one before left, and returns
// the sum of the amounts taken off. For 1000 with 10, 5, 0 and 0 it takes 100, then 45 from the
// remaining 900, and returns 145 rather than 150. A NULL argument makes the result NULL, so an
// unused discount must be passed as 0.
QString IskontoTutariText()
{
    return "CREATE FUNCTION dbo.ISKONTOTUTARI(@Tutar DECIMAL(18, 4), @ISK1 DECIMAL(18, 4), @ISK2 DECIMAL(18, 4), "
           "@ISK3 DECIMAL(18, 4), @ISK4 DECIMAL(18, 4))\n"
           "RETURNS DECIMAL(18, 4)\n"
           "AS\n"
           "BEGIN\n"
           "  DECLARE @T DECIMAL(18, 4), @T1 DECIMAL(18, 4), @T2 DECIMAL(18, 4), @T3 DECIMAL(18, 4), @T4 DECIMAL(18, 4)\n"
           "  SET @T = @Tutar\n"
           "  SET @T1 = @T * @ISK1 / 100\n"
           "  SET @T = @T - @T1\n"
           "  SET @T2 = @T * @ISK2 / 100\n"
           "  SET @T = @T - @T2\n"
           "  SET @T3 = @T * @ISK3 / 100\n"
           "  SET @T = @T - @T3\n"
           "  SET @T4 = @T * @ISK4 / 100\n"
           "  RETURN @T1 + @T2 + @T3 + @T4\n"
           "END";
}

// Returns the value after one percentage is taken off: 200 with 15 gives 170. A NULL percentage
// fails the <> test, so the value comes back unchanged.
QString IskontoDusText()
{
    return "CREATE FUNCTION dbo.ISKONTODUS(@VALUE DECIMAL(18, 4), @ISKONTO DECIMAL(18, 4))\n"
           "RETURNS Decimal(18, 4)\n"
           "AS\n"
           "BEGIN\n"
           "  IF @ISKONTO <> 0.00\n"
           "    SET @VALUE = @VALUE - (@VALUE * @ISKONTO) / 100.0000\n"
           "  RETURN @VALUE\n"
           "END";
}

// Writes the CASE from TrMonthName, so the server function and the program share one source of
// names. TrMonthName(0) supplies the ELSE text, which answers numbers outside 1 to 12 and also
// NULL.
QString TrMonthNameText(const TBaseTable& d)
{
    QString cases;
    for (int month = 1; month <= 12; ++month)
        cases += "    WHEN " + QString::number(month) + " THEN " + d.TextLiteral(TrMonthName(month)) + "\n";
    return "CREATE FUNCTION [dbo].[TRMONTHNAME](@AY Int)\n"
           "RETURNS VARCHAR(16)\n"
           "AS\n"
           "BEGIN\n"
           "  RETURN CASE @AY\n"
           + cases + "    ELSE " + d.TextLiteral(TrMonthName(0)) + "\n  END\nEND";
}

// Splits the comma list in OZELLIK into a table of ids and sums the prices of those options. The
// comma added at the end lets the loop find the last item: '3, 7' becomes '3, 7,', which yields 3,
// then 7, then an empty rest that ends it. Empty items are skipped, but an item that is not a
// number makes the CAST fail. A missing row or a NULL list is read as '-1'. An id listed twice
// counts once because of IN, and a NULL sum is returned as 0.
QString MasaExtraFiyatText(const TBaseTable& d)
{
    return "CREATE FUNCTION dbo.MASAEXTRAFIYAT(@MASAAKTIFID Int)\n"
           "RETURNS Decimal(18, 4)\n"
           "AS\n"
           "BEGIN\n"
           "  DECLARE @LIST varchar(256), @ITEM varchar(800), @POS int, @RESULT Decimal(18, 4)\n"
           "  DECLARE @IDS TABLE (ID int)\n"
           "  SELECT @LIST = OZELLIK FROM TBLMASAAKTIFDETAY WHERE ID = @MASAAKTIFID\n"
           "  SET @LIST = LTRIM(RTRIM(ISNULL(@LIST, '-1'))) + ','\n"
           "  SET @POS = CHARINDEX(',', @LIST)\n"
           "  WHILE @POS > 0\n"
           "  BEGIN\n"
           "    SET @ITEM = LTRIM(RTRIM(LEFT(@LIST, @POS - 1)))\n"
           "    IF @ITEM <> '' INSERT INTO @IDS (ID) VALUES (CAST(@ITEM AS int))\n"
           "    SET @LIST = SUBSTRING(@LIST, @POS + 1, LEN(@LIST))\n"
           "    SET @POS = CHARINDEX(',', @LIST)\n"
           "  END\n"
           "  SELECT @RESULT = ("
           + OptionPriceSelect(d, "O.ID IN (SELECT ID FROM @IDS)")
           + ")\n"
             "  RETURN ISNULL(@RESULT, 0)\n"
             "END";
}

// Folds the margins of an order's open lines into one state: 1 when none is negative, -1 when all
// are, 0 when both occur. Margins 5 and -2 set the state to 1 and then to 0, which ends the loop
// since no later line can change it. The identity column numbers the rows so that the loop can
// fetch them one by one; their order does not affect the result. An order without open lines keeps
// the starting -2 and is returned as -1.
QString SiparisDurumuText(const TBaseTable& d)
{
    return "CREATE FUNCTION [dbo].[SIPARISDURUMU](@SiparisID Int)\n"
           "RETURNS int\n"
           "WITH EXECUTE AS CALLER\n"
           "AS\n"
           "BEGIN\n"
           "  DECLARE @STATE int, @I int, @N int, @MARGIN Decimal(18, 4)\n"
           "  DECLARE @MARGINS TABLE (NO int IDENTITY(1, 1), MARGIN Decimal(18, 4))\n"
           "  SET @STATE = -2\n"
           "  INSERT INTO @MARGINS (MARGIN)\n"
           + OrderMarginsSelect(d, "@SiparisID")
           + "\n"
             "  SELECT @N = COUNT(*) FROM @MARGINS\n"
             "  SET @I = 1\n"
             "  WHILE @I <= @N AND @STATE <> 0\n"
             "  BEGIN\n"
             "    SELECT @MARGIN = MARGIN FROM @MARGINS WHERE NO = @I\n"
             "    IF @MARGIN < 0\n"
             "      SET @STATE = CASE WHEN @STATE = 1 THEN 0 ELSE -1 END\n"
             "    ELSE\n"
             "      SET @STATE = CASE WHEN @STATE = -1 THEN 0 ELSE 1 END\n"
             "    SET @I = @I + 1\n"
             "  END\n"
             "  IF @STATE NOT IN (-1, 0, 1) SET @STATE = -1\n"
             "  RETURN @STATE\n"
             "END";
}

// ---------------------------------------------------------------- quality and stock figures

struct TFigureColumns {
    // Names the target columns of one side, sales or purchases. The figure selects use the same
    // neutral aliases for both, so the code that copies them is written once.
    QString firstDate, lastDate, quantity, minPrice, maxPrice, avgPrice, lastPrice;
};

// Filled by position with fields of one type, so a swapped pair would compile and put figures in
// the wrong columns.
const TFigureColumns kSales = {"ILKSATTARIH", "SONSATTARIH", "SATMIKTAR", "MINSATF", "MAXSATF", "ORTSATF", "SONSATF"};
const TFigureColumns kPurchases = {"ILKALTARIH", "SONALTARIH", "ALMIKTAR", "MINALF", "MAXALF", "ORTALF", "SONALF"};

// Sales or purchase figures of carpet qualities, one row per KALITEID.
QString QualityFiguresSelect(const TBaseTable& d, const QString& key)
{
    // The key picks the pair of tables: SATFAT reads TBLURETIMSATFATHAREKET and
    // TBLURETIMSATFATBASLIK.
    const QString lines = "TBLURETIM" + key + "HAREKET";
    const QString headers = "TBLURETIM" + key + "BASLIK";
    const QString quantity = "SUM(" + d.WithIsNull("H.MIKTARI", "0") + ")";
    // Finds the newest price by header date, with the higher line ID deciding between equal dates.
    // It refers to H.KALITEID of the surrounding select, so it works only inside a query that
    // groups alias H by that column.
    const QString last
        = d.LimitedSelect("SELECT L.FIYATI FROM " + TableAs(d, lines, "L") + " INNER JOIN " + TableAs(d, headers, "LB")
                              + " ON LB.KARTNO = L.FATURAID WHERE L.KALITEID = H.KALITEID AND "
                              + d.WithIsNull("LB.DELETED", "0") + " = 0 ORDER BY LB.TARIH DESC, L.ID DESC",
                          1);
    // The average is weighted by quantity: 10 at 5 and 30 at 7 give 260 / 40 = 6.5. Quantities
    // that cancel out, such as 5 and -5, would make the divisor 0, so it becomes 1. A line without
    // a header passes the DELETED test, as its NULL reads as 0, and counts in everything except
    // the dates and the last price, which joins headers strictly.
    return "SELECT H.KALITEID, MIN(B.TARIH) AS ILKTARIH, MAX(B.TARIH) AS SONTARIH, SUM(H.MIKTARI) AS MIKTAR, "
           "ROUND(MIN(H.FIYATI), 4) AS MINF, ROUND(MAX(H.FIYATI), 4) AS MAXF, ROUND("
           + d.SafeDivide("SUM(H.FIYATI * " + d.WithIsNull("H.MIKTARI", "1") + ")",
                          "CASE WHEN " + quantity + " = 0 THEN 1 ELSE " + quantity + " END")
           + ", 4) AS ORTF, (" + last + ") AS SONF FROM " + TableAs(d, lines, "H", lines + "_KALITEID")
           + " LEFT OUTER JOIN " + TableAs(d, headers, "B", headers + "_KARTNO") + " ON B.KARTNO = H.FATURAID WHERE "
           + d.WithIsNull("B.DELETED", "0") + " = 0 AND H.MIKTARI <> 0 GROUP BY H.KALITEID";
}

// Sales (kind 2, quantity CIKAN) or purchase (kind 3, GIREN) figures of stock cards in
// local currency, one row per STOKID.
QString StockFiguresSelect(const TBaseTable& d, int kind, const QString& quantityColumn)
{
    const QString k = QString::number(kind);
    const QString q = d.WithIsNull("H." + quantityColumn, "0");
    // Prices are turned into local currency with the rate of their own line; for equal dates the
    // higher ISLEMID counts as the last.
    const QString last = d.LimitedSelect("SELECT L.NETFIYATI * L.KUR FROM STOKHAREKET L WHERE L.ISLEMTIPI = " + k
                                             + " AND L.STOKID = H.STOKID ORDER BY L.TARIH DESC, L.ISLEMID DESC",
                                         1);
    // Here a zero or NULL quantity counts as 1 line by line in the divisor, not just when the
    // total is 0. Quantities 4 and 0 at prices 5 and 10 therefore give 20 / 5 = 4.
    return "SELECT H.STOKID, MIN(H.TARIH) AS ILKTARIH, MAX(H.TARIH) AS SONTARIH, SUM(" + q
           + ") AS MIKTAR, MIN(H.NETFIYATI * H.KUR) AS MINF, MAX(H.NETFIYATI * H.KUR) AS MAXF, "
           + d.SafeDivide("SUM(H.NETFIYATI * H.KUR * " + q + ")",
                          "SUM(CASE WHEN " + q + " = 0 THEN 1 ELSE H." + quantityColumn + " END)")
           + " AS ORTF, (" + last + ") AS SONF FROM STOKHAREKET H WHERE H.ISLEMTIPI = " + k + " GROUP BY H.STOKID";
}

// Copies one set of figures into the rows already in @FTable. The inner join leaves a row without
// figures untouched, so it keeps what the insert gave it. The figures must hold at most one row
// per key, which the GROUP BY of both figure selects ensures.
QString FigureUpdate(const QString& keyColumn, const QString& keyOfFigures, const TFigureColumns& c,
                     const QString& figures)
{
    return "  UPDATE F SET " + c.firstDate + " = X.ILKTARIH, " + c.lastDate + " = X.SONTARIH, " + c.quantity
           + " = X.MIKTAR, " + c.minPrice + " = X.MINF, " + c.maxPrice + " = X.MAXF, " + c.avgPrice + " = X.ORTF, "
           + c.lastPrice + " = X.SONF\n  FROM @FTable F INNER JOIN (" + figures + ") X ON X." + keyOfFigures + " = F."
           + keyColumn + "\n";
}

// The SQLite columns of a figure set joined as alias: fallback when the row has no figures,
// decimals rounded as the server's table columns round them.
QStringList FigureValues(const QString& alias, const QString& key, const TFigureColumns& c, const QString& zeroDate,
                         const QString& zero)
{
    // Tests the joined key rather than the column, because after a left join a NULL key means
    // there was no figures row at all. With alias XS, key KALITEID and fallback 0, MIKTAR becomes
    // CASE WHEN XS.KALITEID IS NULL THEN 0 ELSE ROUND(XS.MIKTAR, 4) END. Without a fallback the
    // missing figure stays NULL.
    auto value = [&](const QString& column, const QString& fallback, bool decimal) {
        const QString v = decimal ? "ROUND(" + alias + "." + column + ", 4)" : alias + "." + column;
        const QString named = fallback.isEmpty() ? v
                                                 : "CASE WHEN " + alias + "." + key + " IS NULL THEN " + fallback
                                                       + " ELSE " + v + " END";
        return named;
    };
    // Follows the column order of FigureTableColumns, so the view and the server function present
    // the same layout.
    return {value("ILKTARIH", zeroDate, false) + " AS " + c.firstDate,
            value("SONTARIH", zeroDate, false) + " AS " + c.lastDate,
            value("MIKTAR", zero, true) + " AS " + c.quantity,
            value("MINF", zero, true) + " AS " + c.minPrice,
            value("MAXF", zero, true) + " AS " + c.maxPrice,
            value("ORTF", zero, true) + " AS " + c.avgPrice,
            value("SONF", zero, true) + " AS " + c.lastPrice};
}

// The four decimals here are matched by the ROUND(..., 4) calls of the SQLite views; change them
// together, or the two servers will return different figures.
const char* const kFigureDecimals = "DECIMAL(18, 4)";

// The suffix follows every type, so one call can give all seven columns a default or, when empty,
// none.
QString FigureTableColumns(const TFigureColumns& c, const QString& suffix)
{
    const QString dec = QLatin1String(kFigureDecimals) + suffix;
    return c.firstDate + " DATETIME" + suffix + ", " + c.lastDate + " DATETIME" + suffix + ", " + c.quantity + " "
           + dec + ", " + c.minPrice + " " + dec + ", " + c.maxPrice + " " + dec + ", " + c.avgPrice + " " + dec + ", "
           + c.lastPrice + " " + dec;
}

// Inserts every quality first and then fills sales and purchases with two updates. A quality
// without movements keeps the defaults: 0 in the figures and, since 0 converts to the first day of
// DATETIME, that day in the date columns. KaliteAnalizView copies this with its fallbacks.
QString KaliteAnalizText(const TBaseTable& d)
{
    const QString def = " DEFAULT 0";
    return "CREATE FUNCTION dbo.KALITEANALIZ()\n"
           "RETURNS @FTable TABLE (KALITENO INTEGER DEFAULT 0, "
           + FigureTableColumns(kSales, def) + ", " + FigureTableColumns(kPurchases, def)
           + ")\n"
             "AS\n"
             "BEGIN\n"
             "  INSERT INTO @FTable (KALITENO) SELECT ID FROM TBLKALITELER\n"
           + FigureUpdate("KALITENO", "KALITEID", kSales, QualityFiguresSelect(d, "SATFAT"))
           + FigureUpdate("KALITENO", "KALITEID", kPurchases, QualityFiguresSelect(d, "ALFAT")) + "  RETURN\nEND";
}

// Works like KaliteAnalizText but declares no defaults, so a card without movements shows NULL and
// not 0. Deleted cards are left out by the first insert, and the updates cannot bring them back,
// as they only join existing rows.
QString StokAnalizText(const TBaseTable& d)
{
    return "CREATE FUNCTION dbo.STOKANALIZ()\n"
           "RETURNS @FTable TABLE (STOKNO INTEGER, DEPO DECIMAL(18, 4), "
           + FigureTableColumns(kSales, QString()) + ", " + FigureTableColumns(kPurchases, QString())
           + ", MALIYET DECIMAL(18, 4))\n"
             "AS\n"
             "BEGIN\n"
             "  INSERT INTO @FTable (STOKNO, MALIYET, DEPO)\n"
             "  SELECT S.KARTNO, S.MALIYET, (SELECT SUM(D.DEPO) FROM DEPOSTOKDURUMU D WHERE D.STOKID = S.KARTNO)\n"
             "  FROM TBLSTOKLAR S WHERE "
           + d.WithIsNull("S.DELETED", "0") + " = 0\n"
           + FigureUpdate("STOKNO", "STOKID", kSales, StockFiguresSelect(d, 2, "CIKAN"))
           + FigureUpdate("STOKNO", "STOKID", kPurchases, StockFiguresSelect(d, 3, "GIREN")) + "  RETURN\nEND";
}

// The zero date and 0 stand in for the column defaults of the server function. The left joins keep
// qualities that have no sales or purchases, as the insert does there.
QString KaliteAnalizView(const TBaseTable& d)
{
    return "CREATE VIEW KALITEANALIZ AS\nSELECT K.ID AS KALITENO, "
           + FigureValues("XS", "KALITEID", kSales, d.ZeroDate(), "0").join(", ") + ", "
           + FigureValues("XA", "KALITEID", kPurchases, d.ZeroDate(), "0").join(", ") + "\nFROM "
           + TableAs(d, "TBLKALITELER", "K")
           + LeftJoin("(" + QualityFiguresSelect(d, "SATFAT") + ") XS", "XS.KALITEID = K.ID")
           + LeftJoin("(" + QualityFiguresSelect(d, "ALFAT") + ") XA", "XA.KALITEID = K.ID");
}

// Passes no fallbacks, because the server function's columns have no defaults and stay NULL for a
// card without movements.
QString StokAnalizView(const TBaseTable& d)
{
    return "CREATE VIEW STOKANALIZ AS\nSELECT S.KARTNO AS STOKNO, "
           "ROUND((SELECT SUM(D.DEPO) FROM DEPOSTOKDURUMU D WHERE D.STOKID = S.KARTNO), 4) AS DEPO, "
           + FigureValues("XS", "STOKID", kSales, QString(), QString()).join(", ") + ", "
           + FigureValues("XA", "STOKID", kPurchases, QString(), QString()).join(", ")
           + ", ROUND(S.MALIYET, 4) AS MALIYET\nFROM " + TableAs(d, "TBLSTOKLAR", "S")
           + LeftJoin("(" + StockFiguresSelect(d, 2, "CIKAN") + ") XS", "XS.STOKID = S.KARTNO")
           + LeftJoin("(" + StockFiguresSelect(d, 3, "GIREN") + ") XA", "XA.STOKID = S.KARTNO") + "\nWHERE "
           + d.WithIsNull("S.DELETED", "0") + " = 0";
}

// ---------------------------------------------------------------- yarn held by weavers

// Fibre use of each weaving receipt line of the fabric (7) and second-quality (9) kinds.
QString FibreUseSelect(const TBaseTable& d)
{
    // Takes a fibre's percentage of the line quantity: 120 at 30 percent is 36. A NULL percentage
    // does not equal 0, so it reaches the ELSE and gives NULL.
    auto share = [](const QString& percent) {
        return "CASE WHEN B." + percent + " = 0 THEN 0 ELSE H.MIKTARI * B." + percent + " / 100.00 END";
    };
    QStringList parts;
    for (const char* kind : {"7", "9"})
        parts << "SELECT H.FATURAID AS FATURAID, " + share("IPLIKYUZDE") + " AS PAMUK, " + share("POLYESTERYUZDE")
                     + " AS POLYESTER, " + share("LIKRAYUZDE") + " AS LIKRA FROM "
                     + TableAs(d, "TBLKUMASDOKUMAGIRISHAREKET", "H") + " INNER JOIN "
                     + TableAs(d, "TBLKUMASDOKUMAGIRISBASLIK", "B", "TBLKUMASDOKUMAGIRISBASLIK_KARTNO")
                     + " ON B.KARTNO = H.FATURAID WHERE B.DELETED = 0 AND H.STOKTIPI = " + QLatin1String(kind);
    // UNION ALL is needed because two lines may have equal values; a plain UNION would merge them
    // and lose one line's use.
    return parts.join("\nUNION ALL\n");
}

// The uses per weaver, batch numbers and yarn cards of the fabric.
QString YarnUseSelect(const TBaseTable& d, const QString& fibreUse)
{
    // Goes from each use back to its receipt and on to that receipt's kind 7 line, whose
    // CIKISSTOKNO leads to the fabric card with the three yarns. Second-quality use is thus
    // charged to the yarns of the fabric itself. fibreUse is the name of a table variable or of a
    // WITH table, not a select.
    return "SELECT B.CARIID AS CARIID, B.PAMUKLOTNO AS PAMUKLOTNO, B.POLYESTERLOTNO AS POLYESTERLOTNO, "
           "B.LIKRALOTNO AS LIKRALOTNO, S.IPLIKID AS IPLIKID, S.POLYESTERID AS POLYESTERID, S.LIKRAID AS LIKRAID, "
           "SUM(U.PAMUK) AS PAMUK, SUM(U.POLYESTER) AS POLYESTER, SUM(U.LIKRA) AS LIKRA FROM "
           + fibreUse + " U INNER JOIN "
           + TableAs(d, "TBLKUMASDOKUMAGIRISBASLIK", "B", "TBLKUMASDOKUMAGIRISBASLIK_KARTNO")
           + " ON B.KARTNO = U.FATURAID INNER JOIN "
           + TableAs(d, "TBLKUMASDOKUMAGIRISHAREKET", "H", "TBLKUMASDOKUMAGIRISHAREKET_FATURAID")
           + " ON H.FATURAID = B.KARTNO AND H.STOKTIPI = 7 INNER JOIN "
           + TableAs(d, "TBLSTOKLAR", "S", "TBLSTOKLAR_KARTNO")
           + " ON S.KARTNO = H.CIKISSTOKNO GROUP BY B.CARIID, B.PAMUKLOTNO, B.POLYESTERLOTNO, B.LIKRALOTNO, "
             "H.CIKISSTOKNO, S.IPLIKID, S.POLYESTERID, S.LIKRAID";
}

// The use per weaver, yarn and batch.
QString BatchUseSelect(const QString& yarnUse)
{
    QStringList parts;
    // Turns the three fibres standing side by side into rows of one shape. A row with IPLIKID 11
    // and PAMUK 30 and with POLYESTERID 12 and POLYESTER 5 gives a row of 30 for yarn 11 and one
    // of 5 for yarn 12, each with its own batch number. All three yarn ids come out as IPLIKID.
    for (const auto& [yarn, batch, use] : {std::tuple{"IPLIKID", "PAMUKLOTNO", "PAMUK"},
                                           std::tuple{"POLYESTERID", "POLYESTERLOTNO", "POLYESTER"},
                                           std::tuple{"LIKRAID", "LIKRALOTNO", "LIKRA"}})
        parts << QStringLiteral("SELECT W.CARIID AS CARIID, W.%1 AS IPLIKID, W.%2 AS LOTNO, SUM(W.%3) AS MIKTAR FROM %4 W "
                                "GROUP BY W.CARIID, W.%1, W.%2")
                     .arg(QLatin1String(yarn), QLatin1String(batch), QLatin1String(use), yarnUse);
    return parts.join("\nUNION ALL\n");
}

// Yarn issued to weavers.
QString IssuedYarnSelect()
{
    // The direction turns round: what leaves the store (CIKAN) is what the weaver receives, so it
    // is returned as GIREN. CIKAN starts at 0 and is filled with UseOfIssued by both callers.
    return "SELECT CARIID, STOKID, BIRIMID, RENKID, AMBALAJID, LOTNO, SUM(CIKAN) AS GIREN, 0 AS CIKAN "
           "FROM DEPOIPLIKHAREKET WHERE CIKISTIPI = -5 GROUP BY STOKID, CARIID, BIRIMID, RENKID, AMBALAJID, LOTNO";
}

// Looks up the use that belongs to an issued row by yarn, batch and weaver. It refers to alias I,
// which the surrounding statement must give to the issued rows. An issued row without a batch
// number matches nothing and gets 0.
QString UseOfIssued(const TBaseTable& d, const QString& batchUse)
{
    return d.WithIsNull("(SELECT SUM(Y.MIKTAR) FROM " + batchUse
                            + " Y WHERE Y.IPLIKID = I.STOKID AND Y.LOTNO = I.LOTNO AND Y.CARIID = I.CARIID)",
                        "0");
}

// Batches used but never issued, with the unit, colour and packing of the batch's first
// purchase line (a batch bought in several lines counts once). NOT EXISTS rather than
// NOT IN: one issued row without a batch number would hide every unissued batch.
QString UnissuedUseSelect(const TBaseTable& d, const QString& batchUse, const QString& issued)
{
    // FP finds the lowest line ID per batch and PL then reads that one line, which keeps the join
    // from multiplying the use. A batch that was never bought keeps its row with NULL unit, colour
    // and packing.
    return "SELECT Y.CARIID AS CARIID, Y.IPLIKID AS STOKID, PL.BIRIMID AS BIRIMID, PL.RENKID AS RENKID, "
           "PL.AMBALAJID AS AMBALAJID, Y.LOTNO AS LOTNO, 0 AS GIREN, Y.MIKTAR AS CIKAN FROM "
           + batchUse + " Y LEFT OUTER JOIN (SELECT P.LOTNO, MIN(P.ID) AS ID FROM "
           + TableAs(d, "TBLIPLIKALFATHAREKET", "P", "TBLIPLIKALFATHAREKET_LOTNO")
           + " GROUP BY P.LOTNO) FP ON FP.LOTNO = Y.LOTNO LEFT OUTER JOIN " + TableAs(d, "TBLIPLIKALFATHAREKET", "PL")
           + " ON PL.ID = FP.ID WHERE Y.LOTNO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM " + issued
           + " I WHERE I.LOTNO = Y.LOTNO)";
}

QString DokumaIplikDurumuText(const TBaseTable& d)
{
    // The collation is spelled out for the work tables and the result alike, so batch numbers
    // compare under the same case-insensitive Turkish rules.
    const QString lot = " VARCHAR(64) COLLATE TURKISH_CI_AS";
    // Fills the stages in order, each reading the one before: @U per line, @W per weaver and
    // fabric, @Y per batch, then @IT. The UPDATE has to run before the unissued batches are
    // inserted, since those rows already carry their use in CIKAN: a use of 40 would be found
    // again and become 80.
    return "CREATE FUNCTION dbo.DOKUMAIPLIKDURUMU()\n"
           "RETURNS @IT TABLE (CARIID INT, STOKID INT, BIRIMID INT, RENKID INT, AMBALAJID INT, "
           "LOTNO VARCHAR(128) COLLATE TURKISH_CI_AS, GIREN DECIMAL(18, 4), CIKAN DECIMAL(18, 4))\n"
           "AS\n"
           "BEGIN\n"
           "  DECLARE @U TABLE (FATURAID INT, PAMUK DECIMAL(18, 4), POLYESTER DECIMAL(18, 4), LIKRA DECIMAL(18, 4))\n"
           "  DECLARE @W TABLE (CARIID INT, PAMUKLOTNO"
           + lot + ", POLYESTERLOTNO" + lot + ", LIKRALOTNO" + lot
           + ", IPLIKID INT, POLYESTERID INT, LIKRAID INT, PAMUK DECIMAL(18, 4), POLYESTER DECIMAL(18, 4), "
             "LIKRA DECIMAL(18, 4))\n"
             "  DECLARE @Y TABLE (CARIID INT, IPLIKID INT, LOTNO"
           + lot + ", MIKTAR DECIMAL(18, 4))\n  INSERT INTO @U (FATURAID, PAMUK, POLYESTER, LIKRA)\n"
           + FibreUseSelect(d)
           + "\n  INSERT INTO @W (CARIID, PAMUKLOTNO, POLYESTERLOTNO, LIKRALOTNO, IPLIKID, POLYESTERID, LIKRAID, "
             "PAMUK, "
             "POLYESTER, LIKRA)\n"
           + YarnUseSelect(d, "@U") + "\n  INSERT INTO @Y (CARIID, IPLIKID, LOTNO, MIKTAR)\n" + BatchUseSelect("@W")
           + "\n  INSERT INTO @IT (CARIID, STOKID, BIRIMID, RENKID, AMBALAJID, LOTNO, GIREN, CIKAN)\n"
           + IssuedYarnSelect() + "\n  UPDATE I SET I.CIKAN = " + d.WithIsNull("I.CIKAN", "0") + " + "
           + UseOfIssued(d, "@Y")
           + " FROM @IT I\n  INSERT INTO @IT (CARIID, STOKID, BIRIMID, RENKID, AMBALAJID, LOTNO, GIREN, CIKAN)\n"
           + UnissuedUseSelect(d, "@Y", "@IT") + "\n  RETURN\nEND";
}

// The server keeps every stage in four-decimal work tables, so each line's use is rounded
// before it is added up.
QString DokumaIplikDurumuView(const TBaseTable& d)
{
    return "CREATE VIEW DOKUMAIPLIKDURUMU AS\nWITH U AS (SELECT F.FATURAID AS FATURAID, ROUND(F.PAMUK, 4) AS PAMUK, "
           "ROUND(F.POLYESTER, 4) AS POLYESTER, ROUND(F.LIKRA, 4) AS LIKRA FROM ("
           + FibreUseSelect(d) + ") F),\nW AS (" + YarnUseSelect(d, "U") + "),\nY AS (" + BatchUseSelect("W")
           + "),\nI AS (" + IssuedYarnSelect()
           + ")\nSELECT I.CARIID AS CARIID, I.STOKID AS STOKID, I.BIRIMID AS BIRIMID, I.RENKID AS RENKID, "
             "I.AMBALAJID AS AMBALAJID, I.LOTNO AS LOTNO, ROUND(I.GIREN, 4) AS GIREN, ROUND(I.CIKAN + "
           + UseOfIssued(d, "Y")
           + ", 4) AS CIKAN FROM I\nUNION ALL\nSELECT N.CARIID, N.STOKID, N.BIRIMID, N.RENKID, N.AMBALAJID, N.LOTNO, "
             "N.GIREN, ROUND(N.CIKAN, 4) FROM ("
           + UnissuedUseSelect(d, "Y", "I") + ") N";
}

} // namespace

// Returns, for each line not yet fully shipped, the stock of the same quality, size, pattern and
// colour less the open quantity. With 8 in stock, 10 ordered and 4 shipped the margin is 8 - (10 -
// 4) = 2; without the brackets it would be -6. Missing stock and NULL quantities count as 0.
// orderId is placed in the SQL as it stands, so it may be a parameter name.
QString OrderMarginsSelect(const TBaseTable& d, const QString& orderId)
{
    const QString open = d.WithIsNull("D.MIKTARI", "0") + " - " + d.WithIsNull("D.SEVKEDILEN", "0");
    return "SELECT "
           + d.WithIsNull("(SELECT SUM(U.GIREN) - SUM(U.CIKAN) FROM URETIMDEPODURUMU U WHERE U.KALITEID = "
                          "D.KALITEID AND U.EBATID = D.EBATID AND U.DESENID = D.DESENID AND U.RENKID = D.RENKID)",
                          "0")
           + " - (" + open + ") FROM " + TableAs(d, "TBLURETIMALSIPHAREKET", "D", "TBLURETIMALSIPHAREKET_FATURAID")
           + " WHERE D.FATURAID = " + orderId + " AND " + open + " > 0";
}

// Sums the option prices, adding the KDV percentage where the card says it is not included: 50 at
// 18 becomes 59. An option without a stock card is taken at its plain price, because a NULL
// KDVDAHIL falls to the ELSE. The condition may use the aliases O and S. When nothing matches, the
// sum is NULL and the caller has to replace it.
QString OptionPriceSelect(const TBaseTable& d, const QString& idCondition)
{
    return "SELECT SUM(CASE WHEN S.KDVDAHIL = 0 THEN O.FIYAT + (O.FIYAT * S.KDV) / 100.00 ELSE O.FIYAT END) FROM "
           + TableAs(d, "TBLSTOKOZELLIKLER", "O") + " LEFT OUTER JOIN "
           + TableAs(d, "TBLSTOKLAR", "S", "TBLSTOKLAR_KARTNO") + " ON S.KARTNO = O.STOKID WHERE " + idCondition;
}

// Lists the statements in running order, every drop before its create. They stay separate entries
// because SQL Server wants CREATE FUNCTION alone in its batch.
QStringList FunctionStatements(TFunctionSet set, const TBaseTable& d)
{
    if (set == TFunctionSet::Before)
        return {DropScalar("ISKONTOTUTARI"), IskontoTutariText(), DropScalar("ISKONTODUS"), IskontoDusText(),
                DropScalar("TRMONTHNAME"), TrMonthNameText(d)};
    // KALITEANALIZ and STOKANALIZ are dropped under both types, so the create finds the name free
    // whether a scalar or a table function held it.
    return {DropScalar("MASAEXTRAFIYAT"),
            MasaExtraFiyatText(d),
            DropScalar("SIPARISDURUMU"),
            SiparisDurumuText(d),
            DropScalar("KALITEANALIZ"),
            DropTable("KALITEANALIZ"),
            KaliteAnalizText(d),
            DropScalar("STOKANALIZ"),
            DropTable("STOKANALIZ"),
            StokAnalizText(d),
            "IF OBJECT_ID (N'dbo.DOKUMAIPLIKDURUMU', N'TF') IS NOT NULL DROP FUNCTION dbo.DOKUMAIPLIKDURUMU",
            DokumaIplikDurumuText(d)};
}

// Every name listed here needs a branch in TableFunctionViewText, which throws for one it does not
// know; otherwise CreateFunctions would fail on SQLite.
QStringList TableFunctionNames()
{
    return {"KALITEANALIZ", "STOKANALIZ", "DOKUMAIPLIKDURUMU"};
}

QString TableFunctionViewText(const QString& name, const TBaseTable& d)
{
    if (name == QLatin1String("KALITEANALIZ"))
        return KaliteAnalizView(d);
    if (name == QLatin1String("STOKANALIZ"))
        return StokAnalizView(d);
    if (name == QLatin1String("DOKUMAIPLIKDURUMU"))
        return DokumaIplikDurumuView(d);
    // Reports a mistake in the calling code, hence a standard exception and no database error.
    throw std::invalid_argument("unknown table function: " + name.toStdString());
}

void CreateFunctions(TSchemaConnection& conn, const TBaseTable& builder, TFunctionSet set)
{
    // An exception from Execute leaves the loop at once, so the functions made before it stay and
    // the later ones are not touched.
    if (builder.ServerType() != ssSQLite) {
        for (const QString& statement : FunctionStatements(set, builder))
            conn.Execute(statement);
        return;
    }
    RegisterPeriodFunctions();
    // Only the table functions need an object in the SQLite file, and they all belong to the After
    // set; for Before the registration is all there is to do.
    if (set == TFunctionSet::After) {
        for (const QString& name : TableFunctionNames())
            RecreateView(conn, name, TableFunctionViewText(name, builder));
    }
}

} // namespace zd
