/*
 * Checks the SQL that the table builders write for five server dialects, mostly by comparing text
 * and, for SQLite, also by running it. A test takes a builder directly or from CreateTableBuilder,
 * fills its field list by hand or with CopyFrom, sets the table name, calls one generator and
 * reads the result through Lines() or Text(). A generator call replaces the lines of the call
 * before it, so one builder can serve several checks in turn. The insert and update generators
 * also take an open query and write the values of its current row, including edits that are not
 * posted. The SQLite fixture supplies that query, standing on a source table with one row.
 */
#include "framework/data/basetable.h"
#include "platform/db/query.h"
#include "platform/db/tests/sqlitetestdb.h"
#include "platform/text/clock.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

// Gives every dialect the same name and columns, so differences between the expected texts come
// from the builder alone. The sizes passed in do not all reach the text: TUTAR is added with 8 and
// 2, yet each dialect is expected to write (18, 8), while the 20 of KOD does appear.
void AddExampleColumns(TBaseTable& t)
{
    t.SetTableName(QStringLiteral("TBLORNEK"));
    t.FieldList().AddField(QStringLiteral("ID"), ftAutoInc, fkData, 0, 0, QString(), true, true);
    t.FieldList().AddField(QStringLiteral("KOD"), ftWideString, fkData, 20, 0, QString(), true, true);
    t.FieldList().AddField(QStringLiteral("TUTAR"), ftFloat, fkData, 8, 2, QString(), true, true);
    t.FieldList().AddField(QStringLiteral("TARIH"), ftDateTime, fkData, 0, 0, QString(), true, true);
}

// The whole list is compared, so the split into lines is part of the expectation: one line per
// column, with the closing text attached to the last column or on a line of its own where a
// dialect adds one.
struct CreateCase {
    sserverType type;
    bool temp;
    QStringList lines;
};

}  // namespace

TEST(TableBuilder, CreateTableTextOfEveryDialect)
{
    // Temporary tables differ most. SQL Server only gets a # before the name, SQLite and MySQL put
    // a drop line first, Firebird recreates the table and keeps its rows over a commit, and
    // PostgreSQL loses the schema and the quotes. SQLite has no closing Primary Key clause,
    // because it accepts AUTOINCREMENT only directly behind the column's own PRIMARY KEY.
    const CreateCase cases[] = {
        {ssMSSQL, false,
         {"Create Table TBLORNEK(", "ID INTEGER NOT NULL IDENTITY(1, 1),", "KOD NVARCHAR(20) COLLATE TURKISH_CI_AS,",
          "TUTAR DECIMAL(18, 8),", "TARIH DATETIME , Primary Key (ID)) On [PRIMARY]"}},
        {ssMSSQL, true,
         {"Create Table #TBLORNEK(", "ID INTEGER NOT NULL IDENTITY(1, 1),", "KOD NVARCHAR(20) COLLATE TURKISH_CI_AS,",
          "TUTAR DECIMAL(18, 8),", "TARIH DATETIME , Primary Key (ID)) On [PRIMARY]"}},
        {ssSQLite, false,
         {"Create Table TBLORNEK(", "ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,",
          "KOD NVARCHAR(20) COLLATE TURKISH_CI,", "TUTAR NUMERIC(18, 8),", "TARIH DATETIME )"}},
        {ssSQLite, true,
         {"Drop Table if Exists temp.TBLORNEK;", "Create Temp Table TBLORNEK(",
          "ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,", "KOD NVARCHAR(20) COLLATE TURKISH_CI,",
          "TUTAR NUMERIC(18, 8),", "TARIH DATETIME )"}},
        {ssMYSQL, false,
         {"Create Table TBLORNEK(", "ID INTEGER NOT NULL AUTO_INCREMENT,",
          "KOD NVARCHAR(20) CHARACTER SET utf8 COLLATE utf8_turkish_ci,", "TUTAR DECIMAL(18, 8),",
          "TARIH DATETIME , Primary Key (ID))"}},
        {ssMYSQL, true,
         {"Drop Temporary Table if Exists TBLORNEK;", "Create Temporary Table TBLORNEK(",
          "ID INTEGER NOT NULL AUTO_INCREMENT,", "KOD NVARCHAR(20) CHARACTER SET utf8 COLLATE utf8_turkish_ci,",
          "TUTAR DECIMAL(18, 8),", "TARIH DATETIME , Primary Key (ID))"}},
        {ssFirebird, false,
         {"Create Table TBLORNEK(", "ID INTEGER NOT NULL ,", "KOD NVARCHAR(20) CHARACTER SET WIN1254 COLLATE PXW_TURK,",
          "TUTAR DECIMAL(18, 8),", "TARIH TIMESTAMP , Primary Key (ID))"}},
        {ssFirebird, true,
         {"ReCreate Global Temporary Table TBLORNEK(", "ID INTEGER NOT NULL ,",
          "KOD NVARCHAR(20) CHARACTER SET WIN1254 COLLATE PXW_TURK,", "TUTAR DECIMAL(18, 8),",
          "TARIH TIMESTAMP , Primary Key (ID))", "ON COMMIT PRESERVE ROWS"}},
        {ssPostgre, false,
         {"Create Table public.\"TBLORNEK\"(", "ID INTEGER NOT NULL ,", "KOD NVARCHAR(20) ,", "TUTAR NUMERIC(18, 8),",
          "TARIH TIMESTAMP , Primary Key (ID))", ";"}},
        {ssPostgre, true,
         {"Create local Temporary Table TBLORNEK(", "ID INTEGER NOT NULL ,", "KOD NVARCHAR(20) ,",
          "TUTAR NUMERIC(18, 8),", "TARIH TIMESTAMP , Primary Key (ID))", ";"}},
    };
    for (const CreateCase& c : cases) {
        // A new builder for each case keeps columns and the temporary flag from carrying over into
        // the next one.
        auto t = CreateTableBuilder(c.type);
        AddExampleColumns(*t);
        t->SetTempTable(c.temp);
        // With true the ID column becomes the primary key and gets NOT NULL. The edge cases below
        // pass false and get neither.
        t->CreateTableSQL(true);
        EXPECT_EQ(t->Lines(), c.lines) << "server " << c.type << " temp " << c.temp;
    }
}

