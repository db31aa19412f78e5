/*
 * Builds tables, indexes and files through TSQLiteTables on a real SQLite database in the test's
 * program folder and reads the result back from SQLite itself. Each test creates or damages a
 * table, runs a check, and compares the live columns with the declared ones. RecordingConnection
 * sits between schema and database where a test must show which statements a check sent, or that
 * it sent none. The fixture collects the progress texts without a prefix.
 */
#include "platform/db/databasename.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/tables/tablegroups.h"
#include "testsupport/programfolderfixture.h"

#include <QFile>

using namespace zd;
using schema::TableDef;

namespace {

// Joins four of the table groups; the create and the check both walk the list in this order, which
// is how the messages are matched to tables.
QList<TableDef> CoreTables()
{
    return schema::InvoiceTables() + schema::NumberingTables() + schema::AccountStockTables()
           + schema::UserLogDesignTables();
}

// Passes everything to the real connection and keeps the statements that were run.
class RecordingConnection : public TSchemaConnection {
public:
    explicit RecordingConnection(TSchemaConnection& inner) : m_inner(inner) {}
    QStringList executed;

    // Records before forwarding, so a statement the database refuses is still in the list. The
    // reading calls below are not recorded, hence an empty list means that nothing was changed,
    // not that nothing was asked.
    void Execute(const QString& sql) override
    {
        executed << sql;
        m_inner.Execute(sql);
    }
    QList<TLiveField> ProbeFields(const QString& sql) override { return m_inner.ProbeFields(sql); }
    QList<QVariantList> Rows(const QString& sql) override { return m_inner.Rows(sql); }
    QStringList TableNames(const QString& c, const QString& s) override { return m_inner.TableNames(c, s); }

private:
    // Not owned: the wrapped connection must outlive this object, as the fixture's conn does.
    TSchemaConnection& m_inner;
};

class SqliteBuild : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        connection.Settings().driver = DbDriver::SQLite;
        connection.Settings().database = SqliteDatabaseFile("DONEM2024");
        connection.Open();
        schema.SetOnMessage([this](TTablolarDatabase&, const QString& msg) { messages << msg; });
    }
    // Undoes SetUp in reverse, so the database is closed before the base fixture tears down.
    void TearDown() override
    {
        connection.Close();
        ProgramFolderTest::TearDown();
    }

    QStringList LiveColumns(const QString& table)
    {
        QStringList names;
        for (const ResultSet r = connection.Fetch("PRAGMA table_info(" + table + ")"); const QVariantList& row : r.rows)
            names << row.value(1).toString();
        return names;
    }
    // SQLite raises this number with every change to the schema, so an equal value before and
    // after shows that no table was altered by any route.
    qint64 SchemaVersion() { return connection.Fetch("PRAGMA schema_version").rows.at(0).value(0).toLongLong(); }

    // Keeps the declared order, so comparing with LiveColumns checks the positions as well as the
    // names.
    static QStringList Names(const TableDef& table)
    {
        QStringList names;
        for (const schema::ColumnDef& c : table.Cols())
            names << c.name;
        return names;
    }

    // conn is bound to connection, so connection has to be declared first.
    Connection connection;
    TDbSchemaConnection conn{connection};
    TSQLiteTables schema;
    TSQLiteTable builder;
    QStringList messages;
};

} // namespace

