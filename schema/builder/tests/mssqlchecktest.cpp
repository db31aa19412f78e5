/*
 * Tests the SQL Server schema object table by table, with FakeSchemaConnection in place of a
 * server. A test describes the live tables and columns, has the schema read the table names, runs
 * a check or create routine, and compares the statements and progress texts collected. The schema
 * decides what to send, while the table builder passed in supplies the dialect. Other tests settle
 * which failures end a run and which are ignored, and how databases are dropped and created.
 */
#include "fakeschemaconnection.h"

#include "schema/builder/mssqltables.h"
#include "schema/tables/tablegroups.h"

#include <gtest/gtest.h>

using namespace zd;
using zd::testing::FakeSchemaConnection;

namespace {

// The fake looks columns up by the exact probe text. With another spelling it would answer with an
// empty list and every column would seem to be missing.
const QString kIdreservProbe = QStringLiteral("Select  TOP 1 * from IDRESERV");

// The SQL Server schema object over a server that is not there.
class SqlServerCheck : public ::testing::Test {
protected:
    SqlServerCheck()
    {
        // Only this schema object reports into messages; the extra ones that some tests create
        // have no handler.
        schema.SetOnMessage([this](TTablolarDatabase&, const QString& msg) { messages << msg; });
    }

    // The table name has to be in the fake before ReadTableNames runs, because the schema decides
    // from the names it has read whether a table exists. The columns are fetched later, at the
    // probe.
    void LiveIdreserv(const QList<TLiveField>& fields, const QString& tableName = QStringLiteral("IDRESERV"))
    {
        conn.liveTables = {tableName};
        conn.liveFields[kIdreservProbe] = fields;
        schema.ReadTableNames(conn);
    }

    // The first three columns match the declaration, so a statement can only concern BELGENO.
    // Passing an empty list makes BELGENO missing.
    static QList<TLiveField> IdreservWith(const QList<TLiveField>& belgeno)
    {
        return QList<TLiveField>{{"ID", ftAutoInc, 0}, {"KARTNO", ftInteger, 0}, {"MODULID", ftInteger, 0}} + belgeno;
    }

    TMSSQLTables schema;
    TMSSQLTable builder;
    FakeSchemaConnection conn;
    QStringList messages;
};

} // namespace

TEST_F(SqlServerCheck, CreateRoutineRunsTheCreateTableTextAsOneCommand)
{
    schema.CreateTable(conn, builder, "IDRESERV");
    // The create routine sends no Drop, and the key clause is part of the same command.
    ASSERT_EQ(conn.executed.size(), 1);
    EXPECT_EQ(conn.executed[0], "Create Table IDRESERV(\n"
                                "ID INTEGER NOT NULL IDENTITY(1, 1),\n"
                                "KARTNO INTEGER,\n"
                                "MODULID INTEGER,\n"
                                "BELGENO NVARCHAR(64) COLLATE TURKISH_CI_AS, Primary Key (ID)) On [PRIMARY]");
    EXPECT_EQ(messages, QStringList{"IDRESERV Tablosu Yeniden Oluşturuluyor..."});
}

TEST_F(SqlServerCheck, MissingColumnIsAddedWithItsColumnText)
{
    LiveIdreserv(IdreservWith({}));
    schema.CheckTableByName(conn, builder, "IDRESERV");
    EXPECT_EQ(conn.probes, QStringList{kIdreservProbe});
    // The three matching columns add nothing. The leading space and the closing semicolon belong
    // to the command.
    EXPECT_EQ(conn.executed, QStringList{" ALTER TABLE IDRESERV ADD BELGENO NVARCHAR(64) COLLATE TURKISH_CI_AS;"});
    EXPECT_EQ(messages, QStringList{"IDRESERV Tablosu Kontrol Ediliyor..."});
}