// Covers what CreateTableSQL leaves out: the whole text when there are no columns, the key when it
// is not asked for, and single columns or defaults that a dialect does not write.
TEST(TableBuilder, CreateTableEdgeCases)
{
    TMSSQLTable t;
    t.SetTableName(QStringLiteral("T"));
    t.CreateTableSQL(true);
    EXPECT_TRUE(t.Lines().isEmpty());  // no columns, no text

    // Without a key: no primary key and no file group; lookups in, calculated out.
    t.FieldList().AddField(QStringLiteral("A"), ftInteger, fkData, 0, 0, QStringLiteral("0"), true, true);
    // The default of a text column is quoted and its inner quote doubled, so O'N becomes 'O''N'.
    // Number and boolean defaults in this list are written bare.
    t.FieldList().AddField(QStringLiteral("L"), ftString, fkLookup, 5, 0, QStringLiteral("O'N"), true, true);
    t.FieldList().AddField(QStringLiteral("C"), ftInteger, fkCalculated, 0, 0, QString(), true, true);
    // A plain data field, yet it is missing from the expected text just like the calculated one:
    // the SQL Server builder writes no column for this type.
    t.FieldList().AddField(QStringLiteral("G"), ftGuid, fkData, 0, 0, QString(), true, true);
    // The column is written but its default x is not, so a default given to a memo field is
    // dropped here.
    t.FieldList().AddField(QStringLiteral("M"), ftWideMemo, fkData, 0, 0, QStringLiteral("x"), true, true);
    t.FieldList().AddField(QStringLiteral("B"), ftBoolean, fkData, 0, 0, QStringLiteral("1"), true, true);
    t.CreateTableSQL(false);
    EXPECT_EQ(t.Lines(), (QStringList{"Create Table T(", "A INTEGER DEFAULT 0,",
                                      "L NVARCHAR(5) COLLATE TURKISH_CI_AS DEFAULT 'O''N',",
                                      "M NTEXT COLLATE TURKISH_CI_AS,", "B SMALLINT DEFAULT 1)"}));

    TSQLiteTable s;
    s.SetTableName(QStringLiteral("T"));
    // Without a key the auto-increment field falls back to a plain INTEGER, as SQLite would reject
    // AUTOINCREMENT on a column that is not the primary key.
    s.FieldList().AddField(QStringLiteral("ID"), ftAutoInc, fkData, 0, 0, QString(), true, true);
    s.FieldList().AddField(QStringLiteral("M"), ftMemo, fkData, 0, 0, QString(), true, true);
    s.CreateTableSQL(false);
    EXPECT_EQ(s.Lines(), (QStringList{"Create Table T(", "ID INTEGER,", "M TEXT COLLATE TURKISH_CI)"}));
}

