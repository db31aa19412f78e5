/*
 * Checks the analyses' queries and scripts as plain text. The expected SQL Server queries are
 * constants into which Sql puts a condition, while GridSql and GridKind cut the actual query and
 * grid kind back out of a generated script. The first test compares the unfilled queries, the
 * second the filled scripts, and the third one whole query and some fragments for SQLite. Whole
 * queries are compared exactly, so even a changed blank in a builder's text fails a test.
 */
#include "reports/analysis/analyses.h"

#include "framework/data/basetable.h"

#include <gtest/gtest.h>

using namespace zd;

// Lets GoogleTest show a QString readably when a comparison fails. It stands in the global
// namespace, beside QString, because GoogleTest finds it by argument-dependent lookup, which
// wouldn't look into the unnamed namespace below.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// The queries as the server runs them, piece by piece.
const char kStokFiat[] = "Select   S.STOKKODU, S.CINSI, A.*  from dbo.STOKANALIZ() A  LEFT OUTER JOIN TBLSTOKLAR S "
                         "WITH(INDEX=TBLSTOKLAR_KARTNO) ON A.STOKNO = S.KARTNO   ##WHERE##";

// The inner select multiplies the unit cost by CARPAN and the outer one divides by it again. Take
// MIKTARI 10, FIYATI 5, ISKONTOTOPLAMI 10, unit cost 3 and CARPAN 2, with ISKONTODUS leaving the
// price as it is: NETFIYATI is (50 - 10) / 10 = 4, NETTUTARI 40, MALIYETTUTARI 6 * 10 / 2 = 30,
// KAR 10 and GERKARORANI 33.3. A zero quantity gives net price 0 and a cost of zero or less gives
// 100, both without dividing. The mark follows an open WHERE inside the subquery, so a filter
// starts with AND and can use the alias SB.
const char kFirma[] =
    " SELECT "
    "   TARIH, BELGENO, FIRMAKODU, FIRMAADI, STOKKODU, CINSI, MIKTARI, BIRIMADI, CARPAN, FIYATI, A.MALIYET, NETFIYATI, "
    "   (FIYATI - NETFIYATI) * MIKTARI AS ISKONTO, NETFIYATI * MIKTARI AS NETTUTARI, "
    "   FIYATI * MIKTARI AS TUTARI, A.MALIYET * MIKTARI / CARPAN AS MALIYETTUTARI, "
    "   (NETFIYATI * MIKTARI) - (A.MALIYET * MIKTARI / CARPAN) AS KAR, "
    "   CASE WHEN A.MALIYET <= 0 THEN 100 ELSE (100 * (NETFIYATI - A.MALIYET / CARPAN)) / (A.MALIYET  / CARPAN) END AS "
    "GERKARORANI "
    " FROM( "
    " Select "
    "   FIRMAKODU, FIRMAADI, B.CARPAN, B.BIRIMADI, S.STOKKODU, S.CINSI, SB.TARIH, SB.BELGENO, "
    "   H.MIKTARI, H.FIYATI, ISNULL(H.MALIYET, S.MALIYET) * B.CARPAN AS MALIYET, "
    "   CASE WHEN MIKTARI = 0 THEN 0 ELSE dbo.ISKONTODUS(dbo.ISKONTODUS(((FIYATI * MIKTARI - ISKONTOTOPLAMI) / MIKTARI), "
    "SB.ALTISKONTO1Y), SB.ALTISKONTO2Y) END AS NETFIYATI "
    " FROM TBLSATFATHAREKET H WITH(INDEX=TBLSATFATHAREKET_FATURAID) "
    " LEFT OUTER JOIN TBLSATFATBASLIK SB WITH(INDEX=TBLSATFATBASLIK_KARTNO) ON H.FATURAID = SB.KARTNO "
    " LEFT OUTER JOIN TBLSTOKLAR S WITH(INDEX=TBLSTOKLAR_KARTNO) ON H.STOKID = S.KARTNO "
    " LEFT OUTER JOIN TBLBIRIMLEREX B WITH(INDEX=TBLBIRIMLEREX_KARTNO) ON H.BIRIMID = B.KARTNO "
    " LEFT OUTER JOIN TBLCARI C WITH(INDEX=TBLCARI_KARTNO) ON C.KARTNO = SB.CARIID "
    " WHERE ISNULL(SB.DELETED, 0) = 0  ##WHERE##"
    " ) AS A ";