TEST_F(SqlServerCheck, NarrowerTextIsWidenedAndWiderOrEqualTextIsLeftAlone)
{
    // BELGENO is declared as wide text of 64. A live text wider than that is left alone whatever
    // its string type, so ftString at 100 gets no command. At 64 or below, another type is enough
    // for an ALTER: ftString at 64 is changed while ftWideString at 64 is not. The integer column
    // has width 0 and is changed as well.
    const struct {
        TFieldType liveType;
        int liveWidth;
        const char* expected; // empty: no command at all
    } cases[] = {
        {ftWideString, 32, " ALTER TABLE IDRESERV ALTER COLUMN BELGENO NVARCHAR(64) COLLATE TURKISH_CI_AS;"},
        {ftWideString, 64, ""},
        {ftWideString, 100, ""},
        {ftString, 100, ""},
        {ftString, 64, " ALTER TABLE IDRESERV ALTER COLUMN BELGENO NVARCHAR(64) COLLATE TURKISH_CI_AS;"},
        {ftInteger, 0, " ALTER TABLE IDRESERV ALTER COLUMN BELGENO NVARCHAR(64) COLLATE TURKISH_CI_AS;"},
    };
    for (const auto& c : cases) {
        conn.executed.clear();
        // The live name is in lower case and still matches; the command uses the declared
        // spelling.
        LiveIdreserv(IdreservWith({{"belgeno", c.liveType, c.liveWidth}}));
        schema.CheckTableByName(conn, builder, "IDRESERV");
        // An empty expected text means no command at all, which is an empty list and not a list
        // holding one empty string.
        const QStringList expected = *c.expected ? QStringList{c.expected} : QStringList{};
        EXPECT_EQ(conn.executed, expected) << c.liveType << " " << c.liveWidth;
    }
}

TEST_F(SqlServerCheck, LiveTableNameInOtherCaseCountsAsPresent)
{
    LiveIdreserv(IdreservWith({{"BELGENO", ftWideString, 64}}), "idreserv");
    schema.CheckTableByName(conn, builder, "IDRESERV");
    EXPECT_TRUE(conn.executed.isEmpty());
    // The one probe shows that the table was taken as present and its columns were looked at.
    EXPECT_EQ(conn.probes.size(), 1);
}

TEST_F(SqlServerCheck, MissingTableIsCreatedWithoutProbe)
{
    // The fake lists no tables here, so the check goes straight to Create Table.
    schema.ReadTableNames(conn);
    schema.CheckTableByName(conn, builder, "IDRESERV");
    ASSERT_EQ(conn.executed.size(), 1);
    EXPECT_TRUE(conn.executed[0].startsWith("Create Table IDRESERV("));
    EXPECT_TRUE(conn.probes.isEmpty());
}

TEST_F(SqlServerCheck, PlainTextIsAlteredOnEveryRunButNeverNarrowed)
{
    // The main database declares plain texts; TBLFIRMALAR has two.
    TMSSQLTables mainSchema(schema::MainDatabaseTables());
    const QString probe = "Select  TOP 1 * from TBLFIRMALAR";
    conn.liveTables = {"TBLFIRMALAR"};
    // FIRMAKODU has exactly its declared width of 20 and is altered all the same. FIRMAADI is
    // declared as 50 but is 80 wide, so it is left alone to avoid cutting it down.
    conn.liveFields[probe] = {{"ID", ftAutoInc, 0}, {"FIRMAKODU", ftString, 20}, {"FIRMAADI", ftString, 80}};
    mainSchema.ReadTableNames(conn);
    // The live columns stay the same between the runs, and so does the command.
    for (int run = 0; run < 2; ++run) {
        conn.executed.clear();
        mainSchema.CheckTableByName(conn, builder, "TBLFIRMALAR");
        EXPECT_EQ(conn.executed,
                  QStringList{" ALTER TABLE TBLFIRMALAR ALTER COLUMN FIRMAKODU NVARCHAR(20) COLLATE TURKISH_CI_AS;"});
    }
}

TEST_F(SqlServerCheck, AlterLinesOfOneTableGoAsOneCommand)
{
    // KARTNO is missing and BELGENO has 10 of its 64 characters. The lines follow the order of
    // declaration, and a line break joins them into one command.
    LiveIdreserv({{"ID", ftAutoInc, 0}, {"MODULID", ftInteger, 0}, {"BELGENO", ftWideString, 10}});
    schema.CheckTableByName(conn, builder, "IDRESERV");
    EXPECT_EQ(conn.executed, QStringList{" ALTER TABLE IDRESERV ADD KARTNO INTEGER;\n"
                                         " ALTER TABLE IDRESERV ALTER COLUMN BELGENO NVARCHAR(64) COLLATE "
                                         "TURKISH_CI_AS;"});
}