TEST(TableBuilder, FragmentsAndLiterals)
{
    // SQLite's NowString is a literal taken from this clock, so the time must be fixed before the
    // expected text can be known. The other four dialects return a server function and do not
    // depend on it.
    Clock::SetFixed(QDateTime(QDate(2024, 1, 5), QTime(10, 20, 30)));
    const QDateTime dt(QDate(2024, 1, 5), QTime(10, 20, 30));
    // One row per dialect, one member per fragment. An empty index hint means the dialect has none
    // to write, which is the case for all but SQL Server. Firebird is the only one whose date
    // without time has no 00:00:00 behind it.
    const struct {
        sserverType type;
        const char *limited, *isNull, *index, *withTime, *withoutTime, *now, *tempName, *drop, *tempDrop, *concat,
            *like;
    } cases[] = {
        {ssMSSQL, "Select  TOP 1 * From T", "ISNULL(A, 0)", "WITH(INDEX=IX)", "05.01.2024 10:20:30",
         "05.01.2024 00:00:00", "GETDATE()", "#TBLX", "Drop Table TblX;", "Drop Table #TBLX;", "+", "LIKE"},
        {ssSQLite, "Select * From T Limit 1", "Coalesce(A,0)", "", "2024-01-05 10:20:30", "2024-01-05 00:00:00",
         "'2024-01-05 10:20:30'", "TBLX", "Drop Table if Exists TblX", "Drop Table if Exists temp.TBLX", "||", "LIKE"},
        {ssMYSQL, "Select * From T Limit 1", "Coalesce(A,0)", "", "2024/01/05 10:20:30", "2024/01/05 00:00:00",
         "NOW()", "TBLX", "Drop Table if Exists TblX;", "Drop Temporary Table if Exists TBLX;", "+", "LIKE"},
        {ssFirebird, "Select  FIRST 1 * From T", "Coalesce(A,0)", "", "05.01.2024 10:20:30", "05.01.2024",
         "current_timestamp", "TBLX", "Drop Table TblX;", "Drop Table TBLX;", "||", "LIKE"},
        {ssPostgre, "Select * From T Limit 1", "Coalesce(A,0)", "", "05.01.2024 10:20:30", "05.01.2024 00:00:00",
         "current_timestamp", "TBLX", "Drop Table If Exists TblX;", "Drop Table If Exists TBLX;", "+", "ILIKE"},
    };
    for (const auto& c : cases) {
        auto t = CreateTableBuilder(c.type);
        SCOPED_TRACE(int(c.type));
        // The limit is placed by dialect: behind the Select word as TOP or FIRST, or at the end as
        // Limit. The double space in the first form is part of the expected text.
        EXPECT_EQ(t->LimitedSelect(QStringLiteral("Select * From T"), 1), QLatin1String(c.limited));
        EXPECT_EQ(t->WithIsNull(QStringLiteral("A"), QStringLiteral("0")), QLatin1String(c.isNull));
        EXPECT_EQ(t->WithIndex(QStringLiteral("IX")), QLatin1String(c.index));
        EXPECT_EQ(t->DateToStr(dt, true), QLatin1String(c.withTime));
        EXPECT_EQ(t->DateToStr(dt, false), QLatin1String(c.withoutTime));
        EXPECT_EQ(t->NowString(), QLatin1String(c.now));
        EXPECT_EQ(t->ConcatStr(), QLatin1String(c.concat));
        EXPECT_EQ(t->LikeString(), QLatin1String(c.like));
        // Mixed case shows a difference between the two states: a normal table keeps TblX as
        // given, while a temporary one is expected in capitals as TBLX, with # before it on SQL
        // Server.
        t->SetTableName(QStringLiteral("TblX"));
        EXPECT_EQ(t->FullTableName(), QStringLiteral("TblX"));
        EXPECT_EQ(t->DropTableText(), QLatin1String(c.drop));
        // Switched on only after the checks for a normal table, since the flag changes the answers
        // of both FullTableName and DropTableText.
        t->SetTempTable(true);
        EXPECT_EQ(t->FullTableName(), QLatin1String(c.tempName));
        EXPECT_EQ(t->DropTableText(), QLatin1String(c.tempDrop));
        // A row limit belongs to a Select. This makes sure that no dialect puts the number in
        // front of the Set of an update; the SQL Server check below compares the whole text and
        // expects it unchanged.
        EXPECT_EQ(t->LimitedSelect(QStringLiteral("Update T Set A = 1"), 1).contains(QLatin1String("1 Set")), false);
    }
    // The clock is set through a static call, so the value would outlive this test. Failed EXPECT
    // checks do not leave the function, so this line is reached after them too.
    Clock::SetFixed(QDateTime());

    TMSSQLTable ms;
    EXPECT_EQ(ms.LimitedSelect(QStringLiteral("Update T Set A = 1"), 5), QStringLiteral("Update T Set A = 1"));
    EXPECT_EQ(ms.NewAutoIncStrFmt(), QStringLiteral("Select IsNull(Max(%s), 1) + 1"));
    // The free function writes four decimals and a point. Values written by InsertSQL and
    // UpdateSQL have eight instead, as in 1234.50000000.
    EXPECT_EQ(FloatToSQLStr(1234.5), QStringLiteral("1234.5000"));
    // Zero and the spellings of false, long or short, give 0. The other texts tried here give 1,
    // also a number other than one such as 2.
    const struct { const char* text; const char* value; } bools[] = {{"0", "0"}, {"False", "0"}, {"f", "0"},
                                                                     {"1", "1"}, {"True", "1"}, {"2", "1"}};
    for (const auto& b : bools) EXPECT_EQ(ms.BoolValueToStr(QLatin1String(b.text)), QLatin1String(b.value)) << b.text;
}