TEST_F(SqliteBuild, CreateMakesEveryTableAndASecondCheckChangesNothing)
{
    const QList<TableDef> tables = CoreTables();
    ASSERT_EQ(tables.size(), 63);
    schema.CreateTableList(conn, builder, tables);
    EXPECT_TRUE(QFile::exists(pathInProgramFolder("DONEM2024.db")));

    const QStringList live = connection.TableNames();
    for (const TableDef& t : tables) {
        EXPECT_TRUE(live.contains(t.Name())) << qPrintable(t.Name());
        EXPECT_EQ(LiveColumns(t.Name()), Names(t)) << qPrintable(t.Name());
    }

    // The second round shows that a check leaves nothing behind that would make the next one act.
    for (int run = 0; run < 2; ++run) {
        messages.clear();
        RecordingConnection recording(conn);
        const qint64 version = SchemaVersion();
        schema.CheckTableList(recording, builder, tables);
        EXPECT_TRUE(recording.executed.isEmpty()) << qPrintable(recording.executed.join('\n'));
        EXPECT_EQ(SchemaVersion(), version);
        ASSERT_EQ(messages.size(), tables.size());
        for (int i = 0; i < tables.size(); ++i)
            EXPECT_EQ(messages[i], tables[i].Name() + " Tablosu Kontrol Ediliyor...");
    }
}

TEST_F(SqliteBuild, EveryPeriodTableIsCreatedInNameOrder)
{
    schema.CreateTableList(conn, builder, schema.Tables());
    ASSERT_EQ(messages.size(), schema.Tables().size());
    EXPECT_EQ(messages.first(), "IDRESERV Tablosu Yeniden Oluşturuluyor...");
    EXPECT_EQ(connection.TableNames().size(), schema.Tables().size());
    RecordingConnection recording(conn);
    schema.CheckTableList(recording, builder, schema.Tables());
    EXPECT_TRUE(recording.executed.isEmpty()) << qPrintable(recording.executed.join('\n'));
}

TEST_F(SqliteBuild, CheckOnAnEmptyFileBuildsTheSameTables)
{
    const QList<TableDef> tables = schema::NumberingTables() + schema::AttachmentTables();
    schema.CheckTableList(conn, builder, tables);
    for (const TableDef& t : tables)
        EXPECT_EQ(LiveColumns(t.Name()), Names(t)) << qPrintable(t.Name());
}

TEST_F(SqliteBuild, ColumnDroppedByARebuildIsAddedBackAndRowsStay)
{
    const TableDef full = schema::AccountStockTables().first();
    ASSERT_EQ(full.Name(), "TBLCARI");
    // Works on a copy, so full still declares both columns when it is handed to the check.
    TableDef without = full;
    without.Remove({"FIRMAADI", "INTERNETSIFRE"});
    schema.CreateTable(conn, builder, without);
    connection.Execute("INSERT INTO TBLCARI(FIRMAKODU, KARTNO) VALUES ('C1', 1)");
    connection.Execute("INSERT INTO TBLCARI(FIRMAKODU, KARTNO) VALUES ('Ç2', 2)");

    RecordingConnection recording(conn);
    schema.CheckTableList(recording, builder, {full});
    EXPECT_EQ(recording.executed,
              (QStringList{" ALTER TABLE TBLCARI ADD FIRMAADI NVARCHAR(255) " + builder.CollateString() + ";",
                           " ALTER TABLE TBLCARI ADD INTERNETSIFRE NVARCHAR(128) " + builder.CollateString() + ";"}));

    const QStringList columns = LiveColumns("TBLCARI");
    // The table was created with 84 columns at positions 0 to 83. SQLite appends an added column,
    // so the two restored ones stand at 84 and 85 and the live order now differs from the declared
    // one.
    EXPECT_EQ(columns.size(), 86);
    EXPECT_EQ(columns.mid(84), (QStringList{"FIRMAADI", "INTERNETSIFRE"}));
    const ResultSet rows = connection.Fetch("SELECT FIRMAKODU, KARTNO, FIRMAADI FROM TBLCARI ORDER BY KARTNO");
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[0].value(0).toString(), "C1");
    EXPECT_EQ(rows.rows[1].value(0).toString(), "Ç2");
    // Rows that were there before the ALTER read NULL in the new column, as it was added without a
    // default.
    EXPECT_TRUE(rows.rows[1].value(2).isNull());
}