TEST_F(SqlServerCheck, AddedKeyColumnHasNoIdentityOnFirebird)
{
    LiveIdreserv({{"KARTNO", ftInteger, 0}, {"MODULID", ftInteger, 0}, {"BELGENO", ftWideString, 64}});
    // For this server type the key column is added as a plain INTEGER, without the identity
    // clause.
    schema.SetServerType(ssFirebird);
    schema.CheckTableByName(conn, builder, "IDRESERV");
    EXPECT_EQ(conn.executed, QStringList{" ALTER TABLE IDRESERV ADD ID INTEGER ;"});
    conn.executed.clear();
    // With no server type set, the identity clause is back, so the builder's dialect alone is
    // enough to get it.
    schema.SetServerType(ssNone);
    schema.CheckTableByName(conn, builder, "IDRESERV");
    EXPECT_EQ(conn.executed, QStringList{" ALTER TABLE IDRESERV ADD ID INTEGER NOT NULL IDENTITY(1, 1);"});
}

TEST_F(SqlServerCheck, FailingAlterDoesNotStopTheRun)
{
    conn.liveTables = {"IDRESERV", "TBLBELGEBASLIKLARI"};
    // No columns are given for TBLBELGEBASLIKLARI, so its probe comes back empty.
    conn.liveFields[kIdreservProbe] = IdreservWith({});
    conn.failingPrefixes = {"ALTER TABLE"};
    const QList<schema::TableDef> tables = schema::NumberingTables().mid(0, 2);
    // Stops here if the order of the numbering tables changes, as the expected texts below rely on
    // it.
    ASSERT_EQ(tables[1].Name(), "TBLBELGEBASLIKLARI");
    schema.CheckTableList(conn, builder, tables);
    // The text of the second table shows that the run went on after the refused ALTER of the
    // first.
    EXPECT_EQ(messages, (QStringList{"IDRESERV Tablosu Kontrol Ediliyor...",
                                     "TBLBELGEBASLIKLARI Tablosu Kontrol Ediliyor..."}));
    // After the run the schema holds no live table names, so a later check of a single table has
    // to read them again first.
    EXPECT_TRUE(schema.TableNames().isEmpty());
}

TEST_F(SqlServerCheck, FailingCreateEndsTheRun)
{
    conn.failingPrefixes = {"Create Table TBLBELGEBASLIKLARI"};
    EXPECT_THROW(schema.CreateTableList(conn, builder, schema::NumberingTables()), DbError);
    // IDRESERV is created, and the second statement is recorded before it fails. No third table is
    // tried.
    EXPECT_EQ(conn.executed.size(), 2);
    EXPECT_EQ(messages.size(), 2);
}

TEST_F(SqlServerCheck, PrefixGoesBeforeTheTableNameButNotIntoTheMessage)
{
    schema.SetTablePrefix("X_");
    schema.ReadTableNames(conn);
    schema.CheckTableByName(conn, builder, "IDRESERV");
    // The builder carries the full name including the prefix, which is how it reaches the
    // statement; the progress text uses the declared name.
    EXPECT_EQ(builder.TableName(), "X_IDRESERV");
    EXPECT_TRUE(conn.executed.value(0).startsWith("Create Table X_IDRESERV("));
    EXPECT_EQ(messages, QStringList{"IDRESERV Tablosu Kontrol Ediliyor..."});
    // Asking for a table that is not declared raises an exception instead of giving an empty
    // table.
    EXPECT_THROW(schema.CreateFields("TBLYOK", builder), std::invalid_argument);
}

TEST_F(SqlServerCheck, FavouritesTableKeepsItsDefaultAndKey)
{
    TMSSQLTables mainSchema(schema::MainDatabaseTables());
    mainSchema.CreateTable(conn, builder, "TBLFAVORIMENU");
    const QString text = conn.executed.value(0);
    EXPECT_TRUE(text.contains("ID INTEGER NOT NULL IDENTITY(1, 1)")) << qPrintable(text);
    EXPECT_TRUE(text.contains("KOMUT NVARCHAR(32) COLLATE TURKISH_CI_AS DEFAULT '0'")) << qPrintable(text);
    EXPECT_TRUE(text.contains(", Primary Key (ID)")) << qPrintable(text);
    EXPECT_TRUE(text.endsWith(" On [PRIMARY]")) << qPrintable(text);

    // The same schema object now writes SQLite text, because the dialect comes from the builder.
    // The key is part of the ID column there, so the separate key clause has to be absent.
    TSQLiteTable sqliteBuilder;
    conn.executed.clear();
    mainSchema.CreateTable(conn, sqliteBuilder, "TBLFAVORIMENU");
    const QString sqliteText = conn.executed.value(0);
    EXPECT_TRUE(sqliteText.contains("ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT")) << qPrintable(sqliteText);
    EXPECT_FALSE(sqliteText.contains("TURKISH_CI_AS")) << qPrintable(sqliteText);
    EXPECT_FALSE(sqliteText.contains("Primary Key (")) << qPrintable(sqliteText);
    EXPECT_FALSE(sqliteText.contains("[PRIMARY]")) << qPrintable(sqliteText);
}

