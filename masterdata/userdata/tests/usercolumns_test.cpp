/*
 * Checks the text that the user-column functions produce, with no database connection opened here.
 * An edited column list goes with a table builder into AlterUserTableSave, and the statements that
 * come back are compared with the expected SQL, so the builder passed in decides between the SQL
 * Server and the SQLite form. The later tests cover the rules for column names, the mapping from
 * live field types to editor kinds, the flagged column lists, and the select texts built for a
 * module number.
 */
#include "masterdata/userdata/usercolumns.h"
#include "masterdata/userdata/usermodules.h"
#include "masterdata/userdata/userpivot.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

const QString kTable = QStringLiteral("TBLSTOKLARUSERTABLE");

// A column as read from the table: the second name, kind and length repeat the first. Tests then
// change only the first three, and the difference between the two halves is the edit.
// Stored("NOTLAR", ukText, 20) with name set to ACIKLAMA is a rename.
TUserColumn Stored(const QString& name, int kind, int length)
{
    return TUserColumn{name, kind, length, name, kind, length, false};
}

// A column typed in the dialog and not yet in the table. The empty second name and the length of
// -1 mark that there is nothing stored to compare with, so it leads to an ADD and not to a rename
// or an ALTER COLUMN.
TUserColumn Added(const QString& name, int kind, int length)
{
    return TUserColumn{name, kind, length, QString(), 0, -1, false};
}

// One column with both a new name and a new length gives two statements. The ALTER names ACIKLAMA,
// which exists only once sp_Rename has run, so swapping the two would make the ALTER fail on an
// unknown column.
TEST(UserColumnSave, OnSqlServerTheRenameRunsFirstAndTheAlterUsesTheNewName)
{
    TMSSQLTable builder;
    TUserColumn notlar = Stored(QStringLiteral("NOTLAR"), ukText, 20);
    notlar.name = QStringLiteral("ACIKLAMA");
    notlar.length = 40;
    const TUserTableSave save = AlterUserTableSave(builder, kTable, {notlar});
    EXPECT_EQ(save.statements, (QStringList{"sp_Rename 'TBLSTOKLARUSERTABLE.NOTLAR','ACIKLAMA','COLUMN'\r\n",
                                            "ALTER TABLE TBLSTOKLARUSERTABLE ALTER COLUMN ACIKLAMA VARCHAR(40);\r\n"}));
    // The index statements travel beside the column statements, not among them. The drop is
    // conditional on the index being present, so it also works on a table that lacks it.
    EXPECT_EQ(save.dropIndex, QStringLiteral("IF EXISTS(SELECT * from sysindexes where name = 'TBLSTOKLARUSERTABLE_KARTNO') "
                                             "Drop Index TBLSTOKLARUSERTABLE_KARTNO ON TBLSTOKLARUSERTABLE"));
    EXPECT_EQ(save.createIndex, QStringLiteral("Create Index TBLSTOKLARUSERTABLE_KARTNO ON TBLSTOKLARUSERTABLE (KARTNO)"));
}

