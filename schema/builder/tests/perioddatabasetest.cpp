/*
 * Runs the steps of TPeriodDatabase against RunLog, a connection that records instead of reaching
 * a server, and compares what was sent, entry by entry. RunLog keeps progress texts and statements
 * in one list, so the tests can check a text's place relative to its statement, but only after
 * Listen has been called on the schema. The parameterised suite covers the separate index steps on
 * both servers; the plain tests cover a whole rebuild and a whole update with the SQL Server
 * schema.
 */
#include "runlog.h"

#include "schema/builder/mssqltables.h"
#include "schema/builder/perioddatabase.h"
#include "schema/builder/sqlitetables.h"
#include "schema/tables/indextables.h"
#include "schema/views/periodviews.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zd;
using zd::testing::RunLog;

namespace {

// Holds factories rather than objects, because every test instance needs a fresh schema whose
// ownership passes to its TPeriodDatabase.
struct ServerCase {
    const char* name;
    std::function<std::unique_ptr<TTablolarDatabase>()> schema;
    std::function<std::unique_ptr<TBaseTable>()> builder;
    const char* dropCari; // the drop of TBLCARI_KARTNO
};

// SQL Server needs the table after ON to find an index, while SQLite drops it by name alone, so
// the expected drop differs per server.
const ServerCase kServers[] = {
    {"SQL Server", [] { return std::make_unique<TMSSQLTables>(); }, [] { return std::make_unique<TMSSQLTable>(); },
     "Drop Index TBLCARI_KARTNO ON TBLCARI"},
    {"SQLite", [] { return std::make_unique<TSQLiteTables>(); }, [] { return std::make_unique<TSQLiteTable>(); },
     "Drop Index TBLCARI_KARTNO"},
};

class PeriodIndexSteps : public ::testing::TestWithParam<ServerCase> {
protected:
    // Both members exist when the constructor body runs, so the handler can write into log before
    // a test starts any step.
    PeriodIndexSteps() { log.Listen(database.Schema()); }

    TPeriodDatabase database{GetParam().schema()};
    RunLog log;
};

} // namespace

// The suffixes follow the order of kServers, so a reordered array needs this lambda changed too.
// ServerCase::name cannot serve here, as googletest accepts no space in a test name.
INSTANTIATE_TEST_SUITE_P(Servers, PeriodIndexSteps, ::testing::ValuesIn(kServers),
                         [](const auto& info) { return info.index == 0 ? "SqlServer" : "Sqlite"; });

TEST_P(PeriodIndexSteps, DropStepSendsOneTextAndOneDropPerIndexIgnoringFailures)
{
    // Every drop fails, as it would where no index exists yet, and the step still has to reach the
    // last one.
    log.failingPrefixes = {"Drop Index"};
    database.DropIndexes(log);
    // Each index leaves its text at 2 * i and its drop at 2 * i + 1, so 457 indexes fill entries 0
    // to 913.
    ASSERT_EQ(log.executed.size(), 2 * 457);
    const QList<schema::IndexDef>& indexes = schema::PeriodIndexes();
    for (qsizetype i = 0; i < indexes.size(); ++i)
        EXPECT_EQ(log.executed[2 * i], "» " + indexes[i].table + " Tablosu İçin " + indexes[i].name + " Siliniyor...");
    EXPECT_TRUE(log.executed.contains(GetParam().dropCari));
}