TEST_F(SqlServerCheck, IndexesAndViewsIgnoreOnlyTheDrop)
{
    const schema::IndexDef index{"TBLFAVORIMENU_USERID", "TBLFAVORIMENU", "USERID"};
    conn.failingPrefixes = {"Drop "};
    schema.CheckIndex(conn, index);
    // The refused Drop is recorded and the Create still follows, so a missing index does not get
    // in the way.
    EXPECT_EQ(conn.executed, (QStringList{"Drop Index TBLFAVORIMENU_USERID ON TBLFAVORIMENU",
                                          "Create Index TBLFAVORIMENU_USERID ON TBLFAVORIMENU(USERID)"}));
    EXPECT_EQ(messages, (QStringList{"TBLFAVORIMENU Tablosu İçin TBLFAVORIMENU_USERID İndexi Kontrol Ediliyor...",
                                     "TBLFAVORIMENU Tablosu İçin TBLFAVORIMENU_USERID Siliniyor..."}));

    RecreateView(conn, "ZIMMET", "Create View ZIMMET AS Select 1 AS A");
    // Skips the two index statements. A view works the same way: its Drop may fail, its Create may
    // not.
    EXPECT_EQ(conn.executed.mid(2), (QStringList{"Drop View ZIMMET", "Create View ZIMMET AS Select 1 AS A"}));
    // Appends to the list, so the Drop is still refused and ignored, and the exception comes from
    // the Create.
    conn.failingPrefixes << "Create View";
    EXPECT_THROW(RecreateView(conn, "ZIMMET", "Create View ZIMMET AS Select 1 AS A"), DbError);
    conn.failingPrefixes << "Create Index";
    EXPECT_THROW(schema.CheckIndex(conn, index), DbError);
}

TEST_F(SqlServerCheck, SchemaNameAndDatabasesComeFromTheServer)
{
    // Answers are found by the full query text, including the two spaces before AS.
    conn.rows["Select Distinct(SCHEMA_NAME(1))  AS SCHEMANAME From master.dbo.sysobjects"] = {{QVariant("dbo")}};
    conn.rows["SELECT name FROM master.sys.databases"] = {{QVariant("master")}, {QVariant("firma2024")}};
    schema.ReadSchemaName(conn);
    EXPECT_EQ(schema.SchemaName(), "dbo");

    // DropDatabase first looks the name up in the server's list and sends nothing if it is not
    // there.
    schema.DropDatabase(conn, "YOK2024");
    EXPECT_TRUE(conn.executed.isEmpty());
    // The list has it as firma2024, so the case is ignored, and the statement keeps the spelling
    // of the caller.
    schema.DropDatabase(conn, "FIRMA2024");
    schema.CreateDatabase(conn, "FIRMA2024");
    EXPECT_EQ(conn.executed, (QStringList{"DROP DATABASE FIRMA2024", "CREATE DATABASE FIRMA2024"}));

    conn.executed.clear();
    // The name goes into the statement without quoting, so an empty name or one with a space,
    // semicolon or bracket raises a DbError before anything is sent.
    for (const char* bad : {"", "FIRMA; DROP DATABASE master", "FIRMA 2024", "[FIRMA]"}) {
        EXPECT_THROW(schema.DropDatabase(conn, bad), DbError) << bad;
        EXPECT_THROW(schema.CreateDatabase(conn, bad), DbError) << bad;
    }
    EXPECT_TRUE(conn.executed.isEmpty());
}

TEST_F(SqlServerCheck, MessageWithoutHandlerDoesNothing)
{
    TMSSQLTables silent;
    // Without a handler the progress text is dropped and the table is still created.
    silent.CreateTable(conn, builder, "IDRESERV");
    EXPECT_EQ(conn.executed.size(), 1);
}
