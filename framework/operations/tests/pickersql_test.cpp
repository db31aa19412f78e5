/*
 * Compares the SQL text that the picker builders return for two table dialects; no statement is
 * run here. The SQL Server test pins four statements whole and a fifth in parts, so even a changed
 * space in the four fails it. The SQLite test looks only for the pieces that must differ: index
 * hints, the replacement of nulls, the schema before a function name and the joining of strings.
 */
#include "framework/data/basetable.h"
#include "framework/operations/pickersql.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

// The server's statements are sent as they always were; SQLite gets the same rows by
// its own words.
TEST(PickerSql, SqlServerTextsStayAsTheyWere)
{
    TMSSQLTable mssql;
    EXPECT_EQ(SevkiyatEmriSQL(mssql),
              QStringLiteral(
                  "Select  B.KARTNO, C.FIRMAADI, B.TARIH, B.M2, SEVKEDILDI, ISNULL(G.ACIKLAMA, 'GENEL') AS GONDERISEKLI,  "
                  "(Select MAX(KOLINO) From TBLSEVKIYATKOLI WITH(INDEX=TBLSEVKIYATKOLI_SEVKIYATNO) WHERE SEVKIYATNO = "
                  "B.KARTNO) AS KOLI  from TBLSEVKIYATEMRIBASLIK B WITH(INDEX=TBLSEVKIYATEMRIBASLIK_KARTNO)  LEFT OUTER "
                  "JOIN TBLCARI C WITH(INDEX=TBLCARI_KARTNO) ON B.CARIID = C.KARTNO  LEFT OUTER JOIN TBLURETIMALSIPBASLIK S "
                  "WITH(INDEX=TBLURETIMALSIPBASLIK_KARTNO) ON S.KARTNO = B.SIPARISID  LEFT OUTER JOIN TBLSEVKIYATSEKILLERI "
                  "G ON S.GONDERISEKLI = G.ID  WHERE B.DELETED = 0"));
    // DURUM is an alias that its own select list cannot read, so the CASE sits in an outer select
    // over A. The caller's condition goes into the inner WHERE after an AND.
    EXPECT_EQ(SevkedilecekSiparisSQL(mssql, false, QStringLiteral("X = 1")),
              QStringLiteral("Select A.*, CASE A.DURUM WHEN 0 THEN 'KISMEN SEVKEDİLEBİLİR'  WHEN 1 THEN 'SEVKEDİLEBİLİR' "
                             "ELSE 'SEVKEDİLEMEZ' END AS SDURUM FROM( Select B.KARTNO, B.ACIKLAMA, C.KARTNO AS CKARTNO, "
                             "TARIH, BELGENO, C.FIRMAADI, M2, dbo.SIPARISDURUMU(B.KARTNO)  AS DURUM from "
                             "TBLURETIMALSIPBASLIK B  LEFT OUTER JOIN TBLCARI C WITH(INDEX=TBLCARI_KARTNO) ON B.CARIID = "
                             "C.KARTNO WHERE B.KAPANDI = 0 AND B.DELETED = 0  AND X = 1 ) AS A"));
    EXPECT_EQ(PlasiyerSelectSQL(mssql),
              QStringLiteral("Select D.KOD + '\\' + D.ACIKLAMA AS DEPO, P.ID, DEPOKARTNO, ISLEMUYARISI, AD, SOYAD, MESLEGI, "
                             "GOREVI, DEPARTMAN, P.KARTNO  From TBLPERSONEL P  LEFT OUTER JOIN TBLDEPOLAR D ON P.DEPOKARTNO = "
                             "D.KARTNO  WHERE P.DELETED = 0 AND PERSONELTIP = 1"));
    // The typed text is a prefix pattern with its quotes doubled: U' becomes 'U''%'. The local
    // currency comes from no table; the UNION adds it as a row with ID and KARTNO 0.
    EXPECT_EQ(DovizSelectSQL(QStringLiteral("TL"), QStringLiteral("U'")),
              QStringLiteral("Select * from(Select ID, SEMBOL, ACIKLAMA, KARTNO FROM TBLDOVIZLER WHERE DELETED = 0 UNION ALL  "
                             "Select 0, 'TL', 'Türk Lirası', 0) AS A  WHERE SEMBOL LIKE 'U''%'"));
    const QString stock = StokSQL(mssql, StokJoin::ByBarcode, 7, 0);
    EXPECT_TRUE(stock.contains(QStringLiteral(" FROM TBLBIRIMLEREX BIRIM WITH(INDEX=TBLBIRIMLEREX_BARKOD)  LEFT OUTER JOIN "
                                              "TBLSTOKLAR WITH(INDEX=TBLSTOKLAR_KARTNO) ON BIRIM.STOKID = TBLSTOKLAR.KARTNO ")));
    EXPECT_TRUE(stock.contains(QStringLiteral("BIRIM.SATISFIYATI1, BIRIM.SATISFIYATIPB1")));  // level 7 is level 1
    // A CARPAN of 0 turns into NULL, and ISNULL then falls back to the undivided stock: 10 in and
    // 4 out give 6 for factor 0, and 2 for factor 3.
    EXPECT_TRUE(stock.contains(QStringLiteral("ISNULL((TBLSTOKLAR.GIREN - TBLSTOKLAR.CIKAN) / NULLIF(BIRIM.CARPAN, 0), "
                                              "(TBLSTOKLAR.GIREN - TBLSTOKLAR.CIKAN)) AS DEPO")));
}

TEST(PickerSql, SqliteGetsItsOwnWordsForTheSameRows)
{
    TSQLiteTable sqlite;
    const QString orders = SevkiyatEmriSQL(sqlite);
    EXPECT_FALSE(orders.contains(QStringLiteral("WITH(INDEX")));
    EXPECT_TRUE(orders.contains(QStringLiteral("Coalesce(G.ACIKLAMA,'GENEL') AS GONDERISEKLI")));
    // The leading blank matters: it keeps the text from matching dbo.SIPARISDURUMU, the form SQL
    // Server needs.
    EXPECT_TRUE(SevkedilecekSiparisSQL(sqlite, false, QString()).contains(QStringLiteral(" SIPARISDURUMU(B.KARTNO)  AS DURUM")));
    // SQLite's + would add the two texts as numbers, so || joins them. The doubled backslash is
    // one in the SQL.
    EXPECT_TRUE(PlasiyerSelectSQL(sqlite).startsWith(QStringLiteral("Select D.KOD || '\\' || D.ACIKLAMA AS DEPO")));
    EXPECT_FALSE(StokSQL(sqlite, StokJoin::MainUnit, 1, 3).contains(QStringLiteral("WITH(")));
}

}  // namespace
