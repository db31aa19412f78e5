/*
 * Checks the text that the finance list query builders return, without running it against a
 * database. The table object passed in selects the dialect, so the same list is built once for SQL
 * Server and once for SQLite and the differing fragments are compared. The expected strings
 * include line breaks and spacing, so a change of layout in a builder fails here too.
 */
#include "finance/lists/finanslistsql.h"

#include "framework/data/basetable.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

TEST(FinanceListSqlTest, TheOwnDocumentsJoinTheBankThroughTheServersHint)
{
    TMSSQLTable server;
    TSQLiteTable sqlite;
    EXPECT_TRUE(SahsiEvraklarSQL(server, ptCek)
                    .contains(QStringLiteral("LEFT OUTER JOIN TBLBANKALAR B WITH(INDEX=TBLBANKALAR_KARTNO) ON B.KARTNO = E.BANKA\n"
                                             "Where STATUS = 0\nAND ISLEM = 4")));
    // For all kinds the single comparison turns into an IN list of the codes 4, 5 and 6, and
    // SQLite gets the same join without the index hint.
    EXPECT_TRUE(SahsiEvraklarSQL(sqlite, ptAll)
                    .contains(QStringLiteral("LEFT OUTER JOIN TBLBANKALAR B ON B.KARTNO = E.BANKA\nWhere STATUS = 0\n"
                                             "AND ISLEM IN(4, 5, 6)")));
    // Instalments have no own-document counterpart, so their condition is empty.
    EXPECT_TRUE(SahsiEvrakKind(ptTaksit).condition.isEmpty());
    EXPECT_TRUE(PortfoyListSQL(ptDekont).endsWith(QStringLiteral("Where STATUS = 0\nAND ISLEM = 7\nOrder By VADE")));
}

TEST(FinanceListSqlTest, TheVoucherListNamesTheSpecialAccountsAndJoinsUserFields)
{
    TMSSQLTable server;
    const QString sql = FinansmanListSQL(server, QStringLiteral("VIRMAN"), QStringLiteral("Select KARTNO, ALAN1 From U"),
                                         {QStringLiteral("ALAN1")});
    EXPECT_TRUE(sql.startsWith(QStringLiteral("Select UTA.ALAN1, B.ACIKLAMA, P.AD + ' ' + P.SOYAD AS PERSONEL,")));
    EXPECT_TRUE(sql.contains(QStringLiteral("Case B.CARIID WHEN -1 THEN N'PEŞİN' WHEN -2 THEN N'AÇILIŞ' WHEN -3 THEN N'DEVİR' "
                                            "ELSE C.FIRMAUNVANI END AS FIRMAUNVANI")));
    EXPECT_TRUE(sql.contains(QStringLiteral("from TBLCARIVIRMAN B ")));
    // DATEDIFF counts whole days from day 0 and DATEADD turns them back into a date, which drops
    // the time of day.
    EXPECT_TRUE(sql.contains(QStringLiteral(" B.BELGENO, DATEADD(DAY, DATEDIFF(DAY, 0, B.TARIH), 0) AS TARIH, ")));
    TSQLiteTable sqlite;
    EXPECT_TRUE(FinansmanListSQL(sqlite, QStringLiteral("GIRIS"), QString(), {})
                    .contains(QStringLiteral(" B.BELGENO, date(B.TARIH) || ' 00:00:00' AS \"TARIH::DATETIME\", ")));
    EXPECT_TRUE(sql.endsWith(QStringLiteral("LEFT OUTER JOIN (Select KARTNO, ALAN1 From U) UTA ON UTA.KARTNO = B.KARTNO WHERE "
                                            "B.DELETED = 0 Order By B.TARIH")));
}

}  // namespace
