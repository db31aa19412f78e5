/*
 * Pins down the SQL texts and small value helpers behind the built-in reports, with no database
 * connection: the table objects serve only as dialects and column lists. SQL Server texts are
 * compared mostly in full, to the space, and SQLite ones mostly by the parts that differ. A change
 * to a statement's wording therefore shows up here, even where the server would read both alike.
 */
#include "reports/builtin/ekstre.h"
#include "reports/builtin/raporsql.h"

#include "framework/data/basetable.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

// Days with one digit, so the expected texts also prove the leading zeros: 04.03.2024.
const QDate kStart(2024, 3, 4);
const QDate kEnd(2024, 3, 10);

TEST(BuiltinReportTexts, TheDatedStatementsInsertsKeepTheirServerText)
{
    TMSSQLTable d;
    DescribeEkstreTable(d);
    // The name is generated for each table object, so the expected texts take it from d. The
    // leading # makes it a temporary table of the connection on SQL Server.
    const QString table = d.QualifiedTableName();
    EXPECT_TRUE(table.startsWith(QStringLiteral("#EKSTRE_"))) << table.toStdString();
    // Sums all that lies before the start into one carried-forward row. An aggregate without GROUP
    // BY gives a row even when nothing matches, and ISNULL then turns the empty debit and credit
    // sums into 0. The values go in by position, as the insert names no columns.
    EXPECT_EQ(EkstreNakilInsert(d, 5, kStart),
              "INSERT INTO " + table +
                  " SELECT 'NAKİL', -1, -1, '04.03.2024 00:00:00', -1, '04.03.2024 00:00:00', 'NAKİL', 'NAKİL', 'NAKİL', "
                  "'', 0, 0, 0, 0,  SUM(TUTARI), -1, 1, ISNULL(SUM(BORC), 0),ISNULL(SUM(ALACAK), 0),ISNULL(SUM(TLBORC), "
                  "0),ISNULL(SUM(TLALACAK), 0),ISNULL(SUM(CARIBORC), 0),ISNULL(SUM(CARIALACAK), 0) FROM CARIDOKUM Where "
                  "CARIID = 5 and TARIH < '04.03.2024 00:00:00'");
    // Starts with >= where the carried row stops with <, so a document of 4 March at 00:00 counts
    // once, in the period. The end is midnight too: a TARIH of 10 March 00:00 is in, a later hour
    // of that day is not.
    EXPECT_EQ(EkstreDonemInsert(d, 5, kStart, kEnd),
              "INSERT INTO " + table +
                  " SELECT TBLCARI.FIRMAADI, CARIDOKUM.ID, CARIDOKUM.CARIID, CARIDOKUM.KAYITTARIHI, CARIDOKUM.KARTNO,    "
                  "CARIDOKUM.TARIH, CARIDOKUM.BELGENO, CARIDOKUM.ACIKLAMA, CARIDOKUM.ISLEM, CARIDOKUM.DOVIZ,    "
                  "CARIDOKUM.AY, CARIDOKUM.YIL,  CARIDOKUM.TLDURUM, CARIDOKUM.CARIDURUM,    TUTARI,  ISLEMTIPI, KUR, "
                  "BORC, ALACAK, TLBORC, TLALACAK, CARIBORC, CARIALACAK  FROM CARIDOKUM  LEFT OUTER JOIN TBLCARI ON "
                  "TBLCARI.KARTNO = CARIDOKUM.CARIID  Where CARIID = 5 and TARIH >= '04.03.2024 00:00:00' and TARIH <= "
                  "'10.03.2024 00:00:00'");
    // The carried row has the start at 00:00 in both date columns, so it comes ahead of the first
    // day's documents recorded later that day.
    EXPECT_EQ(EkstreSelect(d), "Select * from " + table + " ORDER BY TARIH, KAYITTARIHI");
}