// A row fills one side and has 0 on the other: with ISLEMTIPI 2, CIKAN 4 and NETFIYATI 25 it shows
// ALACAK 100 and BORC 0. WHERE is already open, so a filter joins with AND. The query has no ORDER
// BY of its own; the script puts one in at the mark, behind the filter.
const char kCariStok[] = " Select "
                         "   BELGENO, ISLEM, TARIH, C.FIRMAKODU, C.FIRMAADI, S.STOKKODU, S.CINSI, H.GIREN, H.CIKAN, "
                         "   FIYATI, ISKONTOTOPLAMI, KDVTUTARI, "
                         "   CASE WHEN ISLEMTIPI IN(2, 5) THEN H.CIKAN * NETFIYATI ELSE 0 END AS ALACAK, "
                         "   CASE WHEN ISLEMTIPI IN(3, 4) THEN H.GIREN * NETFIYATI ELSE 0 END AS BORC "
                         " from STOKHAREKET H "
                         " LEFT OUTER JOIN TBLCARI C WITH(INDEX=TBLCARI_KARTNO) ON C.KARTNO = H.CARIID "
                         " LEFT OUTER JOIN TBLSTOKLAR S WITH(INDEX=TBLSTOKLAR_KARTNO) ON S.KARTNO = H.STOKID "
                         " WHERE H.ISLEMTIPI IN(2, 3, 4, 5) "
                         "##WHERE## ";

// Here the mark has no WHERE before it, so the filter brings the word itself. It stands ahead of
// GROUP BY and thus limits the rows before they are summed: two rows of 3 and 4 for the same stock
// and depot become one with DEPO 7.
const char kDepo[] = " Select "
                     "   A.STOKID, A.DEPOID, D.KOD AS DEPOKODU, D.ACIKLAMA AS DEPOADI, S.STOKKODU, S.CINSI, SUM(A.DEPO) "
                     "AS DEPO, S.ETKENMADDE AS ANAGRUP, "
                     "   S.GRUPADI AS ALTGRUP, S.KOD1, S.KOD2, S.KOD3, S.KOD4, S.KOD5, B.BIRIMADI "
                     " FROM DEPOSTOKDURUMU A "
                     " LEFT OUTER JOIN TBLDEPOLAR D ON A.DEPOID = D.KARTNO "
                     " LEFT OUTER JOIN TBLSTOKLAR S WITH(INDEX=TBLSTOKLAR_KARTNO) ON A.STOKID = S.KARTNO "
                     " LEFT OUTER JOIN TBLBIRIMLEREX B WITH(INDEX=TBLBIRIMLEREX_KARTNO) ON B.KARTNO = S.ANABIRIM "
                     "##WHERE## "
                     " GROUP BY A.STOKID, A.DEPOID, ACIKLAMA, STOKKODU, CINSI, BIRIMADI, CARPAN, ETKENMADDE, GRUPADI, "
                     " S.KOD1, S.KOD2, S.KOD3, S.KOD4, S.KOD5, B.BIRIMADI, D.KOD "
                     " ORDER BY STOKKODU, DEPOKODU ";

