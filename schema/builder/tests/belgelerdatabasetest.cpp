/*
 * Drives the builder of the attachments database against two back ends. The BelgelerOnSqlServer
 * tests pass a RunLog as the connection; it collects the builder's progress texts, marked with "»
 * ", and its SQL in one list, so the order of both can be compared. The BelgelerOnSqlite tests
 * build a real file and read its schema and rows back. Between them BelgelerFieldDefinition is
 * checked without a connection, since its column texts end up in the ALTER statements of an
 * update.
 */
#include "runlog.h"
#include "sqlitefilefixture.h"

#include "schema/builder/belgelerdatabase.h"
#include "schema/tables/tablegroups.h"

#include <gtest/gtest.h>

using namespace zd;
using zd::testing::RunLog;

namespace {

// Key under which the live columns are stored. It has to equal the builder's probe text character
// for character, the double space after Select included.
const QString kProbe = QStringLiteral("Select  TOP 1 * from TBLEKLIBELGELER");

class BelgelerOnSqlServer : public ::testing::Test {
protected:
    // Connected before a test body runs, so the first progress text of a run already lands in
    // log.executed beside the statements.
    BelgelerOnSqlServer() { log.Listen(database.Schema()); }

    // Describes the attachments table as the server would report it. Both assignments replace what
    // an earlier call set, so a loop can call this once per case.
    void Live(const QList<TLiveField>& fields)
    {
        log.liveTables = {"TBLEKLIBELGELER"};
        log.liveFields[kProbe] = fields;
    }

    TBelgelerDatabase database{std::make_unique<TBelgelerMSSQLTables>()};
    TMSSQLTable builder;
    RunLog log;
};

// The live columns that match the declaration. The cases below pick them by position (0 ID, 1
// MODULID, 2 KARTNO, 3 DOSYAADI, 4 ACIKLAMA, 5 BELGE), so reordering this list changes their
// meaning. It must also stay above kChecks, which copies from it during static initialisation.
const QList<TLiveField> kUpToDate = {{"ID", ftAutoInc, 0},         {"MODULID", ftInteger, 0},
                                     {"KARTNO", ftInteger, 0},     {"DOSYAADI", ftWideString, 128},
                                     {"ACIKLAMA", ftWideString, 128}, {"BELGE", ftBlob, 0}};

} // namespace

TEST_F(BelgelerOnSqlServer, SchemaIsDboWithoutAskingTheServer)
{
    // The test prepares no answer for a schema query, so "dbo" has to come from the schema object
    // itself.
    database.Schema().ReadSchemaName(log);
    EXPECT_EQ(database.Schema().SchemaName(), "dbo");
    EXPECT_TRUE(log.executed.isEmpty());
}

// No drop of every index before the table: the make step drops its index first.
TEST_F(BelgelerOnSqlServer, RebuildSendsItsTextsAndStatementsInOrder)
{
    database.CreateTables(log, builder);
    // Each progress text comes directly before the statements it announces. A new table gets
    // NVARCHAR columns, while the ALTER texts further down use VARCHAR.
    EXPECT_EQ(log.executed,
              QStringList({"» Tablolar Yeniden Oluşturuluyor...", "» TBLEKLIBELGELER Tablosu Yeniden Oluşturuluyor...",
                           "Create Table TBLEKLIBELGELER(\n"
                           "ID INTEGER NOT NULL IDENTITY(1, 1),\n"
                           "MODULID INTEGER,\n"
                           "KARTNO INTEGER,\n"
                           "DOSYAADI NVARCHAR(128) COLLATE TURKISH_CI_AS,\n"
                           "ACIKLAMA NVARCHAR(128) COLLATE TURKISH_CI_AS,\n"
                           "BELGE IMAGE, Primary Key (ID)) On [PRIMARY]",
                           "» TBLEKLIBELGELER Tablosu İçin TBLEKLIBELGELER_MODULIDKARTNO İndexi Kontrol Ediliyor...",
                           "Drop Index TBLEKLIBELGELER_MODULIDKARTNO ON TBLEKLIBELGELER",
                           "Create Index TBLEKLIBELGELER_MODULIDKARTNO ON TBLEKLIBELGELER(MODULID)"}));
}

// One state of the live table and the column statements an update should send for it. The index
// statements are left out because each case ends with the same two.
struct BelgelerCheckCase {
    const char* what;
    QList<TLiveField> live;
    QStringList statements; // between the table's text and the index
};

