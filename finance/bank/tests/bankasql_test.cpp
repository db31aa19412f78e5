/*
 * Compares the generated bank statements word for word with the SQL Server text expected from a
 * TMSSQLTable, without running them. Changes in column order, spacing, quoting or index hints
 * therefore fail here. A second test checks the mapping from module to operation number.
 */
#include "finance/bank/bankasql.h"

#include "framework/data/basetable.h"
#include "platform/text/clock.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

TEST(BankaSqlTest, StatementsKeepTheirSqlServerText)
{
    // The insert writes the current time, so the clock is fixed: KAYITTARIHI gets the full
    // 10:30:15, while TARIH keeps the day with the time set to 00:00:00.
    Clock::SetFixed(QDateTime(QDate(2024, 3, 6), QTime(10, 30, 15)));
    TMSSQLTable ms;
    TYeniBankaBasligi values;
    // The quote shows the escaping: B'01 must come out as 'B''01'.
    values.bankaKodu = QStringLiteral("B'01");
    values.bankaAdi = QStringLiteral("Ziraat");
    // Passed as a finished SQL literal with its quotes, so it goes into the statement unchanged,
    // unlike the code and the name.
    values.belgeNoLiteral = QStringLiteral("'B0000001'");
    values.bankaId = 1;
    values.kartNo = 7;
    // Written with two decimals: 30.4567 becomes 30.46.
    values.kur = 30.4567;
    EXPECT_EQ(NewBankaHeaderInsert(ms, "#HARBASLIK1", values).toStdString(),
              "INSERT INTO #HARBASLIK1 (BANKAKODU, BANKAADI, BELGENO, TARIH, BANKAID, TUTARI, KAYITTARIHI, DELETED, KARTNO, "
              "BASLIKKURU) SELECT 'B''01', 'Ziraat', 'B0000001', '06.03.2024 00:00:00', 1, 0, '06.03.2024 10:30:15', 0, 7, "
              "30.46");
    // The index hint is the table name plus _KARTNO. The outer join keeps the header even if its
    // bank has no row in TBLBANKALAR.
    EXPECT_EQ(BankaHeaderLoadSQL(ms, "#HARBASLIK1", "TBLBANKAGELENHAVALE", 5).toStdString(),
              "INSERT INTO #HARBASLIK1 (BANKAADI, BANKAKODU, ACIKLAMA, BELGENO, TARIH, BANKAID, TUTARI, KAYITTARIHI, DELETED, "
              "YIL, AY, KARTNO, OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5, BASLIKKURU) SELECT B.BANKAADI, B.BANKAKODU, "
              "H.ACIKLAMA, H.BELGENO, H.TARIH, H.BANKAID, H.TUTARI, H.KAYITTARIHI, H.DELETED, H.YIL, H.AY, H.KARTNO, "
              "H.OZELKOD1, H.OZELKOD2, H.OZELKOD3, H.OZELKOD4, H.OZELKOD5, H.BASLIKKURU FROM TBLBANKAGELENHAVALE H "
              "WITH(INDEX=TBLBANKAGELENHAVALE_KARTNO) LEFT OUTER JOIN TBLBANKALAR B ON H.BANKAID = B.KARTNO WHERE "
              "H.KARTNO = 5");
    // Copies the given columns and adds EDITSTATUS as 0 for each loaded line.
    EXPECT_EQ(BankaLinesLoadSQL(ms, "#HARDETAY1", "TBLBANKAVIRMANDETAY", {"ID", "BASLIKID", "BANKAID"}, 5).toStdString(),
              "INSERT INTO #HARDETAY1 (ID, BASLIKID, BANKAID, EDITSTATUS) SELECT ID, BASLIKID, BANKAID, 0 FROM "
              "TBLBANKAVIRMANDETAY WITH(INDEX=TBLBANKAVIRMANDETAY_BASLIKID) WHERE BASLIKID = 5");
    // User columns come first with the UTA prefix, joined on KARTNO. ISNULL makes a document with
    // a null DELETED count as live.
    EXPECT_EQ(BankaListSQL(ms, "TBLBANKAGELENHAVALE", "SELECT KARTNO FROM X", {"UTA_RENK"}).toStdString(),
              "Select UTA.UTA_RENK, BN.KARTNO AS BANKAID, B.KARTNO, BN.BANKAKODU, BN.BANKAADI, BELGENO, TARIH, TUTARI, "
              "ACIKLAMA, OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5 FROM TBLBANKAGELENHAVALE B LEFT OUTER JOIN "
              "TBLBANKALAR BN ON  BN.KARTNO = B.BANKAID LEFT OUTER JOIN (SELECT KARTNO FROM X) UTA ON UTA.KARTNO = "
              "B.KARTNO WHERE ISNULL(B.DELETED, 0) = 0");
    // The fixed time is shared by the whole process, so it is cleared for later tests.
    Clock::SetFixed(QDateTime());
}

TEST(BankaSqlTest, EveryBankModuleIsCancelledUnderItsOperation)
{
    // Pairs of module and operation; 12 has no bank operation and must give 0.
    const int pairs[][2] = {{37, 13}, {38, 14}, {39, 20}, {40, 21}, {41, 22}, {42, 23}, {69, 92}, {79, 163}, {12, 0}};
    for (const auto& pair : pairs)
        EXPECT_EQ(BankaIslemOfModul(pair[0]), pair[1]) << pair[0];
}

}  // namespace