// A column may hold a time of day, so a plain comparison with the date would miss rows. SQLite
// moves the bounds and leaves the column bare; SQL Server strips the time from the column and
// compares whole days.
TEST(TableBuilder, ADayConditionIgnoresTheTimeOfTheColumn)
{
    const QDate day(2024, 3, 4);
    const TSQLiteTable lite;
    EXPECT_EQ(lite.DayCondition("TARIH", TDayRange::Before, day), "TARIH < '2024-03-04 00:00:00'");
    // The range is half open: 2024-03-04 23:59:59 is in, 2024-03-05 00:00:00 is out. UpTo uses the
    // same upper bound and simply has no lower one.
    EXPECT_EQ(lite.DayCondition("TARIH", TDayRange::On, day),
              "TARIH >= '2024-03-04 00:00:00' AND TARIH < '2024-03-05 00:00:00'");
    EXPECT_EQ(lite.DayCondition("TARIH", TDayRange::UpTo, day), "TARIH < '2024-03-05 00:00:00'");
    // SQLite's dates are written year first and need no setting. The SQL Server texts put the day
    // first, so 04.03.2024 could be read as April 3 unless the session is told DMY.
    EXPECT_TRUE(lite.DateFormatLine().isEmpty());
    const TMSSQLTable server;
    // Style 104 gives dd.mm.yyyy without a time, so the cast back always lands on midnight of the
    // same day.
    const QString dayOf = "CAST(CONVERT(VARCHAR, TARIH, 104) AS DATETIME)";
    EXPECT_EQ(server.DayCondition("TARIH", TDayRange::Before, day), dayOf + " < '04.03.2024 00:00:00'");
    // Both sides are midnights here, so after 03.03. and before 05.03. leaves exactly the 4th. The
    // same reasoning lets UpTo use <= with the day itself.
    EXPECT_EQ(server.DayCondition("TARIH", TDayRange::On, day),
              dayOf + " > '03.03.2024 00:00:00' AND " + dayOf + " < '05.03.2024 00:00:00'");
    EXPECT_EQ(server.DayCondition("TARIH", TDayRange::UpTo, day), dayOf + " <= '04.03.2024 00:00:00'");
    EXPECT_EQ(server.DateFormatLine(), "Set DateFormat DMY");
}

// Names are compared without regard to case, so Kod and KOD are the same name to a lookup. Both
// stay in the list, but only the later one can be reached by name; the earlier one needs its
// index.
TEST(TableBuilder, FieldListFindsTheLastOfEqualNamesAndDisablesFields)
{
    TSQLiteTable t;
    t.FieldList().AddField(QStringLiteral("Kod"), ftString, fkData, 5, 0, QString(), true, true);
    const PBaseField second = t.FieldList().AddField(QStringLiteral("KOD"), ftString, fkData, 9, 0, QString(), true, true);
    EXPECT_EQ(t.FieldList().FieldByName(QStringLiteral("kod")), second);
    EXPECT_EQ(t.FieldList().FieldByName(QStringLiteral("YOK")), nullptr);
    // Takes the field out of both insert and update, and touches only the one that FieldByName
    // finds. The first field of the same name stays visible.
    t.DisableField(QStringLiteral("kod"));
    EXPECT_FALSE(second->fVisibleInInsert);
    EXPECT_FALSE(second->fVisibleInUpdate);
    EXPECT_TRUE(t.FieldList().Items(0)->fVisibleInInsert);
    // An unknown name must pass without an error and without an effect.
    t.DisableField(QStringLiteral("YOK"));
    t.FieldList().Reset();
    EXPECT_EQ(t.FieldList().Count(), 0);
}