// Only a missing column or a too narrow text leads to a statement: DOSYAADI at 64 is altered to
// 128, ACIKLAMA at 200 stays. A live type that differs, such as MODULID as ftFloat, is left as it
// is. In the last case three columns are missing and DOSYAADI is 50 wide, which gives four lines
// in the order of declaration, joined by line breaks into a single list element because they go
// out as one command.
const BelgelerCheckCase kChecks[] = {
    {"up to date: nothing to send", kUpToDate, {}},
    {"a missing column is added as VARCHAR",
     {kUpToDate[0], kUpToDate[1], kUpToDate[2], kUpToDate[3], kUpToDate[5]},
     {" ALTER TABLE TBLEKLIBELGELER ADD ACIKLAMA VARCHAR(128) COLLATE TURKISH_CI_AS;"}},
    {"a narrower text is widened, a wider one kept",
     {kUpToDate[0], kUpToDate[1], kUpToDate[2], {"DOSYAADI", ftWideString, 64}, {"ACIKLAMA", ftWideString, 200},
      kUpToDate[5]},
     {" ALTER TABLE TBLEKLIBELGELER ALTER COLUMN DOSYAADI VARCHAR(128) COLLATE TURKISH_CI_AS;"}},
    {"a column of another type stays",
     {kUpToDate[0], {"MODULID", ftFloat, 0}, kUpToDate[2], {"DOSYAADI", ftString, 128}, kUpToDate[4],
      {"BELGE", ftMemo, 0}},
     {}},
    {"several changes go as one batch",
     {kUpToDate[0], kUpToDate[1], {"DOSYAADI", ftWideString, 50}},
     {" ALTER TABLE TBLEKLIBELGELER ADD KARTNO INTEGER;\n"
      " ALTER TABLE TBLEKLIBELGELER ALTER COLUMN DOSYAADI VARCHAR(128) COLLATE TURKISH_CI_AS;\n"
      " ALTER TABLE TBLEKLIBELGELER ADD ACIKLAMA VARCHAR(128) COLLATE TURKISH_CI_AS;\n"
      " ALTER TABLE TBLEKLIBELGELER ADD BELGE IMAGE;"}},
};

TEST_F(BelgelerOnSqlServer, UpdateIsNarrowerThanThePeriodTables)
{
    for (const BelgelerCheckCase& c : kChecks) {
        // The same log and database serve each case, so the statements of the case before have to
        // go first.
        log.executed.clear();
        Live(c.live);
        database.CheckTables(log, builder);
        const QStringList expected = QStringList{"Drop Index TBLEKLIBELGELER_MODULIDKARTNO ON TBLEKLIBELGELER"}
                                     + QStringList{"Create Index TBLEKLIBELGELER_MODULIDKARTNO ON TBLEKLIBELGELER(MODULID)"};
        QStringList statements = log.Statements();
        // Peels the statements from the end: first the Create Index, then the Drop before it. What
        // is left is the column batch, or nothing for an up to date table.
        EXPECT_EQ(statements.takeLast(), expected[1]) << c.what;
        EXPECT_EQ(statements.takeLast(), expected[0]) << c.what;
        EXPECT_EQ(statements, c.statements) << c.what;
        EXPECT_EQ(log.executed.mid(0, 2),
                  QStringList({"» Eksik Tablolar Kontrol Ediliyor...", "» TBLEKLIBELGELER Tablosu Kontrol Ediliyor..."}))
            << c.what;
    }
}

TEST_F(BelgelerOnSqlServer, FailingAlterBatchAndDropAreIgnoredAFailingCreateIndexIsNot)
{
    // With only ID live, the other five columns are missing, so there is an ALTER batch that can
    // fail.
    Live({kUpToDate[0]});
    log.failingPrefixes = {"ALTER TABLE", "Drop Index"};
    EXPECT_NO_THROW(database.CheckTables(log, builder));
    // Assigning replaces the earlier prefixes, so the ALTER and the Drop succeed this time and the
    // exception can only come from Create Index.
    log.failingPrefixes = {"Create Index"};
    EXPECT_THROW(database.CheckTables(log, builder), DbError);
}

struct DefinitionCase {
    TFieldType type;
    int size;
    const char* defaultValue;
    const char* mssql;
    const char* sqlite;
};