TEST_F(SqliteBuild, ColumnSqliteRefusesDoesNotKeepTheOthersOut)
{
    // A key column cannot be added to an SQLite table; the plain column still is.
    connection.Execute("CREATE TABLE IDRESERV(KARTNO INTEGER, MODULID INTEGER)");
    // mid(0, 1) is IDRESERV alone. The refused ID column must neither throw out of the check nor
    // stop BELGENO from being added after it.
    schema.CheckTableList(conn, builder, schema::NumberingTables().mid(0, 1));
    EXPECT_EQ(LiveColumns("IDRESERV"), (QStringList{"KARTNO", "MODULID", "BELGENO"}));
}

TEST_F(SqliteBuild, NarrowerDeclaredTextNeedsNoStatementOnSqlite)
{
    // SQLite does not enforce the length in NVARCHAR(10), so a width unlike the declared one calls
    // for no statement.
    connection.Execute("CREATE TABLE IDRESERV(ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, KARTNO INTEGER, "
                       "MODULID INTEGER, BELGENO NVARCHAR(10))");
    RecordingConnection recording(conn);
    schema.CheckTableList(recording, builder, schema::NumberingTables().mid(0, 1));
    EXPECT_TRUE(recording.executed.isEmpty());
}

TEST_F(SqliteBuild, MainAndAttachmentTablesKeepTheirDefaults)
{
    // Uses a schema built from its own table list, so the fixture's period tables play no part.
    TSQLiteTables mainSchema(schema::MainDatabaseTables());
    mainSchema.CreateTableList(conn, builder, mainSchema.Tables());
    // KOMUT is left out of the insert on purpose, so the value read back can only come from the
    // column default.
    connection.Execute("INSERT INTO TBLFAVORIMENU(USERID, CMDID, SIRANO) VALUES (1, 5, 1)");
    EXPECT_EQ(connection.Fetch("SELECT KOMUT FROM TBLFAVORIMENU").rows.at(0).value(0).toString(), "0");
    for (const TableDef& t : mainSchema.Tables())
        EXPECT_EQ(LiveColumns(t.Name()), Names(t)) << qPrintable(t.Name());

    // In this first pass no index exists yet, so the check has to cope with having nothing to
    // drop.
    for (const schema::IndexDef& index : schema::MainDatabaseIndexes())
        mainSchema.CheckIndex(conn, index);
    for (const schema::IndexDef& index : schema::MainDatabaseIndexes())
        mainSchema.CheckIndex(conn, index); // an index that exists is dropped and made again
    // One row after two passes shows that the index was replaced and not doubled.
    EXPECT_EQ(connection.Fetch("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'TBLFAVORIMENU'")
                  .rows.size(),
              1u);
}

TEST_F(SqliteBuild, DroppingADatabaseRemovesItsFileAndJournals)
{
    // Empty files are enough, as the drop works on names; each is closed when f leaves its scope.
    for (const char* suffix : {".db", ".db-wal", ".db-shm"}) {
        QFile f(pathInProgramFolder(QString("ESKI2023") + suffix));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Shares the base name but not a database suffix, so it shows that the drop does not take
    // everything beginning with the name.
    QFile outside(pathInProgramFolder("ESKI2023.txt"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();

    schema.DropDatabase(conn, "ESKI2023");
    for (const char* suffix : {".db", ".db-wal", ".db-shm"})
        EXPECT_FALSE(QFile::exists(pathInProgramFolder(QString("ESKI2023") + suffix))) << suffix;
    EXPECT_TRUE(QFile::exists(pathInProgramFolder("ESKI2023.txt")));
    schema.DropDatabase(conn, "YOK2023"); // nothing there: nothing to do

    // A name with a path, a name with a suffix and an empty name must each be refused with DbError
    // instead of being turned into a file path.
    EXPECT_THROW(schema.DropDatabase(conn, "../ESKI2023"), DbError);
    EXPECT_THROW(schema.DropDatabase(conn, "ESKI2023.txt"), DbError);
    EXPECT_THROW(schema.CreateDatabase(conn, ""), DbError);
    EXPECT_TRUE(QFile::exists(pathInProgramFolder("ESKI2023.txt")));
}