// Each row pairs an edited column list with the exact statements expected, where an empty list
// means that nothing may be sent.
TEST(UserColumnSave, OnSqlServerEachKindOfChangeSendsItsStatement)
{
    TMSSQLTable builder;
    TUserColumn number = Stored(QStringLiteral("MIKTAR"), ukNumber, 8);
    number.kind = ukText;
    number.length = 10;
    TUserColumn dropped = Stored(QStringLiteral("ESKI"), ukDate, 8);
    dropped.deleted = true;
    // The column has no stored counterpart, so dropping it would name a column the table lacks;
    // the expected result is no statement.
    TUserColumn addedAndDropped = Added(QStringLiteral("GECICI"), ukText, 5);
    addedAndDropped.deleted = true;
    // RENK and Renk are the same column once case is ignored, so this must not count as a rename.
    TUserColumn renamedByCase = Stored(QStringLiteral("RENK"), ukText, 10);
    renamedByCase.name = QStringLiteral("Renk");
    const struct {
        const char* what;
        QList<TUserColumn> columns;
        QStringList statements;
    } cases[] = {
        {"a number made a text of 10", {number}, {"ALTER TABLE TBLSTOKLARUSERTABLE ALTER COLUMN MIKTAR VARCHAR(10);\r\n"}},
        {"a stored column deleted", {dropped}, {"ALTER TABLE TBLSTOKLARUSERTABLE DROP COLUMN ESKI;\r\n"}},
        {"added and deleted in one dialog", {addedAndDropped}, {}},
        {"a name changed only in case", {renamedByCase}, {}},
        {"unchanged", {Stored(QStringLiteral("RESIM"), ukPicture, 0)}, {}},
        {"every kind added",
         {Added("A", ukText, 12), Added("B", ukNumber, 0), Added("C", ukDate, 0), Added("D", ukMemo, 0), Added("E", ukPicture, 0)},
         {"ALTER TABLE TBLSTOKLARUSERTABLE ADD A VARCHAR(12);\r\n", "ALTER TABLE TBLSTOKLARUSERTABLE ADD B DECIMAL(18, 8)\r\n",
          "ALTER TABLE TBLSTOKLARUSERTABLE ADD C DATETIME;\r\n", "ALTER TABLE TBLSTOKLARUSERTABLE ADD D TEXT;\r\n",
          "ALTER TABLE TBLSTOKLARUSERTABLE ADD E IMAGE;\r\n"}},
    };
    // The description in each row is printed on failure, as the loop would otherwise not tell
    // which case broke.
    for (const auto& c : cases)
        EXPECT_EQ(AlterUserTableSave(builder, kTable, c.columns).statements, c.statements) << c.what;
}

// SQLite has no ALTER COLUMN, so a new length means building a second table, copying the rows and
// taking over the old name. Statement 0 renames, 1 adds, 3 holds the new column definition, 4
// copies and 6 gives the new table its final name.
TEST(UserColumnSave, OnSqliteAChangedKindRebuildsTheTableAfterTheRenamesAndAdditions)
{
    TSQLiteTable builder;
    TUserColumn notlar = Stored(QStringLiteral("NOTLAR"), ukText, 20);
    notlar.name = QStringLiteral("ACIKLAMA");
    notlar.length = 40;
    const TUserTableSave save = AlterUserTableSave(builder, kTable, {notlar, Added(QStringLiteral("FIYAT"), ukNumber, 0)});
    // A fatal check, because the lines below index the list up to 6.
    ASSERT_EQ(save.statements.size(), 7);
    EXPECT_EQ(save.statements[0], QStringLiteral("ALTER TABLE TBLSTOKLARUSERTABLE RENAME COLUMN NOTLAR TO ACIKLAMA"));
    EXPECT_TRUE(save.statements[1].startsWith(QStringLiteral("ALTER TABLE TBLSTOKLARUSERTABLE ADD FIYAT NUMERIC(18, 8)")));
    EXPECT_TRUE(save.statements[3].contains(QStringLiteral("ACIKLAMA NVARCHAR(40) COLLATE TURKISH_CI"))) << save.statements[3].toStdString();
    // The copy reads ACIKLAMA and FIYAT from the old table, which works only because the rename
    // and the addition ran before it. ID and KARTNO are copied too, so each row keeps its key.
    EXPECT_EQ(save.statements[4], QStringLiteral("INSERT INTO TBLSTOKLARUSERTABLE_YENI(ID, KARTNO, ACIKLAMA, FIYAT) "
                                                 "SELECT ID, KARTNO, ACIKLAMA, FIYAT FROM TBLSTOKLARUSERTABLE"));
    EXPECT_EQ(save.statements[6], QStringLiteral("ALTER TABLE TBLSTOKLARUSERTABLE_YENI RENAME TO TBLSTOKLARUSERTABLE"));
}