// Has no mark, since this report takes no filter.
const char kStokDeger[] = " Select "
                          "   S.STOKKODU, S.CINSI, S.ETKENMADDE AS GRUPADI, S.GRUPADI AS ALTGRUP, "
                          "   S.KOD1, S.KOD2, S.KOD3, S.KOD4, S.KOD5, SA.DEPO, SA.MALIYET, B.SATISFIYATI1, "
                          "   SA.MALIYET * SA.DEPO * B.CARPAN AS MALIYETTUTARI, SA.DEPO * B.SATISFIYATI1 AS "
                          "SATISFIYATI1TUTARI, "
                          " (B.SATISFIYATI1 - SA.MALIYET) * SA.DEPO AS KAR "
                          " from dbo.STOKANALIZ() SA "
                          " LEFT OUTER JOIN TBLSTOKLAR S WITH(INDEX=TBLSTOKLAR_KARTNO) ON S.KARTNO = SA.STOKNO "
                          " LEFT OUTER JOIN TBLBIRIMLEREX B WITH(INDEX=TBLBIRIMLEREX_KARTNO) ON S.ANABIRIM = B.KARTNO ";

// Without a second argument the mark is dropped. Passing "##WHERE##" itself puts it back
// unchanged, which gives the first test the unfilled query.
QString Sql(const char* text, const QString& where = QString())
{
    return QString::fromUtf8(text).replace(QLatin1String("##WHERE##"), where);
}

// The query a script hands to CreateGrid: the first literal after "CreateGrid('', ".
QString GridSql(const QString& script)
{
    // The end is sought as quote, comma and line break together, so a quote and comma within the
    // SQL don't cut it short. Doubled quotes become single again, as the script would read them:
    // IN(''A'') turns into IN('A').
    const QString start = QStringLiteral("CreateGrid('', '");
    const qsizetype from = script.indexOf(start) + start.size();
    return script.mid(from, script.indexOf(QStringLiteral("',\n"), from) - from).replace(QLatin1String("''"), QLatin1String("'"));
}

// The kind a script passes as CreateGrid's last argument.
QString GridKind(const QString& script)
{
    // Finds the line end that closes the call, then takes what lies between the last blank and the
    // bracket: from ", 2);" it returns "2".
    const qsizetype at = script.indexOf(QStringLiteral(");\n"), script.indexOf(QStringLiteral("CreateGrid(")));
    return script.mid(script.lastIndexOf(QLatin1Char(' '), at) + 1, at - script.lastIndexOf(QLatin1Char(' '), at) - 1);
}

// The mark has to survive in the builders' output, because the script functions replace it later.
TEST(AnalysisSqlTest, TheServerTextsAreTheAnalysesQueries)
{
    const TMSSQLTable d;
    EXPECT_EQ(StokFiatAnaliziSQL(d), Sql(kStokFiat, QStringLiteral("##WHERE##")));
    EXPECT_EQ(FirmaBazliKarlilikSQL(d), Sql(kFirma, QStringLiteral("##WHERE##")));
    EXPECT_EQ(CariStokIliskisiSQL(d), Sql(kCariStok, QStringLiteral("##WHERE##")));
    EXPECT_EQ(DepoEnvanterSQL(d), Sql(kDepo, QStringLiteral("##WHERE##")));
    EXPECT_EQ(StokDegerRaporuSQL(d), Sql(kStokDeger));
}