TEST(BuiltinReportTexts, EveryStatementGetsAWorkTableOfItsOwnWithTheColumnsInOrder)
{
    TSQLiteTable first, second;
    DescribeEkstreTable(first);
    DescribeEkstreTable(second);
    // Two statements open on one connection would otherwise write into the same work table.
    EXPECT_NE(first.TableName(), second.TableName());
    EXPECT_TRUE(first.QualifiedTableName().startsWith(QStringLiteral("temp.EKSTRE_")));
    EXPECT_TRUE(first.DropTableText().contains(QStringLiteral("temp.") + first.TableName().toUpper()));
    QStringList names;
    for (int i = 0; i < first.FieldList().Count(); ++i)
        names << first.FieldList().Items(i)->fName;
    // The order matters as much as the names: both inserts fill these 23 columns by position, so
    // moving one here without the selects would put values into the wrong columns.
    EXPECT_EQ(names, QStringList({"FIRMAADI", "ID", "CARIID", "KAYITTARIHI", "KARTNO", "TARIH", "BELGENO", "ACIKLAMA",
                                  "ISLEM", "DOVIZ", "AY", "YIL", "TLDURUM", "CARIDURUM", "TUTARI", "ISLEMTIPI", "KUR",
                                  "BORC", "ALACAK", "TLBORC", "TLALACAK", "CARIBORC", "CARIALACAK"}));
    // The default is SQL text: a quoted '0' for this column, a bare 0 for the amount below.
    EXPECT_EQ(first.FieldList().FieldByName(QStringLiteral("TLDURUM"))->fDefValue, QStringLiteral("'0'"));
    EXPECT_EQ(first.FieldList().FieldByName(QStringLiteral("CARIALACAK"))->fDefValue, QStringLiteral("0"));
    EXPECT_TRUE(EkstreNakilInsert(first, 5, kStart).contains(QStringLiteral("Coalesce(SUM(BORC),0)")));
    // Year first, because SQLite has no date type and compares these as text; only this form sorts
    // by time.
    EXPECT_TRUE(EkstreNakilInsert(first, 5, kStart).endsWith(QStringLiteral("TARIH < '2024-03-04 00:00:00'")));
}

