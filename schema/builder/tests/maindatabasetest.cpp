/*
 * Checks how the main database is rebuilt and updated. On SQL Server a RunLog stands in for the
 * connection and keeps texts and statements in one list, which the tests take apart by position or
 * search for single statements. On SQLite the same builder works on a real file, whose schema and
 * rows are compared before and after an update. In both modes the index is dropped before the
 * tables are handled and made again after them.
 */
#include "runlog.h"
#include "sqlitefilefixture.h"

#include "schema/builder/maindatabase.h"
#include "schema/tables/tablegroups.h"

#include <gtest/gtest.h>

using namespace zd;
using zd::testing::RunLog;

namespace {

// The one Create Table text compared in full; the other five tables are checked only by how their
// statement starts. It covers a text default and the key clause that follows the last column.
const QString kFavoriCreate = QStringLiteral("Create Table TBLFAVORIMENU(\n"
                                             "ID INTEGER NOT NULL IDENTITY(1, 1),\n"
                                             "USERID INTEGER,\n"
                                             "CMDID INTEGER,\n"
                                             "SIRANO INTEGER,\n"
                                             "PRGPATH NVARCHAR(512) COLLATE TURKISH_CI_AS,\n"
                                             "KOMUT NVARCHAR(32) COLLATE TURKISH_CI_AS DEFAULT '0', "
                                             "Primary Key (ID)) On [PRIMARY]");

class MainOnSqlServer : public ::testing::Test {
protected:
    // From here on the schema's progress texts go into the log, so they can be compared in
    // sequence with the SQL.
    MainOnSqlServer() { log.Listen(database.Schema()); }

    TMainTablolarDatabase database{std::make_unique<TMainMSSQLTables>()};
    TMSSQLTable builder;
    RunLog log;
};

} // namespace

TEST_F(MainOnSqlServer, RebuildSendsItsTextsAndStatementsInOrder)
{
    log.failingPrefixes = {"Drop Index"}; // a new database has no index yet
    database.CreateTables(log, builder);
    const QStringList& run = log.executed;
    // 18 entries: the opening text, a text and a Drop for the index (0 to 2), a text and a Create
    // for each of six tables (3 to 14), and a text, Drop and Create for the index (15 to 17). A
    // refused Drop is recorded as well, so both of them count.
    ASSERT_EQ(run.size(), 2 + 1 + 6 * 2 + 3);
    EXPECT_EQ(run.mid(0, 3), QStringList({"» Tablolar Yeniden Oluşturuluyor...",
                                          "» TBLFAVORIMENU Tablosu İçin TBLFAVORIMENU_USERID İndexi Siliniyor...",
                                          "Drop Index TBLFAVORIMENU_USERID ON TBLFAVORIMENU"}));
    const char* const tables[] = {"TBLDONEMLER", "TBLFAVORIMENU", "TBLFIRMALAR",
                                  "TBLKULLANICILAR", "TBLREMOTEDATA", "TBLYETKILER"};
    // Table i has its text at 3 + 2i and its statement at 4 + 2i. TBLFAVORIMENU is table 1, which
    // is why its statement is looked up at 6 below.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(run[3 + 2 * i], QStringLiteral("» %1 Tablosu Yeniden Oluşturuluyor...").arg(tables[i]));
        EXPECT_TRUE(run[4 + 2 * i].startsWith(QStringLiteral("Create Table %1(\n").arg(tables[i]))) << i;
    }
    EXPECT_EQ(run[6], kFavoriCreate);
    EXPECT_EQ(run.mid(15), QStringList({"» TBLFAVORIMENU Tablosu İçin TBLFAVORIMENU_USERID İndexi Kontrol Ediliyor...",
                                        "Drop Index TBLFAVORIMENU_USERID ON TBLFAVORIMENU",
                                        "Create Index TBLFAVORIMENU_USERID ON TBLFAVORIMENU(USERID)"}));
}