TEST(AnalysisSqlTest, EachRoutineFillsItsPlaceholders)
{
    const TMSSQLTable d;
    struct Case {
        QString script;
        QString sql;
        QString kind;
        QString title;
    };
    // The ids 42 and 7 produce a condition, while 0 and -1 produce none; a list of blanks counts
    // as empty too. A single stock is shown as cards, kind 1, and a list as a table, kind 0. For
    // the depot report 2 is kept, but -1 and 3 both come out as 0. The filter texts carry no WHERE
    // or AND, since the script functions add the word that fits their query.
    const Case cases[] = {
        {StokFiatAnaliziScript(d, 42), Sql(kStokFiat, " WHERE A.STOKNO = 42"), "1", "Stok Fiat Analizi"},
        {StokFiatAnaliziScript(d, 0), Sql(kStokFiat), "1", "Stok Fiat Analizi"},
        {StokFiatAnaliziListScript(d, "Select STOKID FROM #LINES WHERE EDITSTATUS <> 3"),
         Sql(kStokFiat, " WHERE A.STOKNO IN(Select STOKID FROM #LINES WHERE EDITSTATUS <> 3)"), "0", "Stok Fiat Analizi"},
        {StokFiatAnaliziListScript(d, "  "), Sql(kStokFiat), "0", "Stok Fiat Analizi"},
        {FirmaBazliKarlilikScript(d, 7), Sql(kFirma, " AND SB.CARIID = 7"), "0", "Firma Bazlı Karlılık"},
        {FirmaBazliKarlilikScript(d, -1), Sql(kFirma), "0", "Firma Bazlı Karlılık"},
        {CariStokIliskisiScript(d, "H.STOKID = 5", "Stok / Cari İlişkisi"),
         Sql(kCariStok, " AND H.STOKID = 5 ORDER BY TARIH, STOKKODU"), "0", "Stok / Cari İlişkisi"},
        {CariStokIliskisiScript(d, "", "Cari / Stok İlişkisi"), Sql(kCariStok, " ORDER BY TARIH, STOKKODU"), "0",
         "Cari / Stok İlişkisi"},
        {DepoEnvanterScript(d, "S.KARTNO = 3", -1), Sql(kDepo, " WHERE S.KARTNO = 3"), "0", "Depo Envanter"},
        {DepoEnvanterScript(d, "", 2), Sql(kDepo), "2", "Depo Envanter"},
        {DepoEnvanterScript(d, "", 3), Sql(kDepo), "0", "Depo Envanter"},
        {StokDegerRaporuScript(d), Sql(kStokDeger), "0", "Stok Değer Raporu"},
    };
    // The title goes into the message because the loop's line number alone wouldn't tell which
    // case failed.
    for (const Case& c : cases) {
        EXPECT_EQ(GridSql(c.script), c.sql) << c.title.toStdString();
        EXPECT_EQ(GridKind(c.script), c.kind) << c.title.toStdString();
        EXPECT_TRUE(c.script.contains(QStringLiteral("SetPanelCaption('") + c.title + QStringLiteral("');")));
        // Looks for the bare "##", so a leftover placeholder of another name is caught as well.
        EXPECT_FALSE(c.script.contains(QLatin1String("##")));
    }
    EXPECT_TRUE(CariStokIliskisiScript(d, "H.STOKID = 5", "Stok / Cari İlişkisi")
                    .contains(" AND H.STOKID = 5 ORDER BY TARIH, STOKKODU"));
    // a caption with a quote stays one literal
    EXPECT_TRUE(CariStokIliskisiScript(d, "", "Ali'nin").contains("SetPanelCaption('Ali''nin');"));
}

TEST(AnalysisSqlTest, OnSqliteTheFragmentsComeFromTheBuilder)
{
    const TSQLiteTable d;
    // The index hint and the "dbo." prefix vanish and STOKANALIZ is read without brackets, like a
    // table or view. The two blanks before ON remain where the hint was left out.
    EXPECT_EQ(StokFiatAnaliziSQL(d), QStringLiteral("Select   S.STOKKODU, S.CINSI, A.*  from STOKANALIZ A  LEFT OUTER JOIN "
                                                    "TBLSTOKLAR S  ON A.STOKNO = S.KARTNO   ##WHERE##"));
    const QString firma = FirmaBazliKarlilikSQL(d);
    EXPECT_TRUE(firma.contains("Coalesce(H.MALIYET,S.MALIYET)"));
    // The dividend is cast to REAL because SQLite divides two integers without a remainder: 7 / 2
    // gives 3, where the price needs 3.5.
    EXPECT_TRUE(firma.contains("ISKONTODUS(ISKONTODUS((CAST((FIYATI * MIKTARI - ISKONTOTOPLAMI) AS REAL) / MIKTARI)"));
    EXPECT_FALSE(firma.contains("WITH(") || firma.contains("dbo."));
}

}  // namespace