TEST_P(PeriodIndexSteps, MakeStepDropsAndCreatesEveryIndexInListOrder)
{
    database.CreateIndex(log);
    // Four entries per index: the check text, the drop text, the drop and the create.
    ASSERT_EQ(log.executed.size(), 4 * 457);
    // indexOf gives -1 for a missing text; the assertion after it stops the test before mid could
    // compare the wrong entries.
    const qsizetype at = log.executed.indexOf("» TBLCARI Tablosu İçin TBLCARI_KARTNO İndexi Kontrol Ediliyor...");
    ASSERT_GE(at, 0);
    EXPECT_EQ(log.executed.mid(at, 4),
              QStringList({"» TBLCARI Tablosu İçin TBLCARI_KARTNO İndexi Kontrol Ediliyor...",
                           "» TBLCARI Tablosu İçin TBLCARI_KARTNO Siliniyor...", GetParam().dropCari,
                           "Create Index TBLCARI_KARTNO ON TBLCARI(KARTNO)"}));
    EXPECT_EQ(log.Statements().last(), "Create Index TBLZIYARET_PERSONELKARTNO ON TBLZIYARET(PERSONELKARTNO)");
    EXPECT_TRUE(log.Statements().contains(
        "Create Unique Index TBLTERMINALOKUNAN_SATIR ON TBLTERMINALOKUNAN(YUKLEMEID,TABLO,SATIRID)"));
}

TEST_P(PeriodIndexSteps, FailingCreateEndsTheStepAndKeepsTheIndexesBefore)
{
    // The trailing space ends the index name, so another index whose name merely begins the same
    // way does not fail.
    log.failingPrefixes = {"Create Index TBLCARI_FIRMAKODU "};
    EXPECT_THROW(database.CreateIndex(log), DbError);
    const QStringList statements = log.Statements();
    // The failing statement is itself in the log, so it is the last entry when nothing runs after
    // it.
    EXPECT_EQ(statements.last(), "Create Index TBLCARI_FIRMAKODU ON TBLCARI(FIRMAKODU)");
    EXPECT_TRUE(statements.contains("Create Index TBLBIRIMLEREX_BARKOD ON TBLBIRIMLEREX(BARKOD)"));
    EXPECT_FALSE(statements.contains("Create Index TBLCARI_KARTNO ON TBLCARI(KARTNO)"));
}

// The prefix goes before every table name, and in the make step before every index name.
TEST_P(PeriodIndexSteps, TablePrefixGoesBeforeTableAndMadeIndexNames)
{
    // The prefix is set on a schema that is already built, so the steps must read it when they
    // run.
    database.Schema().SetTablePrefix("X");
    database.DropIndexes(log);
    database.CreateIndex(log);
    EXPECT_TRUE(log.executed.contains("» XTBLCARI Tablosu İçin TBLCARI_KARTNO Siliniyor..."));
    EXPECT_TRUE(log.executed.contains("» XTBLCARI Tablosu İçin XTBLCARI_KARTNO İndexi Kontrol Ediliyor..."));
    EXPECT_TRUE(log.executed.contains("Create Index XTBLCARI_KARTNO ON XTBLCARI(KARTNO)"));
}