// Gives each test an open query on the single row of KAYNAK. The row is chosen for its awkward
// values: a quote inside a text, a fraction, a date with and one without a time, a null integer
// and a blob that is left null.
class BuilderOnSqlite : public SqliteTest {
protected:
    void SetUp() override
    {
        SqliteTest::SetUp();
        conn.Execute(QStringLiteral(
            "Create Table KAYNAK(ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, KOD NVARCHAR(20), "
            "TUTAR NUMERIC(18, 8), TARIH DATETIME, GUN DATE, B BOOLEAN, N INTEGER, RESIM BLOB);"
            "Insert Into KAYNAK(KOD, TUTAR, TARIH, GUN, B, N) "
            "Values('O''Neil', 1234.5, '2024-01-05 10:20:30', '2024-02-01', 1, NULL)"));
        source.SetSQLText(QStringLiteral("Select * From KAYNAK"));
        source.Open();
    }
    // The connection comes from the base class, so it is built before this query and destroyed
    // after it.
    zd::TQuery source{&conn};
};

TEST_F(BuilderOnSqlite, InsertAndUpdateTextOfSqlServerAndSqlite)
{
    TMSSQLTable ms;
    ms.CopyFrom(source);
    ms.SetTableName(QStringLiteral("TBLORNEK"));
    // The picture cannot be written as a literal, so its field is switched off and the column
    // comes back through the extra arguments of InsertSQL: a name and the parameter :RESIM.
    // Without this step the column would be named twice.
    ms.DisableField(QStringLiteral("RESIM"));
    ms.InsertSQL(source, QStringLiteral("RESIM"), QStringLiteral(":RESIM"));
    // ID is missing because CopyFrom takes the key out of the text. The null in N is written as 0,
    // and GUN, a date column, has no time, unlike in the SQLite text further down.
    EXPECT_EQ(ms.Lines(), (QStringList{"Set DateFormat DMY",
                                       "INSERT INTO TBLORNEK(KOD, TUTAR, TARIH, GUN, B, N, RESIM) SELECT 'O''Neil', "
                                       "1234.50000000, '05.01.2024 10:20:30', '01.02.2024', 1, 0, :RESIM"}));
    ms.UpdateSQL(source, QStringLiteral("ID = 1"));
    EXPECT_EQ(ms.Lines(), (QStringList{"Set DateFormat DMY",
                                       "UPDATE TBLORNEK SET KOD = 'O''Neil'\r,TUTAR = 1234.50000000\r"
                                       ",TARIH = '05.01.2024 10:20:30'\r,GUN = '01.02.2024'\r,B = 1\r,N = 0\r",
                                       "Where ID = 1"}));
    // An update without a condition would change every row of the table, so an empty one is
    // refused with an exception.
    EXPECT_THROW(ms.UpdateSQL(source, QString()), std::invalid_argument);

    TSQLiteTable lite;
    lite.CopyFrom(source);
    lite.SetTableName(QStringLiteral("TBLORNEK"));
    // Leaves KOD and GUN as the only columns in the text. ID need not be listed, because CopyFrom
    // has already switched it off.
    for (const char* name : {"TUTAR", "TARIH", "B", "N", "RESIM"}) lite.DisableField(QLatin1String(name));
    lite.InsertSQL(source);
    EXPECT_EQ(lite.Lines(), (QStringList{"INSERT INTO TBLORNEK(KOD, GUN) SELECT 'O''Neil', '2024-02-01 00:00:00'"}));
    for (const char* name : {"KOD", "GUN"}) lite.DisableField(QLatin1String(name));
    lite.UpdateSQL(source, QStringLiteral("ID = 1"));
    EXPECT_TRUE(lite.Lines().isEmpty());  // nothing to set: no statement and no Where line
    // The extra assignment is enough to make a statement even though no field is left to set, and
    // it starts without a comma.
    lite.UpdateSQL(source, QStringLiteral("ID = 1"), QStringLiteral("RESIM = :RESIM"));
    EXPECT_EQ(lite.Lines(), (QStringList{"UPDATE TBLORNEK SET RESIM = :RESIM", "Where ID = 1"}));

    // MySQL reads a backslash in a literal as an escape, so the builder doubles it as well as the
    // quote: C:\yol\O'N becomes C:\\yol\\O''N. The other dialects are not tested with a backslash
    // here.
    TMYSQLTable my;
    my.FieldList().AddField(QStringLiteral("KOD"), ftString, fkData, 20, 0, QString(), true, true);
    my.SetTableName(QStringLiteral("T"));
    // The new value lives only in the query's edit buffer. InsertSQL reads it from there, and
    // Cancel drops it, so KAYNAK is never changed.
    source.Edit();
    source.FieldByName(QStringLiteral("KOD")).SetValue(QStringLiteral("C:\\yol\\O'N"));
    my.InsertSQL(source);
    EXPECT_EQ(my.Text(), QStringLiteral("INSERT INTO T(KOD) SELECT 'C:\\\\yol\\\\O''N'"));
    source.Cancel();
}