// A quote in a text default is doubled, and a default of blanks counts as none, as the ftBlob row
// shows. The size of a float is not used: 8 gives a bare DECIMAL or NUMERIC. A type without a
// column text, here ftTimeStamp, yields an empty string on both servers.
const DefinitionCase kDefinitions[] = {
    {ftWideString, 128, "", "C VARCHAR(128) COLLATE TURKISH_CI_AS;", "C VARCHAR(128) COLLATE TURKISH_CI;"},
    {ftString, 20, "O'Neil", "C VARCHAR(20) COLLATE TURKISH_CI_AS DEFAULT 'O''Neil';",
     "C VARCHAR(20) COLLATE TURKISH_CI DEFAULT 'O''Neil';"},
    {ftFloat, 8, "", "C DECIMAL;", "C NUMERIC;"},
    {ftWideMemo, 0, "", "C NTEXT;", "C TEXT;"},
    {ftInteger, 0, "0", "C INTEGER DEFAULT 0;", "C INTEGER DEFAULT 0;"},
    {ftAutoInc, 0, "", "C INTEGER NOT NULL IDENTITY(1, 1);", "C INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT;"},
    {ftBlob, 0, " ", "C IMAGE;", "C BLOB;"},
    {ftTimeStamp, 0, "", "", ""},
};

TEST(BelgelerFieldDefinition, ColumnTextsOfBothServers)
{
    const TMSSQLTable mssql;
    const TSQLiteTable sqlite;
    for (const DefinitionCase& c : kDefinitions) {
        // Filled by position: name, type, size, decimals, default, kind and two flags. A change in
        // the member order of TBaseField would shift these values.
        const TBaseField field{"C", c.type, c.size, 0, c.defaultValue, fkData, true, true};
        EXPECT_EQ(BelgelerFieldDefinition(&field, mssql), c.mssql) << c.mssql;
        EXPECT_EQ(BelgelerFieldDefinition(&field, sqlite), c.sqlite) << c.sqlite;
    }
    // ftInteger has a column text when the kind is fkData, so the empty result here comes from
    // fkCalculated alone.
    const TBaseField calculated{"C", ftInteger, 0, 0, "", fkCalculated, true, true};
    EXPECT_EQ(BelgelerFieldDefinition(&calculated, mssql), "");
}

// The builder works through conn, while connection runs the tests' own SQL on the same file.
class BelgelerOnSqlite : public zd::testing::SqliteFileTest {
protected:
    BelgelerOnSqlite() : SqliteFileTest("DONEM2024BELGELER") {}
    QStringList Master() { return zd::testing::SchemaRows(connection); }
};

TEST_F(BelgelerOnSqlite, RebuildThenUpdateLeavesTheSameSchemaAndFiles)
{
    TBelgelerDatabase rebuild(std::make_unique<TBelgelerSQLiteTables>());
    rebuild.CreateTables(conn, builder);
    const QStringList built = Master();
    EXPECT_TRUE(built.contains("index|TBLEKLIBELGELER_MODULIDKARTNO|TBLEKLIBELGELER|CREATE INDEX TBLEKLIBELGELER_MODULIDKARTNO ON "
                               "TBLEKLIBELGELER(MODULID)"));
    // This row would be lost if the update dropped the table and made it again.
    connection.Execute("INSERT INTO TBLEKLIBELGELER(MODULID, KARTNO, DOSYAADI) VALUES(1, 7, 'fatura.pdf')");

    // A second object, so the update has to learn the state of the file from the file and not from
    // what the rebuild left in memory.
    TBelgelerDatabase update(std::make_unique<TBelgelerSQLiteTables>());
    update.CheckTables(conn, builder);
    EXPECT_EQ(Master(), built);
    EXPECT_EQ(connection.Fetch("Select DOSYAADI From TBLEKLIBELGELER Where KARTNO = 7").rows.size(), 1u);
}

TEST_F(BelgelerOnSqlite, UpdateAddsAMissingColumnAndKeepsTheFiles)
{
    // A table made by hand that lacks ACIKLAMA and the index.
    connection.Execute("Create Table TBLEKLIBELGELER(ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, MODULID INTEGER, "
                       "KARTNO INTEGER, DOSYAADI NVARCHAR(128), BELGE BLOB)");
    connection.Execute("INSERT INTO TBLEKLIBELGELER(MODULID, KARTNO, DOSYAADI) VALUES(2, 9, 'resim.jpg')");
    TBelgelerDatabase update(std::make_unique<TBelgelerSQLiteTables>());
    update.CheckTables(conn, builder);
    // The query names ACIKLAMA, so it can run only after the update has added that column.
    const ResultSet r = connection.Fetch("Select DOSYAADI, ACIKLAMA From TBLEKLIBELGELER");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].value(0).toString(), "resim.jpg");
    EXPECT_EQ(r.columns.size(), 2);
}