// The accepted flag covers the whole list, not one column. Reserved names and duplicates are
// compared without case, so "id" and "notlar" beside NOTLAR are refused. A text length of 4000
// passes while 0 and 4001 do not, and kind 0 is no kind at all.
TEST(UserColumnNames, OnlyPlainDistinctIdentifiersOtherThanTheKeysWithATextLengthPass)
{
    const struct {
        QList<TUserColumn> columns;
        bool accepted;
    } cases[] = {
        {{Added("NOTLAR", ukText, 20), Added("_ek2", ukNumber, 0)}, true},
        {{Added("1AD", ukText, 20)}, false},
        {{Added("A-B", ukText, 20)}, false},
        {{Added("ÇEŞİT", ukText, 20)}, false},
        {{Added("", ukText, 20)}, false},
        {{Added("KARTNO", ukNumber, 0)}, false},
        {{Added("id", ukNumber, 0)}, false},
        {{Stored("NOTLAR", ukText, 20), Added("notlar", ukText, 20)}, false},
        {{Added("UZUN", ukText, 0)}, false},
        {{Added("UZUN", ukText, 4001)}, false},
        {{Added("UZUN", ukText, 4000)}, true},
        {{Added("TIPSIZ", 0, 0)}, false},
    };
    for (const auto& c : cases) {
        const QString error = UserColumnsError(c.columns);
        // The message shows the last column of the list, which is the offending one in the refused
        // cases; this needs every case to hold at least one column.
        EXPECT_EQ(error.isEmpty(), c.accepted) << c.columns.last().name.toStdString() << " " << error.toStdString();
    }
    // The same name is refused above when the row is live, so it is the deleted mark alone that
    // lets it through.
    TUserColumn gone = Added("1AD", ukText, 20);
    gone.deleted = true;
    EXPECT_TRUE(UserColumnsError({gone}).isEmpty()) << "a deleted row is not sent";
}