// Nothing to change still alters every plain text column again and makes the index anew.
TEST_F(MainOnSqlServer, UpdateOfAnUpToDateDatabase)
{
    // Reports each declared table as live with exactly its declared columns, so no statement below
    // is caused by a difference.
    for (const schema::TableDef& t : schema::MainDatabaseTables())
        log.LiveAsDeclared(t);
    database.CheckTables(log, builder);
    const QStringList statements = log.Statements();
    EXPECT_EQ(statements.first(), "Drop Index TBLFAVORIMENU_USERID ON TBLFAVORIMENU");
    // PRGPATH and KOMUT already have the right width. They are altered because they are declared
    // as plain text, and both lines travel in one command.
    EXPECT_TRUE(statements.contains(" ALTER TABLE TBLFAVORIMENU ALTER COLUMN PRGPATH NVARCHAR(512) COLLATE "
                                    "TURKISH_CI_AS;\n ALTER TABLE TBLFAVORIMENU ALTER COLUMN KOMUT NVARCHAR(32) "
                                    "COLLATE TURKISH_CI_AS DEFAULT '0';"));
    for (const QString& s : statements) {
        EXPECT_FALSE(s.startsWith("Create Table")) << s.toStdString();
        EXPECT_FALSE(s.contains("TBLREMOTEDATA")) << "wide texts that match are left alone";
    }
    EXPECT_EQ(statements.last(), "Create Index TBLFAVORIMENU_USERID ON TBLFAVORIMENU(USERID)");
    EXPECT_EQ(log.executed.first(), "» Eksik Tablolar Kontrol Ediliyor...");
    EXPECT_TRUE(log.executed.contains("» TBLYETKILER Tablosu Kontrol Ediliyor..."));
}

TEST_F(MainOnSqlServer, UpdateCreatesAMissingTableAndWidensANarrowColumn)
{
    for (const schema::TableDef& t : schema::MainDatabaseTables()) {
        // A table that is not reported as live counts as missing.
        if (t.Name() != "TBLREMOTEDATA")
            log.LiveAsDeclared(t);
    }
    // Entry 1 is the column after ID; its declared width is 20. The key must match the probe text
    // under which LiveAsDeclared stored the columns, otherwise operator[] creates an empty list
    // that has no entry 1.
    log.liveFields["Select  TOP 1 * from TBLFIRMALAR"][1].size = 10; // FIRMAKODU
    database.CheckTables(log, builder);
    const QStringList statements = log.Statements();
    // Exactly one Create: the missing table is made once and not again by a later step.
    EXPECT_EQ(std::count_if(statements.begin(), statements.end(),
                            [](const QString& s) { return s.startsWith("Create Table TBLREMOTEDATA(\n"); }),
              1);
    // FIRMAADI appears although its width matches, because plain text columns are altered on each
    // update.
    EXPECT_TRUE(statements.contains(" ALTER TABLE TBLFIRMALAR ALTER COLUMN FIRMAKODU NVARCHAR(20) COLLATE "
                                    "TURKISH_CI_AS;\n ALTER TABLE TBLFIRMALAR ALTER COLUMN FIRMAADI NVARCHAR(50) "
                                    "COLLATE TURKISH_CI_AS;"));
}

// The main database builds in an empty file and a second run changes nothing.
class MainOnSqlite : public zd::testing::SqliteFileTest {
protected:
    MainOnSqlite() : SqliteFileTest("ZANDREL") {}
    QStringList Master() { return zd::testing::SchemaRows(connection); }
};

TEST_F(MainOnSqlite, RebuildThenUpdateLeavesTheSameSchemaAndRows)
{
    TMainTablolarDatabase rebuild(std::make_unique<TMainSQLiteTables>());
    rebuild.CreateTables(conn, builder);
    const QStringList built = Master();
    EXPECT_EQ(connection.TableNames().size(), 6);
    EXPECT_TRUE(built.contains("index|TBLFAVORIMENU_USERID|TBLFAVORIMENU|CREATE INDEX TBLFAVORIMENU_USERID ON "
                               "TBLFAVORIMENU(USERID)"));
    // KOMUT is left out so that the table default fills it. Reading "0" back after the update
    // shows that the default exists and that the row survived.
    connection.Execute("INSERT INTO TBLFAVORIMENU(USERID, CMDID, SIRANO, PRGPATH) VALUES(1, 2, 3, 'x')");

    TMainTablolarDatabase update(std::make_unique<TMainSQLiteTables>());
    QStringList messages;
    // The handler writes to the local list by reference, so messages has to outlive the update
    // run.
    update.Schema().SetOnMessage([&](TTablolarDatabase&, const QString& m) { messages << m; });
    update.CheckTables(conn, builder);
    EXPECT_EQ(Master(), built);
    EXPECT_EQ(connection.Fetch("Select KOMUT From TBLFAVORIMENU").rows.at(0).value(0).toString(), "0");
    EXPECT_EQ(messages.first(), "Eksik Tablolar Kontrol Ediliyor...");
    EXPECT_EQ(messages.last(), "TBLFAVORIMENU Tablosu İçin TBLFAVORIMENU_USERID İndexi Kontrol Ediliyor...");
    // Nine texts: the opening, the drop of the index, one for each of six tables, and the check of
    // the index at the end.
    EXPECT_EQ(messages.size(), 1 + 1 + 6 + 1);
}