// A rebuild: the first text, every index dropped, the tables in name order, the views in
// their order, every index made again.
TEST(PeriodRunOnSqlServer, RebuildOrder)
{
    TPeriodDatabase database(std::make_unique<TMSSQLTables>());
    TMSSQLTable builder;
    RunLog log;
    log.Listen(database.Schema());
    // Matches both "Drop Index" and "Drop View", so the rebuild has to go on after either kind of
    // failed drop.
    log.failingPrefixes = {"Drop"};
    database.CreateTables(log, builder);

    const QStringList& run = log.executed;
    // Offsets of the sections: one opening text and 914 index entries put the tables at 915, 247
    // tables of two entries put the views at 1409, and 14 views of three entries put the indexes
    // at 1451. With 1828 index entries the run has 3279.
    const qsizetype tables = 1 + 2 * 457;
    const qsizetype views = tables + 2 * 247;
    const qsizetype indexes = views + 3 * 14;
    ASSERT_EQ(run.size(), indexes + 4 * 457);
    EXPECT_EQ(run[0], "» Tablolar Yeniden Oluşturuluyor...");
    EXPECT_EQ(run[1], "» TBLALFATBASLIK Tablosu İçin TBLALFATBASLIK_CARIID Siliniyor...");
    EXPECT_EQ(run[2], "Drop Index TBLALFATBASLIK_CARIID ON TBLALFATBASLIK");
    EXPECT_EQ(run[tables], "» IDRESERV Tablosu Yeniden Oluşturuluyor...");
    EXPECT_TRUE(run[tables + 1].startsWith("Create Table IDRESERV(\n"));
    // The last table's text stands two entries before the views, its create statement one before.
    EXPECT_EQ(run[views - 2], "» TBLZIYARET Tablosu Yeniden Oluşturuluyor...");
    const QStringList viewNames = PeriodViewNames();
    ASSERT_EQ(viewNames.size(), 14);
    EXPECT_EQ(viewNames.first(), "STOKHAREKET");
    EXPECT_EQ(viewNames.last(), "FINANSMANHAREKET");
    for (qsizetype v = 0; v < viewNames.size(); ++v) {
        EXPECT_EQ(run[views + 3 * v], "» " + viewNames[v] + " Viewi Oluşturuluyor...");
        EXPECT_EQ(run[views + 3 * v + 1], "Drop View " + viewNames[v]);
        EXPECT_TRUE(run[views + 3 * v + 2].startsWith("CREATE VIEW")) << viewNames[v].toStdString();
    }
    EXPECT_EQ(run[indexes], "» TBLALFATBASLIK Tablosu İçin TBLALFATBASLIK_CARIID İndexi Kontrol Ediliyor...");
    EXPECT_EQ(run.last(), "Create Index TBLZIYARET_PERSONELKARTNO ON TBLZIYARET(PERSONELKARTNO)");
}

TEST(PeriodRunOnSqlServer, UpdateChecksEveryTableAndStopsAtAFailingView)
{
    TPeriodDatabase database(std::make_unique<TMSSQLTables>());
    TMSSQLTable builder;
    RunLog log;
    log.Listen(database.Schema());
    log.LiveAsDeclared(database.Schema().Tables().first()); // IDRESERV is there
    // Both ways of heading the view are listed, so the failure occurs whether or not its text
    // carries the schema name.
    log.failingPrefixes = {"CREATE VIEW [dbo].[BANKAHAREKET]", "CREATE VIEW BANKAHAREKET"};
    EXPECT_THROW(database.CheckTables(log, builder), DbError);
    EXPECT_EQ(log.executed.first(), "» Eksik Tablolar Kontrol Ediliyor...");
    EXPECT_TRUE(log.executed.contains("» IDRESERV Tablosu Kontrol Ediliyor..."));
    EXPECT_TRUE(log.executed.contains("» TBLZIYARET Tablosu Kontrol Ediliyor..."));
    EXPECT_FALSE(log.executed.contains("Create Table IDRESERV(\n")) << "a present table is not created";
    EXPECT_EQ(log.executed.last().left(11), "CREATE VIEW");
    EXPECT_FALSE(log.executed.contains("» URETIMGIRISCIKIS Viewi Oluşturuluyor..."));
    for (const QString& s : log.executed)
        EXPECT_FALSE(s.startsWith("Create Index")) << "no index after a failing view";
    // The run ended by an exception, so the names must be cleared on that way out as well.
    EXPECT_TRUE(database.Schema().TableNames().isEmpty()) << "the live names belong to the run";
}

TEST(PeriodRunOnSqlServer, WithoutAHandlerTheStatementsAreTheSame)
{
    TMSSQLTable builder;
    RunLog heard, silent;
    TPeriodDatabase listened(std::make_unique<TMSSQLTables>());
    heard.Listen(listened.Schema());
    listened.CreateTables(heard, builder);
    TPeriodDatabase unheard(std::make_unique<TMSSQLTables>());
    unheard.CreateTables(silent, builder);
    // Statements() strips the texts from heard, and silent never received any, so the two lists
    // can be compared directly.
    EXPECT_EQ(silent.executed, heard.Statements());
}
