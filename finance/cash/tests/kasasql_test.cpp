/*
 * Pins the exact SQL text built for the cash book and for saving its records, without running it
 * on a database. The same filter or record goes to a builder for SQL Server or SQLite, and the
 * result is compared character by character, so even a changed space fails a test. The differences
 * between the two lie mainly in how a day is written and compared.
 */
#include "finance/cash/kasasql.h"

#include "framework/data/basetable.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

// The day is always 4 March 2024, so its neighbours in the expected SQL are 3 and 5 March.
TKasaFiltre Filtre(int kasa, int paraBirimi, int evrakTipi)
{
    TKasaFiltre f;
    f.tarih = QDate(2024, 3, 4);
    f.kasa = kasa;
    f.paraBirimi = paraBirimi;
    f.evrakTipi = evrakTipi;
    return f;
}

// No filter is 0 for the box but -1 for currency and document type, because 0 is a real value in
// those two: TL and cash. A document type selects a whole group, so 1 becomes types 1, 4 and 9.
// The conditions follow one fixed order and each begins with AND, as they are appended to an
// existing WHERE.
TEST(KasaFiltre, EachRowAddsItsConditionInOrder)
{
    const struct {
        int kasa, paraBirimi, evrakTipi;
        const char* expected;
    } cases[] = {
        {0, -1, -1, ""},
        {2, -1, -1, " AND KASA = 2"},
        {0, 0, -1, " AND PARABIRIMI = 0"},
        {0, -1, 0, " AND EVRAKTIPI = 0"},
        {0, -1, 1, " AND EVRAKTIPI IN(1, 4, 9) "},
        {0, -1, 2, " AND EVRAKTIPI IN(2, 5, 10)"},
        {0, -1, 3, " AND EVRAKTIPI IN(3, 6)"},
        {3, 1, 3, " AND KASA = 3 AND PARABIRIMI = 1 AND EVRAKTIPI IN(3, 6)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KasaFiltreSql(Filtre(c.kasa, c.paraBirimi, c.evrakTipi)), QString::fromUtf8(c.expected)) << c.expected;
}

// The time is cut off TARIH before comparing, so "after 3 March and before 5 March" means 4 March
// at any hour. The literals are written day first and depend on the DateFormat DMY at the start;
// read month first, 04.03.2024 would be 3 April.
TEST(KasaDefteriSql, ServerStatementsStripTheTimeAsTheProgramAlwaysDid)
{
    const TMSSQLTable d;
    const TKasaFiltre f = Filtre(2, 0, 1);
    const QString day = "CAST(CONVERT(VARCHAR, TARIH, 104) AS DATETIME)";
    const QString cond = " AND KASA = 2 AND PARABIRIMI = 0 AND EVRAKTIPI IN(1, 4, 9) ";
    // The carried and daily sums are out minus in, so money held comes out negative. The totals
    // statement uses in minus out, with the opposite sign.
    EXPECT_EQ(KasaDevirSql(d, f),
              "Set DateFormat DMY Select  (Select SUM(CIKAN - GIREN) AS TOPLAM FROM KASAHAREKET WHERE " + day +
                  " < '04.03.2024 00:00:00'" + cond + ") AS DEVREDEN,  (Select SUM(CIKAN - GIREN) AS TOPLAM FROM "
                  "KASAHAREKET WHERE " + day + " > '03.03.2024 00:00:00' AND " + day + " < '05.03.2024 00:00:00'" +
                  cond + ") AS BUGUN");
    // The filter has a currency and a document type set, yet only the box condition appears here.
    // The outer query merges types that share a name: 200 of type 1 and -50 of type 4 become one
    // ÇEK line of 150.
    EXPECT_EQ(KasaToplamSql(d, f, "TL"),
              "Set DateFormat DMY\n"
              "SELECT EVRAK, SUM(TOPLAM) AS TOPLAM, PB FROM(\n"
              "Select\n"
              "  CASE\n"
              "    WHEN EVRAKTIPI = 0 THEN 'NAKİT'\n"
              "    WHEN EVRAKTIPI IN(1, 4,  9) THEN 'ÇEK'\n"
              "    WHEN EVRAKTIPI IN(2, 5, 10) THEN 'SENET'\n"
              "    WHEN EVRAKTIPI IN(3, 6) THEN 'VISA'\n"
              "  END AS EVRAK,\n"
              "  SUM(GIREN - CIKAN) AS TOPLAM,\n"
              "  ISNULL(D.SEMBOL, 'TL') AS PB\n"
              "FROM KASAHAREKET H\n"
              "LEFT OUTER JOIN TBLDOVIZLER D ON D.KARTNO = H.PARABIRIMI\n"
              "WHERE " + day + " <= '04.03.2024 00:00:00'\n"
              "AND KASA = 2\n"
              "GROUP BY H.PARABIRIMI, H.EVRAKTIPI, SEMBOL\n"
              ") AS A\n"
              "GROUP BY EVRAK, PB");
    EXPECT_EQ(KasaDetaySql(d, f, "TL"),
              "Set DateFormat DMY\n"
              "Select H.ID, ISLEMTIPI, ISLEM, CONVERT(VARCHAR(10), TARIH, 104) AS TARIH, K.KASAADI, H.ACIKLAMA,\n"
              "ISLEMADI, PARABIRIMI, GIREN, CIKAN, ISNULL(D.SEMBOL, 'TL') AS PB,\n"
              "CASE COALESCE(EVRAKTIPI, 0)\n"
              "  WHEN 0 THEN 'NAKİT'\n"
              "  WHEN 1 THEN 'ÇEK'\n"
              "  WHEN 2 THEN 'SENET'\n"
              "  WHEN 3 THEN 'VİSA'\n"
              "  WHEN 4 THEN 'ŞAHSİ ÇEK'\n"
              "  WHEN 5 THEN 'ŞAHSİ SENET'\n"
              "  WHEN 6 THEN 'ŞAHSİ VİSA'\n"
              "  WHEN 9 THEN 'CİRO ÇEK'\n"
              "  WHEN 10 THEN 'CİRO SENET'\n"
              "  ELSE ''\n"
              "END AS EVRAKTIPI\n"
              "from KASAHAREKET H\n"
              "LEFT OUTER JOIN TBLKASALAR K ON H.KASA = K.ID\n"
              "LEFT OUTER JOIN TBLDOVIZLER D ON H.PARABIRIMI = D.KARTNO\n"
              "WHERE " + day + " > '03.03.2024 00:00:00' AND " + day + " < '05.03.2024 00:00:00'" + cond + "\n"
              "ORDER BY TARIH, H.KAYITTARIHI");
}

// SQLite holds the date as year-first text, which sorts in time order, so plain text comparison is
// enough. Starting at midnight and ending before the next midnight keeps a movement at 23:59 in
// its day. An empty filter must add no condition at all.
TEST(KasaDefteriSql, SqliteComparesTheStoredTextWithTheDaysBounds)
{
    const TSQLiteTable d;
    const TKasaFiltre f = Filtre(0, -1, -1);
    EXPECT_EQ(KasaDevirSql(d, f),
              "Select  (Select SUM(CIKAN - GIREN) AS TOPLAM FROM KASAHAREKET WHERE TARIH < '2024-03-04 00:00:00') AS "
              "DEVREDEN,  (Select SUM(CIKAN - GIREN) AS TOPLAM FROM KASAHAREKET WHERE TARIH >= '2024-03-04 00:00:00' "
              "AND TARIH < '2024-03-05 00:00:00') AS BUGUN");
    EXPECT_TRUE(KasaToplamSql(d, f, "TL").contains("WHERE TARIH < '2024-03-05 00:00:00'\nGROUP BY"));
    EXPECT_FALSE(KasaToplamSql(d, f, "TL").contains("DateFormat"));
    EXPECT_TRUE(KasaDetaySql(d, f, "TL").contains("WHERE TARIH >= '2024-03-04 00:00:00' AND TARIH < '2024-03-05 00:00:00'\n"));
}

// The amount 1234.567 is written as 1234.57 and the apostrophe in the text is doubled, as
// otherwise it would end the SQL string early. The same date appears year first for SQLite and day
// first for SQL Server.
TEST(KasaHareketSql, TheDateGoesThroughTheBuilderTheAmountWithTwoDecimalsTheTextQuoted)
{
    TKasaHareket h;
    h.tarih = QDate(2024, 3, 4);
    h.kasa = 2;
    h.islem = 1;
    h.tutar = 1234.567;
    h.paraBirimi = 1;
    h.aciklama = "Ali'nin payı";
    const TSQLiteTable lite;
    EXPECT_EQ(KasaHareketInsertSql(lite, h),
              "INSERT INTO TBLKASAHAREKET(PARABIRIMI, TARIH, KASA, ISLEM, TUTAR, ACIKLAMA) VALUES( "
              "1,'2024-03-04 00:00:00',2,1,1234.57,'Ali''nin payı')");
    // The insert ignores the id, but the update finds its row by it, so it is set only now.
    h.id = 7;
    const TMSSQLTable server;
    EXPECT_EQ(KasaHareketUpdateSql(server, h),
              "Update TBLKASAHAREKET SET  TARIH = '04.03.2024 00:00:00', KASA = 2, ISLEM = 1, PARABIRIMI = 1, "
              "TUTAR = 1234.57, ACIKLAMA = 'Ali''nin payı' WHERE ID = 7");
}

// Amounts are cut to two decimals, but the rate needs four: at 35.12 instead of 35.1234, 100 USD
// would come to 3512.00 TL instead of 3512.34.
TEST(CariGelirGiderSql, TheRateKeepsFourDecimals)
{
    TCariGelirGider g;
    g.tarih = QDate(2024, 3, 4);
    g.cari = 5;
    g.islem = 2;
    g.tutar = 100;
    g.paraBirimi = 1;
    g.aciklama = "Kira";
    g.kur = 35.1234;
    // This amount is written as given. The statement has no account rate to work it out from, so
    // the caller must fill it in beforehand.
    g.cariDovizTutari = 92.11;
    g.kasa = 1;
    const TSQLiteTable d;
    EXPECT_EQ(CariGelirGiderInsertSql(d, g),
              "INSERT INTO TBLCARIGELIRGIDER(TARIH, CARIID, ISLEM, TUTAR, PARABIRIMI,  ACIKLAMA, KUR, CARIDOVIZTUTARI, "
              "KASA) VALUES( '2024-03-04 00:00:00',5,2,100.00,1,'Kira',35.1234,92.11,1)");
    g.id = 3;
    EXPECT_EQ(CariGelirGiderUpdateSql(d, g),
              "Update TBLCARIGELIRGIDER SET  CARIID = 5, KUR = 35.1234, CARIDOVIZTUTARI = 92.11, TARIH = '2024-03-04 "
              "00:00:00', KASA = 1, ISLEM = 2, PARABIRIMI = 1, TUTAR = 100.00, ACIKLAMA = 'Kira' WHERE ID = 3");
}

}  // namespace