TEST_F(BuilderOnSqlite, CopyFromTakesTypesSizesAndKeepsTheKeyOut)
{
    TSQLiteTable t;
    // Must be gone after CopyFrom, which replaces the field list and does not add to it.
    t.FieldList().AddField(QStringLiteral("OLD"), ftInteger, fkData, 0, 0, QString(), true, true);
    t.CopyFrom(source);
    ASSERT_EQ(t.FieldList().Count(), source.FieldCount());
    const TBaseField& id = *t.FieldList().FieldByName(QStringLiteral("ID"));
    // The same source column arrives as ftInteger in the SQLite builder and as ftAutoInc in the
    // Firebird one below, so the type depends on the builder as well as on the query.
    EXPECT_EQ(id.fType, ftInteger);
    EXPECT_FALSE(id.fVisibleInInsert);
    EXPECT_FALSE(id.fVisibleInUpdate);
    EXPECT_EQ(id.fSize, 4);
    const TBaseField& kod = *t.FieldList().FieldByName(QStringLiteral("KOD"));
    EXPECT_EQ(kod.fType, ftWideString);
    EXPECT_EQ(kod.fSize, 20);
    EXPECT_TRUE(kod.fVisibleInInsert);
    // The column is declared with eight decimals but the copied field says 4. The generated values
    // still carry eight, so the text does not follow this number.
    EXPECT_EQ(t.FieldList().FieldByName(QStringLiteral("TUTAR"))->fDecimal, 4);
    EXPECT_EQ(t.FieldList().FieldByName(QStringLiteral("OLD")), nullptr);

    TFireBirdTable fb;
    fb.CopyFrom(source);
    EXPECT_EQ(fb.FieldList().FieldByName(QStringLiteral("ID"))->fType, ftAutoInc);
    fb.SetTableName(QStringLiteral("TBLORNEK"));
    // Switches the key back on for inserts, which CopyFrom had prevented, and leaves TARIH as the
    // only other column. This is how the text for a generated key can be seen.
    for (int i = 0; i < fb.FieldList().Count(); ++i) {
        fb.FieldList().Items(i)->fVisibleInInsert = fb.FieldList().Items(i)->fName == u"ID" ||
                                                     fb.FieldList().Items(i)->fName == u"TARIH";
    }
    // Firebird computes the key inside the statement: the highest ID plus one, or 0 + 1 = 1 for an
    // empty table. The text also uses VALUES where the SQL Server and SQLite ones use SELECT.
    fb.InsertSQL(source);
    EXPECT_EQ(fb.Text(), QStringLiteral("INSERT INTO TBLORNEK(ID, TARIH) VALUES((Select COALESCE(Max(ID), 0) + 1 "
                                        "From TBLORNEK), '05.01.2024 10:20:30')"));
}

TEST_F(BuilderOnSqlite, BooleansAndEmptyValues)
{
    TMSSQLTable ms;
    ms.SetTableName(QStringLiteral("T"));
    ms.FieldList().AddField(QStringLiteral("B"), ftBoolean, fkData, 0, 0, QString(), true, true);
    // N is an integer column holding null, declared as boolean on purpose: the builder goes by the
    // type in its own list, not by that of the query, and SQL Server gets 0 for it.
    ms.FieldList().AddField(QStringLiteral("N"), ftBoolean, fkData, 0, 0, QString(), true, true);
    ms.FieldList().AddField(QStringLiteral("TARIH"), ftDateTime, fkData, 0, 0, QString(), true, true);
    source.Edit();
    source.FieldByName(QStringLiteral("TARIH")).Clear();
    ms.InsertSQL(source);
    EXPECT_EQ(ms.Lines().last(), QStringLiteral("INSERT INTO T(B, N, TARIH) SELECT 1, 0, NULL"));
    ms.UpdateSQL(source, QStringLiteral("ID = 1"));
    // Index 1, because the date format line comes first.
    EXPECT_EQ(ms.Lines().at(1), QStringLiteral("UPDATE T SET B = 1\r,N = 0\r,TARIH = NULL\r"));

    TSQLiteTable lite;
    lite.SetTableName(QStringLiteral("T"));
    lite.FieldList().AddField(QStringLiteral("B"), ftBoolean, fkData, 0, 0, QString(), true, true);
    lite.FieldList().AddField(QStringLiteral("N"), ftBoolean, fkData, 0, 0, QString(), true, true);
    lite.UpdateSQL(source, QStringLiteral("ID = 1"));
    // SQLite writes the word True, and the null boolean N is left out of the update altogether, so
    // the statement does not touch that column.
    EXPECT_EQ(lite.Lines().first(), QStringLiteral("UPDATE T SET B = True\r"));
    source.Cancel();
}