// Only the text type passes its size on, 30 giving 30. The others are given size 0 and take a
// length from their type, such as 8 for a float and 4 for an integer. A boolean has no kind of its
// own and shows as a text of length 1.
TEST(UserColumnKinds, LiveColumnsShowTheirKindAndLength)
{
    const struct {
        TFieldType type;
        int size;
        int kind;
        int length;
    } cases[] = {{ftWideString, 30, ukText, 30}, {ftFloat, 0, ukNumber, 8},  {ftInteger, 0, ukNumber, 4},
                 {ftTimeStamp, 0, ukDate, 8},    {ftWideMemo, 0, ukMemo, 0}, {ftBlob, 0, ukPicture, 0},
                 {ftBoolean, 0, ukText, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(UserColumnKindOf(c.type), c.kind) << c.type;
        EXPECT_EQ(UserColumnLengthOf(c.type, c.size), c.length) << c.type;
    }
}

// Fields are split at semicolons, with an optional flag after a colon that is cut off the field
// name. Captions are matched by position: KOD1 is third and gets the third caption, while EK is
// fourth of only three captions and shows its own name. A field without a flag is visible.
TEST(FlaggedColumns, AFlagOtherThanOneHidesAndMissingCaptionsFallBackToTheField)
{
    const QList<TFlaggedColumn> columns =
        FlaggedColumns(QStringLiteral("FIRMAKODU;FIRMAUNVANI:0;KOD1:1;EK"), QStringLiteral("Firma Kodu;Ünvanı;Özel Kod 1"));
    ASSERT_EQ(columns.size(), 4);
    EXPECT_TRUE(columns[0].visible);
    EXPECT_FALSE(columns[1].visible);
    EXPECT_EQ(columns[1].field, QStringLiteral("FIRMAUNVANI"));
    EXPECT_TRUE(columns[2].visible);
    EXPECT_EQ(columns[2].caption, QStringLiteral("Özel Kod 1"));
    EXPECT_EQ(columns[3].caption, QStringLiteral("EK"));
}

TEST(UserTableListModules, DocumentMastersNameTheirHeaderTableAndTheSpecialAccounts)
{
    TMSSQLTable builder;
    TUserTableListModule invoice;
    ASSERT_TRUE(UserTableListModule(12, builder, &invoice));
    EXPECT_EQ(invoice.caption, QStringLiteral("Satış Faturası"));
    EXPECT_EQ(invoice.detaySQL, QStringLiteral("Select * from TBLSATFATBASLIKUSERTABLE"));
    // A CARIID of -1 points to no account row, so the select must supply the word itself instead
    // of the joined code.
    EXPECT_TRUE(invoice.sql.contains(QStringLiteral("CASE B.CARIID WHEN -1 THEN 'Peşin' ELSE C.FIRMAKODU END AS FIRMAKODU")));
    EXPECT_TRUE(invoice.sql.contains(QStringLiteral("P.AD + ' ' + P.SOYAD AS PERSONEL")));
    EXPECT_TRUE(invoice.sql.endsWith(QStringLiteral("WHERE ISNULL(B.DELETED, 0) = 0")));
    TUserTableListModule voucher;
    ASSERT_TRUE(UserTableListModule(9, builder, &voucher));
    EXPECT_TRUE(voucher.sql.contains(QStringLiteral("WHEN -2 THEN 'AÇILIŞ' WHEN -3 THEN 'DEVİR'")));
    // Counting whole days from day 0 and adding them back removes the time: a row stamped 14:30
    // comes out as 00:00 of the same day.
    EXPECT_TRUE(voucher.sql.contains(QStringLiteral("DATEADD(DAY, DATEDIFF(DAY, 0, B.TARIH), 0) AS TARIH")));
    TUserTableListModule none;
    // A module number without a definition returns false, which callers must check before using
    // the output. The two lookups know different numbers: 12 is a user-table module, while 5 has
    // no user-fields module.
    EXPECT_FALSE(UserTableListModule(6, builder, &none));
    TUserFieldsModule fields;
    EXPECT_FALSE(UserFieldsModule(5, builder, &fields));
    ASSERT_TRUE(UserFieldsModule(2, builder, &fields));
    EXPECT_EQ(fields.joinTable, QStringLiteral("LEFT OUTER JOIN TBLBIRIMLEREX B WITH(INDEX=TBLBIRIMLEREX_KARTNO) ON T.ANABIRIM = B.KARTNO"));
    EXPECT_EQ(fields.where, QStringLiteral("WHERE ISNULL(T.DELETED, 0) = 0 AND STOKTIPI IN (0, 1, 2, 3)"));
}

TEST(UserFieldsRecords, OnSqlServerTheRecordsJoinThePivotWithItsIndexHint)
{
    TMSSQLTable builder;
    TUserFieldsModule stock;
    ASSERT_TRUE(UserFieldsModule(2, builder, &stock));
    // The leading # makes this a SQL Server temporary table, visible to the connection that made
    // it. The last two members are empty, and the expected select accordingly takes no column from
    // A.
    const TUserFieldsPivot pivot{QStringLiteral("#USERTABLE_3"), QStringLiteral("IXUSERFIELDSINDEX_3"), {}, {}};
    // The whole text is compared, carriage returns and spaces included, so a change in spacing
    // alone fails here. The outer join keeps cards that have no row in the pivot.
    EXPECT_EQ(UserFieldsRecordsSQL(builder, stock, pivot),
              QStringLiteral("Select STOKKODU, CINSI, GRUPADI, ETKENMADDE, B.BIRIMADI, T.KOD1,T.KOD2,T.KOD3,T.KOD4,T.KOD5 from "
                             "TBLSTOKLAR T \rLEFT OUTER JOIN TBLBIRIMLEREX B WITH(INDEX=TBLBIRIMLEREX_KARTNO) ON T.ANABIRIM = "
                             "B.KARTNO\r LEFT OUTER JOIN #USERTABLE_3 A WITH(INDEX=IXUSERFIELDSINDEX_3) ON T.KARTNO = A.KARTNO "
                             "\rWHERE ISNULL(T.DELETED, 0) = 0 AND STOKTIPI IN (0, 1, 2, 3)"));
}

}  // namespace