TEST(BuiltinReportTexts, TheSearchConditionComesFirstInBracketsBehindTheFirstWhere)
{
    struct Case {
        const char* sql;
        const char* condition;
        const char* expected;
    };
    // In turn: the brackets hold an OR together, since AND binds tighter and KOD1 = 'A' would
    // otherwise let deleted accounts in; a lower-case where after a line break is found and the
    // subquery's WHERE left alone; a text without WHERE comes back unchanged, as does any text
    // with an empty condition. The double space after AND is the one that followed WHERE.
    const Case cases[] = {
        {"SELECT * FROM TBLCARI WHERE DELETED = 0", "KOD1 = 'A' OR KOD1 = 'B'",
         "SELECT * FROM TBLCARI WHERE (KOD1 = 'A' OR KOD1 = 'B') AND  DELETED = 0"},
        {"select * from TBLCARI\nwhere DELETED = 0 AND X IN (SELECT 1 WHERE 1 = 1)", "KOD1 = 'A'",
         "select * from TBLCARI\nwhere (KOD1 = 'A') AND  DELETED = 0 AND X IN (SELECT 1 WHERE 1 = 1)"},
        {"SELECT * FROM TBLCARI", "KOD1 = 'A'", "SELECT * FROM TBLCARI"},
        {"SELECT * FROM TBLCARI WHERE DELETED = 0", "", "SELECT * FROM TBLCARI WHERE DELETED = 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithSearchCondition(QString::fromUtf8(c.sql), QString::fromUtf8(c.condition)), QString::fromUtf8(c.expected))
            << c.sql;
}

TEST(BuiltinReportTexts, OnlyWholeNumbersReachTheLabelQuery)
{
    struct Case {
        const char* ids;
        const char* expected;
    };
    // Good lists come back rebuilt, so " 4 ,5" becomes "4, 5". One part that is not a whole number
    // empties the entire list: the 3 in "3; DROP TABLE TBLCARI" does not survive, nor does "2.5".
    const Case cases[] = {
        {"3, 7", "3, 7"}, {"12", "12"}, {" 4 ,5", "4, 5"}, {"", ""},
        {"3, 7) OR (1 = 1", ""}, {"3; DROP TABLE TBLCARI", ""}, {"2.5", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckedIdList(QString::fromUtf8(c.ids)), QString::fromUtf8(c.expected)) << c.ids;
    EXPECT_EQ(EtiketSQL(QStringLiteral("3, 7")),
              QStringList({"Select * from TBLCARI", "WHERE ID IN (3, 7)", "ORDER BY FIRMAADI"}));
}

TEST(BuiltinReportTexts, PickerAndDialogSelectsTakeTheDialectAndTheUsersAccountFilter)
{
    TMSSQLTable mssql;
    TSQLiteTable sqlite;
    // SQL Server joins the names with +, SQLite with ||. With no account filter the text ends at
    // DELETED = 0.
    EXPECT_EQ(EtiketPickerSQL(mssql, QString()),
              "SELECT C.ID, FIRMAKODU, FIRMAADI, FIRMAUNVANI, SEHIR, C.KOD1, P.ACIKLAMA, PS.AD + ' ' + PS.SOYAD AS "
              "SORUMLU  FROM TBLCARI C LEFT OUTER JOIN TBLTEMSILCIPOZISYON P ON P.KARTNO = C.POZISYON  LEFT OUTER JOIN "
              "TBLPERSONEL PS ON PS.KARTNO = C.SORUMLU  WHERE C.DELETED = 0");
    // The filter's column gets the alias C, as the picker joins other tables to TBLCARI.
    EXPECT_TRUE(EtiketPickerSQL(sqlite, QStringLiteral("KOD1 = 'X'"))
                    .endsWith(QStringLiteral("PS.AD || ' ' || PS.SOYAD AS SORUMLU  FROM TBLCARI C LEFT OUTER JOIN "
                                             "TBLTEMSILCIPOZISYON P ON P.KARTNO = C.POZISYON  LEFT OUTER JOIN TBLPERSONEL PS "
                                             "ON PS.KARTNO = C.SORUMLU  WHERE C.DELETED = 0 AND C.KOD1 = 'X'")));
    EXPECT_EQ(LivePersonelSQL(mssql),
              "Select KARTNO, AD + ' ' + SOYAD AS ADSOYAD FROM TBLPERSONEL\nWHERE DELETED = 0");
    // One table and no alias here, so the filter goes in as it is.
    EXPECT_EQ(CarilerSearchSQL(QStringLiteral("KOD2 = 'B'")),
              "Select ID, FIRMAKODU, FIRMAUNVANI, FIRMAADI, RISKLIMITI, VERGIDAIRESI, VERGINO,  URL, EMAIL, KOD1, KOD2, "
              "KOD3, KOD4, KOD5 From TBLCARI Where DELETED = 0 AND KOD2 = 'B'");
}

TEST(BuiltinReportTexts, DatesTakeTheServersFormOrTheShortForm)
{
    TMSSQLTable mssql;
    TSQLiteTable sqlite;
    // The same day in both dialects; ShortDate takes no dialect and drops the time.
    EXPECT_EQ(DialectDate(mssql, kStart), "04.03.2024 00:00:00");
    EXPECT_EQ(DialectDate(sqlite, kStart), "2024-03-04 00:00:00");
    EXPECT_EQ(ShortDate(kStart), "04.03.2024");
    EXPECT_EQ(StokSatisWhere(mssql, 7, kStart, kEnd),
              "WHERE S.KARTNO = 7 AND B.DELETED = 0  AND B.TARIH >= '04.03.2024 00:00:00' AND B.TARIH <= '10.03.2024 "
              "00:00:00'");
}

}  // namespace
