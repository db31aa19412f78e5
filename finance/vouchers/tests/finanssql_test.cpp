/*
 * Pins the SQL text that the voucher builders return for amounts, cheque and card rows, document
 * pickers and the loading of a stored voucher. No statement is executed: the cases pass plain
 * values, and a dialect object where the text depends on the database, then compare strings. Row
 * statements are mostly compared whole, so a moved column or even a changed space fails them,
 * while the long queries are checked by fragments. The clock is fixed because the inserts write
 * the current time into their text.
 */
#include "finance/vouchers/finanskinds.h"
#include "finance/vouchers/finanssql.h"
#include "framework/data/basetable.h"
#include "platform/text/clock.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

// Midnight of the day, written by the builders as 00:00:00. Cases about the time part build their
// QDateTime themselves.
QDateTime Day(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

class VoucherSqlTest : public ::testing::Test {
protected:
    // The 15 seconds make the record time recognisable: KAYITTARIHI must read 2025-03-11 09:30:15,
    // unlike the document dates.
    void SetUp() override { Clock::SetFixed(QDateTime(QDate(2025, 3, 11), QTime(9, 30, 15))); }
    // The clock's setting outlives the fixture object, so the fixed moment is replaced here before
    // another test can read it.
    void TearDown() override { Clock::SetFixed(QDateTime()); }

    TMSSQLTable server;
    TSQLiteTable sqlite;
};

TEST_F(VoucherSqlTest, AmountsCarryOneToFourDecimalsWithAPoint)
{
    EXPECT_EQ(VoucherAmount(2), QStringLiteral("2.0"));
    EXPECT_EQ(VoucherAmount(0.5), QStringLiteral("0.5"));
    // Four decimals are the limit and the fifth is rounded into them. Shorter values get no
    // padding beyond the first decimal, so 0.5 stays 0.5 and 2 becomes 2.0.
    EXPECT_EQ(VoucherAmount(35.12345), QStringLiteral("35.1235"));
    EXPECT_EQ(VoucherAmount(-1250.25), QStringLiteral("-1250.25"));
}

TEST_F(VoucherSqlTest, NewPortfolioRowsListTheirColumnsAndValuesInOrder)
{
    TCekBilgisi cek;
    cek.Sahsi = true;
    // The apostrophe must come out doubled, as 'Halk''bank', or it would end the SQL literal
    // early.
    cek.Banka = QStringLiteral("Halk'bank");
    cek.BelgeNo = QStringLiteral("100");
    cek.PortfoyNo = QStringLiteral("B00000012");
    cek.KesideEden = QStringLiteral("Deniz Gıda");
    cek.Tutar = 100;
    cek.Kur = 1;
    cek.Vade = Day(2025, 4, 11);
    // The 9:30 is there to be dropped: the insert writes this date as 2025-03-11 00:00:00.
    cek.KesideTarihi = QDateTime(QDate(2025, 3, 11), QTime(9, 30));
    cek.SiraNo = 3;
    // Fields left unset are written as '' or 0, not NULL, and a new row carries EDITSTATUS 1. The
    // double space before TUTARI belongs to the compared text.
    EXPECT_EQ(ChequeRowInsert(sqlite, QStringLiteral("CEKLER_1"), cek),
              QStringLiteral("INSERT INTO CEKLER_1(SAHSI, BANKA, BANKAID, SUBE, HESAPNO, BELGENO, PORTFOYNO, KESIDEYERI, "
                             "KESIDEEDEN,  TUTARI, VADE, KESIDETARIHI, KUR, DOVIZID, SIRANO, STATUS, EDITSTATUS, KAYITTARIHI) "
                             "VALUES(1, 'Halk''bank', 0, '', '', '100', 'B00000012', '', 'Deniz Gıda', 100.0, "
                             "'2025-04-11 00:00:00', '2025-03-11 00:00:00', 1.0, 0, 3, 0, 1, '2025-03-11 09:30:15')"));
    // The server's statement begins with a line setting the day-month-year order under which its
    // date literals are read; SQLite's has no such line.
    EXPECT_TRUE(ChequeRowInsert(server, QStringLiteral("#CEKLER"), cek).startsWith(QStringLiteral("Set DateFormat DMY\nINSERT INTO #CEKLER(")));

    TVISABilgisi visa;
    visa.KartAdi = QStringLiteral("Bonus");
    visa.Tutari = 300;
    visa.TaksitSayisi = 3;
    visa.IslemTarihi = Day(2025, 3, 11);
    visa.SonKullanmaTarihi = Day(2027, 1, 1);
    visa.SiraNo = 2;
    // BANKA is a bare number in a card row but a quoted name in a cheque row. The values 3, 2, 1
    // near the end are TAKSITSAYISI, SIRANO and EDITSTATUS.
    EXPECT_EQ(CardRowInsert(sqlite, QStringLiteral("VISALAR_1"), visa),
              QStringLiteral("INSERT INTO VISALAR_1(PORTFOYNO, SAHSI, BANKA, KARTADI, KARTNOSU, BELGENO, ONAYKODU, "
                             "SONKULLANMATARIHI,  ISLEMTARIHI, TUTARI, TAKSITSAYISI, SIRANO, EDITSTATUS, KAYITTARIHI) "
                             "VALUES('', 0, 0, 'Bonus', '', '', '', '2027-01-01 00:00:00', '2025-03-11 00:00:00', 300.0, 3, "
                             "2, 1, '2025-03-11 09:30:15')"));
}

TEST_F(VoucherSqlTest, DetailEditsAndLinePostsWriteTheRowOfTheLine)
{
    TCekBilgisi cek;
    cek.Banka = QStringLiteral("Ziraat");
    cek.Tutar = 20;
    cek.Kur = 35.1;
    cek.DovizID = 1;
    // The update keeps this time of day and writes 2025-04-01 10:05:00.
    cek.Vade = QDateTime(QDate(2025, 4, 1), QTime(10, 5));
    cek.KesideTarihi = Day(2025, 3, 1);
    // The row is chosen by the last argument, 4, and not by cek.SiraNo, which is unset here. The
    // true flag adds EDITSTATUS = 2, where the insert wrote 1.
    EXPECT_EQ(ChequeRowUpdate(sqlite, QStringLiteral("CEKLER_1"), cek, true, 4),
              QStringLiteral("UPDATE CEKLER_1 SET  EDITSTATUS = 2, BANKA = 'Ziraat', BANKAID = 0, SUBE  = '', HESAPNO = '', "
                             "BELGENO = '', KESIDEYERI = '', KESIDEEDEN = '', PORTFOYNO = '', VADE = '2025-04-01 10:05:00', "
                             "KESIDETARIHI = '2025-03-01 00:00:00', TUTARI = 20.0, KUR = 35.1, DOVIZID = 1 WHERE SIRANO = 4;"));
    EXPECT_FALSE(ChequeRowUpdate(sqlite, QStringLiteral("CEKLER_1"), cek, false, 4).contains(QStringLiteral("EDITSTATUS")));

    TLineDocument line;
    line.portfoyNo = QStringLiteral("B00000003");
    line.vade = Day(2025, 5, 1);
    line.kur = 1;
    line.tutar = 150;
    line.editStatus = 1;
    line.siraNo = 2;
    line.islem = flSahsiSenet;
    // A line's own editStatus is written as it stands, here 1, so posting a line does not turn a
    // new row into an edited one.
    EXPECT_EQ(LineDocumentUpdate(sqlite, QStringLiteral("SENETLER_1"), line),
              QStringLiteral("UPDATE SENETLER_1 SET  PORTFOYNO = 'B00000003', VADE = '2025-05-01 00:00:00', KUR = 1.0, "
                             "TUTARI = 150.0, DOVIZID = 0, EDITSTATUS = 1 WHERE SIRANO = 2;"));
    // The same line as a card writes neither VADE, KUR nor DOVIZID, although vade and kur are
    // still set.
    line.islem = flVisa;
    EXPECT_EQ(LineDocumentUpdate(sqlite, QStringLiteral("VISALAR_1"), line),
              QStringLiteral("UPDATE VISALAR_1 SET  PORTFOYNO = 'B00000003', TUTARI = 150.0, EDITSTATUS = 1 WHERE SIRANO = 2;"));
    // These kinds yield an empty statement even with a table name given, so a caller has to test
    // for empty text before executing it.
    for (int islem : {int(flNakit), int(flDekont), int(flTaksit), int(flCiroCek)}) {
        line.islem = islem;
        EXPECT_TRUE(LineDocumentUpdate(sqlite, QStringLiteral("CEKLER_1"), line).isEmpty()) << islem;
    }
}

TEST_F(VoucherSqlTest, PickersLeaveOutTheVouchersDocumentsAndOfferThoseTakenOffAgain)
{
    // Account 0 means no account condition, and with nothing to offer again the OR part is left
    // out.
    EXPECT_EQ(OwnDocumentPickerSQL(4, {0, 3}, {7}, {}, 0),
              QStringLiteral("Select  EVRAKID AS ID, CCARIID AS CARIID,  CFIRMAKODU AS FIRMAKODU, CFIRMAADI AS FIRMAADI, "
                             "CFIRMAUNVANI AS FIRMAUNVANI,  PORTFOYNO,VADE, TUTARI, PARABIRIMI, DOVIZID, GISLEMNO AS HAREKETID, STATUS "
                             " From TUMEVRAKLAR  WHERE ISLEM = 4 AND (STATUS IN(0, 3) AND NOT EVRAKID IN(7)) ORDER BY VADE"));
    // Document 7 is both on the voucher and among those taken off, and the voucher wins: only 9 is
    // offered again. Account 8 is tested outside the brackets, so it also limits the documents
    // offered again.
    EXPECT_TRUE(OwnDocumentPickerSQL(5, {0}, {7}, {7, 9}, 8)
                    .endsWith(QStringLiteral("WHERE ISLEM = 5 AND ((STATUS IN(0) AND NOT EVRAKID IN(7)) OR EVRAKID IN(9)) "
                                             "AND CCARIID = 8 ORDER BY VADE")));
    EXPECT_TRUE(PortfolioPickerSQL(1, {0}, {5, 6}, {6, 9}, QStringLiteral("GCARIID"), 2)
                    .endsWith(QStringLiteral("WHERE E.ISLEM = 1 AND ((E.STATUS IN(0) AND NOT E.EVRAKID IN(5, 6)) OR "
                                             "E.EVRAKID IN(9)) AND E.GCARIID = 2 ORDER BY VADE")));
    // Without a column name the account 2 is ignored, and empty lists leave just the status test,
    // avoiding an invalid IN().
    EXPECT_TRUE(PortfolioPickerSQL(2, {3}, {}, {}, QString(), 2)
                    .endsWith(QStringLiteral("WHERE E.ISLEM = 2 AND (E.STATUS IN(3)) ORDER BY VADE")));
    // Instalments follow the same rule: 4 is still on the voucher, so of 4 and 8 only 8 returns.
    EXPECT_TRUE(InstalmentPickerSQL(sqlite, {3, 4}, {4, 8})
                    .endsWith(QStringLiteral("WHERE B.DELETED = 0 AND D.ISLEM = 8 AND ((D.STATUS = 0 AND NOT D.ID "
                                             "IN(3, 4)) OR D.ID IN(8)) ORDER BY VADE")));
    EXPECT_TRUE(InstalmentPickerSQL(server, {}, {}).contains(QStringLiteral("TBLCARIGIRIS_KARTNO")));
}

TEST_F(VoucherSqlTest, LoadingWritesTheServersFormsAndSQLitesDayCount)
{
    // The last argument stands in for a missing currency symbol, as ISNULL(D.SEMBOL, 'TL') shows.
    const QString header = LoadHeaderSQL(server, QStringLiteral("#HARBASLIK"), QStringLiteral("TBLCARIGIRIS"), 5,
                                         QStringLiteral("TL"));
    for (const char* part : {"INSERT INTO #HARBASLIK( CARIDOVIZKURU, NOTLAR, KASA,", "SELECT  B.TUTARI * B.KUR / ",
                             "Case B.CARIID WHEN -1 THEN N'PEŞİN' WHEN -2 THEN N'AÇILIŞ' WHEN -3 THEN N'DEVİR' ELSE "
                             "C.FIRMAKODU END",
                             "ISNULL(D.SEMBOL, 'TL')", "P.AD + ' ' + P.SOYAD, 0, 0, 0, 0, 0, ",
                             "from TBLCARIGIRIS B WITH(INDEX=TBLCARIGIRIS_KARTNO) Left Outer Join TBLCARI C "
                             "WITH(INDEX=TBLCARI_KARTNO) ON C.KARTNO = B.CARIID",
                             "WHERE B.KARTNO = 5"})
        EXPECT_TRUE(header.contains(QString::fromUtf8(part))) << part << "\n" << header.toStdString();
    EXPECT_TRUE(LoadHeaderSQL(sqlite, QStringLiteral("HB"), QStringLiteral("TBLCARIGIRIS"), 5, QStringLiteral("TL"))
                    .contains(QStringLiteral("P.AD || ' ' || P.SOYAD")));

    // The two true flags bring in EVRAKID and OLDSTATUS, which must stand at the same place in the
    // column list and the SELECT.
    const QString lines = LoadLinesSQL(server, QStringLiteral("#HARDETAY"), QStringLiteral("#HARBASLIK"),
                                       QStringLiteral("TBLCARICIKISTAHSILDETAY"), 5, true, true, QStringLiteral("TL"));
    for (const char* part : {"GUN, IZAHAT , EVRAKID , OLDSTATUS )", "CAST(H.VADE - (SELECT TARIH FROM #HARBASLIK) AS INT) + 1,",
                             " WHEN 9 THEN N'CİRO ÇEK' ", " ELSE N'BİLİNMİYOR' END , H.EVRAKID , H.OLDSTATUS ",
                             "from TBLCARICIKISTAHSILDETAY H WITH(INDEX=TBLCARICIKISTAHSILDETAY_BASLIK)",
                             "WHERE H.BASLIKID = 5"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(part))) << part << "\n" << lines.toStdString();
    const QString collection = LoadLinesSQL(sqlite, QStringLiteral("HD"), QStringLiteral("HB"),
                                            QStringLiteral("TBLCARIGIRISDETAY"), 5, false, false, QStringLiteral("TL"));
    EXPECT_FALSE(collection.contains(QStringLiteral("EVRAKID")));
    // The day count includes the voucher's own day: a line due on that day gives 1, one due ten
    // days later 11. SQLite takes it from julianday, the server by subtracting the dates.
    EXPECT_TRUE(collection.contains(QStringLiteral("CAST(julianday(H.VADE) - julianday((SELECT TARIH FROM HB)) AS INTEGER) + 1")));
}

}  // namespace