TEST_F(BuilderOnSqlite, GeneratedStatementsRunOnSqlite)
{
    TSQLiteTable t;
    AddExampleColumns(t);
    t.CreateTableSQL(true);
    conn.Execute(t.Text());
    conn.Execute(QStringLiteral("Insert Into TBLORNEK(KOD) Values('gerçek')"));

    // Replaces the columns used for creating the table, and with them the visible key. The insert
    // then names no ID and SQLite assigns 2, as the row inserted by hand already has 1.
    t.CopyFrom(source);
    t.SetTableName(QStringLiteral("TBLORNEK"));
    // TBLORNEK has none of these columns, so the insert would fail if they stayed in the text.
    for (const char* name : {"GUN", "B", "N", "RESIM"}) t.DisableField(QLatin1String(name));
    t.InsertSQL(source);
    conn.Execute(t.Text());
    source.Edit();
    source.FieldByName(QStringLiteral("KOD")).SetValue(QStringLiteral("Güncel"));
    // 0.125 is exact both in binary and in eight decimals, so the way through text cannot change
    // it.
    source.FieldByName(QStringLiteral("TUTAR")).SetValue(0.125);
    t.UpdateSQL(source, QStringLiteral("ID = 2"));
    conn.Execute(t.Text());
    source.Cancel();
    const ResultSet r = conn.Fetch(QStringLiteral("Select ID, KOD, TUTAR, TARIH From TBLORNEK Order By ID"));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("gerçek"));
    EXPECT_EQ(r.rows[1][1].toString(), QStringLiteral("Güncel"));
    EXPECT_DOUBLE_EQ(r.rows[1][2].toDouble(), 0.125);
    EXPECT_EQ(r.rows[1][3].toString(), QStringLiteral("2024-01-05 10:20:30"));

    // A temporary table of the same name: created, used and dropped; the real one stays.
    TSQLiteTable temp;
    AddExampleColumns(temp);
    temp.SetTempTable(true);
    temp.CreateTableSQL(true);
    conn.Execute(temp.Text());
    conn.Execute(temp.Text());  // again: its own drop goes first
    // FullTableName gives the bare name, and SQLite looks in the temp schema first, so the row
    // lands in the temporary table although a real one of the same name exists.
    conn.Execute(QStringLiteral("Insert Into ") + temp.FullTableName() + QStringLiteral("(KOD) Values('geçici')"));
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From temp.TBLORNEK")).toInt(), 1);
    conn.Execute(temp.DropTableText());
    // The second drop finds nothing and must still succeed, which the "if Exists" in the text
    // ensures. The bare name then means the real table again, with its two rows.
    conn.Execute(temp.DropTableText());
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From TBLORNEK")).toInt(), 2);
}

// The one statement copying a table's rows stores what the text of each row stores, value
// for value and type for type, also for cells the reader and SQL would convert apart.
TEST_F(BuilderOnSqlite, AnInsertFromATableStoresWhatTheTextStores)
{
    // Has no ID column, so the rows are later read in the order of their rowid, which is the order
    // of insertion.
    conn.Execute(QStringLiteral("Create Table HEDEF(KOD NVARCHAR(20), TUTAR NUMERIC(18, 8), TARIH DATETIME, GUN DATE, "
                                "B BOOLEAN, N INTEGER)"));
    // Values where two ways of converting could part: fractions such as 0.123456785 that end in a
    // 5 just past the eighth decimal, integers above 2^53 = 9007199254740992 that a double cannot
    // hold exactly, texts in number, date and boolean columns, and empty text beside null.
    conn.Execute(QStringLiteral(
        "Insert Into KAYNAK(KOD, TUTAR, TARIH, GUN, B, N) Values"
        "('İkinci', 10.005, NULL, NULL, 0, 7),"
        "(NULL, 0.123456785, 'yok', '', 'T', 2.5),"
        "('', NULL, '2024-03-04', '2024-03-05 00:00:00', NULL, 'abc'),"
        "('büyük', 12345678901234567, '2024-03-04T08:09:10', NULL, 'F', 9007199254740993),"
        "('metin', '1,5', NULL, NULL, 'x', '12'),"
        "('küçük', -0.000000005, NULL, NULL, 2, -3.5),"
        "(12, 3, NULL, NULL, 1, NULL)"));
    // The query was opened before these rows were added and is opened again to read them.
    source.Close();
    source.Open();
    TSQLiteTable t;
    t.CopyFrom(source);
    t.SetTableName(QStringLiteral("HEDEF"));
    t.DisableField(QStringLiteral("RESIM"));
    int rows = 0;
    // First way: one statement per row, built from the reader's values. The counter gives 8 rows,
    // the fixture's own one and the seven added above.
    for (source.First(); !source.Eof(); source.Next(), ++rows) {
        t.InsertSQL(source);
        conn.Execute(t.Text());
    }
    // Second way: a single statement in which SQLite converts the values itself. The sort order
    // travels inside the condition text, so that row n of this copy matches row n of the first.
    const QString copy = t.InsertSelectSQL(QStringLiteral("KAYNAK"), QStringLiteral("ID >= 1 ORDER BY ID"));
    EXPECT_TRUE(copy.startsWith(QLatin1String("INSERT INTO HEDEF(KOD, TUTAR, TARIH, GUN, B, N) SELECT "))) << copy.toStdString();
    conn.Execute(copy);
    // The storage class is compared too, because the number 1 and the text '1' look the same once
    // turned into strings.
    const QString columns = QStringLiteral("KOD, typeof(TUTAR), TUTAR, typeof(TARIH), TARIH, GUN, typeof(B), B, typeof(N), N");
    const ResultSet stored = conn.Fetch(QStringLiteral("Select ") + columns + QStringLiteral(" From HEDEF Order By rowid"));
    ASSERT_EQ(stored.rows.size(), size_t(2 * rows));
    // Null gets a word of its own, otherwise it would look the same as an empty text.
    const auto text = [&stored](int row) {
        QStringList cells;
        for (const QVariant& cell : stored.rows[size_t(row)])
            cells << (cell.isNull() ? QStringLiteral("NULL") : cell.toString());
        return cells.join(QLatin1String(" | ")).toStdString();
    };
    // The first half came from the loop and the second from the single statement, so with 8 rows
    // row 0 is compared with row 8 and row 7 with row 15.
    for (int row = 0; row < rows; ++row)
        EXPECT_EQ(text(row), text(row + rows)) << row;
}

// An empty text tells the caller that this builder cannot copy rows in one statement. The list has
// a usable column, so the emptiness is not due to missing fields.
TEST(BuilderInsertSelect, OnlySqliteCopiesRowsInOneStatement)
{
    TMSSQLTable ms;
    ms.FieldList().AddField(QStringLiteral("KOD"), ftString, fkData, 20, 0, QString(), true, true);
    ms.SetTableName(QStringLiteral("T"));
    EXPECT_TRUE(ms.InsertSelectSQL(QStringLiteral("K"), QStringLiteral("1 = 1")).isEmpty());
}

TEST_F(BuilderOnSqlite, AStoredTextThatIsNoDateIsWrittenAsNull)
{
    // SQLite stores any text in a date column, so a reader can meet values that are no dates. Both
    // an unreadable word and an empty text must come out as NULL, not as a quoted literal.
    conn.Execute(QStringLiteral("Update KAYNAK Set TARIH = 'yok', GUN = ''"));
    source.Refresh();
    const struct { sserverType type; const char* line; } cases[] = {
        {ssMSSQL, "INSERT INTO T(TARIH, GUN) SELECT NULL, NULL"},
        {ssSQLite, "INSERT INTO T(TARIH, GUN) SELECT NULL, NULL"},
    };
    for (const auto& c : cases) {
        auto t = CreateTableBuilder(c.type);
        t->SetTableName(QStringLiteral("T"));
        t->FieldList().AddField(QStringLiteral("TARIH"), ftDateTime, fkData, 0, 0, QString(), true, true);
        t->FieldList().AddField(QStringLiteral("GUN"), ftDate, fkData, 0, 0, QString(), true, true);
        t->InsertSQL(source);
        // The last line is the insert in both dialects; SQL Server has its date format line before
        // it.
        EXPECT_EQ(t->Lines().last(), QLatin1String(c.line)) << c.type;
    }
}
