/*
 * Runs the complete database steps on real SQLite files in the program folder and reads the
 * outcome back from sqlite_master. A step gets a connection, a plain database name, stKur to
 * rebuild or stGuncelle to update, and optionally a message handler. It points the connection at
 * the file for that name, so one Connection serves several databases in turn, and queries after a
 * step see the database of that step. The last tests cover server types that have no builder and
 * names that are refused.
 */
#include "sqlitefilefixture.h"

#include "platform/db/databasename.h"
#include "schema/builder/databasestep.h"
#include "schema/functions/periodfunctions.h"
#include "schema/views/periodviews.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace zd;

namespace {

class SqliteSteps : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The step picks its builder by this driver; with MySQL or None it returns false and
        // builds nothing.
        conn.Settings().driver = DbDriver::SQLite;
    }
    void TearDown() override
    {
        // Closed before the base class tears down, because the database file lies in the program
        // folder and should no longer be open then.
        conn.Close();
        ProgramFolderTest::TearDown();
    }

    // The handler appends to the fixture's list, so the texts of several runs pile up unless the
    // test clears messages in between.
    TOnMessageEvent Record()
    {
        return [this](TTablolarDatabase&, const QString& msg) { messages << msg; };
    }
    // Leaves out SQLite's own objects, for example sqlite_sequence, which appears as soon as a
    // table uses AUTOINCREMENT. The type is pasted into the SQL, so pass plain literals only.
    QStringList Objects(const QString& type)
    {
        QStringList names;
        for (const QVariantList& r : conn.Fetch("Select name From sqlite_master Where type = '" + type
                                                + "' And name Not Like 'sqlite_%' Order By name")
                                         .rows)
            names << r.value(0).toString();
        return names;
    }
    QStringList Master() { return zd::testing::SchemaRows(conn); }
    // Needs a query that returns at least one row, which Count(...) without Group By does even on
    // an empty table.
    qint64 Count(const QString& sql) { return conn.Fetch(sql).rows.at(0).value(0).toLongLong(); }

    Connection conn;
    QStringList messages;
};

} // namespace

// Tables, indexes, views and the stand-ins of the table functions all exist after a
// rebuild; an update of the result changes nothing and still says every step.
TEST_F(SqliteSteps, PeriodRebuildThenUpdate)
{
    ASSERT_TRUE(RunPeriodDatabaseStep(conn, "DONEM2024", stKur, Record()));
    EXPECT_TRUE(QFile::exists(pathInProgramFolder("DONEM2024.db")));
    EXPECT_EQ(Objects("table").size(), 247);
    EXPECT_EQ(Objects("index").size(), 457);
    // The 457 indexes belong to 174 of the 247 tables; the other 73 have none.
    EXPECT_EQ(Count("Select Count(Distinct tbl_name) From sqlite_master Where type = 'index' And name Not Like "
                    "'sqlite_%'"),
              174);
    QStringList views = PeriodViewNames() + TableFunctionNames();
    // Objects returns its names sorted, so the expected list has to be sorted too.
    views.sort();
    EXPECT_EQ(Objects("view"), views);
    // SQLite accepts a view whose tables or columns do not exist and complains only when it is
    // read, so each view is queried once.
    for (const QString& view : views)
        EXPECT_NO_THROW(conn.Fetch("Select * From " + view + " Limit 1")) << view.toStdString();
    EXPECT_EQ(messages.first(), "Tablolar Yeniden Oluşturuluyor...");
    EXPECT_TRUE(messages.contains("STOKHAREKET Viewi Oluşturuluyor..."));

    const QStringList built = Master();
    conn.Execute("INSERT INTO TBLCARI(KARTNO, FIRMAKODU) VALUES(1, 'C1')");
    // Puts an index of the right name on the wrong column. An update that only looked for the name
    // would keep it, and the comparison with built would fail.
    conn.Execute("Drop Index TBLCARI_KARTNO");
    conn.Execute("Create Index TBLCARI_KARTNO ON TBLCARI(FIRMAADI)"); // replaced by the update
    messages.clear();
    ASSERT_TRUE(RunPeriodDatabaseStep(conn, "DONEM2024", stGuncelle, Record()));
    EXPECT_EQ(Master(), built);
    EXPECT_EQ(Count("Select Count(*) From TBLCARI"), 1);
    EXPECT_EQ(messages.first(), "Eksik Tablolar Kontrol Ediliyor...");
    for (const char* text : {"TBLCARI Tablosu Kontrol Ediliyor...", "TBLCARI Tablosu İçin TBLCARI_KARTNO Siliniyor...",
                             "STOKHAREKET Viewi Oluşturuluyor...", "FINANSMANHAREKET Viewi Oluşturuluyor...",
                             "TBLCARI Tablosu İçin TBLCARI_KARTNO İndexi Kontrol Ediliyor..."})
        EXPECT_TRUE(messages.contains(text)) << text;
    // 1 + 457 + 247 + 14 + 914 = 1633 texts. The doubled 457 comes from the index check, which
    // reports both the check and the drop for each index.
    EXPECT_EQ(messages.size(), 1 + 457 + 247 + 14 + 2 * 457);
}

TEST_F(SqliteSteps, UpdateOfAnEmptyFileBuildsWhatARebuildBuilds)
{
    ASSERT_TRUE(RunPeriodDatabaseStep(conn, "DONEMA", stKur));
    // Has to be read before the next step, which moves the connection on to DONEMB.
    const QStringList rebuilt = Master();
    ASSERT_TRUE(RunPeriodDatabaseStep(conn, "DONEMB", stGuncelle));
    EXPECT_EQ(Master(), rebuilt);
}

TEST_F(SqliteSteps, RebuildReplacesTheDatabaseUpdateKeepsIt)
{
    ASSERT_TRUE(RunMainDatabaseStep(conn, "ZANDREL", stKur));
    conn.Execute("INSERT INTO TBLFIRMALAR(FIRMAKODU, FIRMAADI) VALUES('F1', 'Firma')");
    // A table the builder does not know: the update leaves it alone, while the rebuild below
    // removes it together with the rows.
    conn.Execute("Create Table ELDENYAPILMIS(A INTEGER)");
    ASSERT_TRUE(RunMainDatabaseStep(conn, "ZANDREL", stGuncelle));
    EXPECT_EQ(Count("Select Count(*) From TBLFIRMALAR"), 1);
    EXPECT_TRUE(Objects("table").contains("ELDENYAPILMIS"));
    ASSERT_TRUE(RunMainDatabaseStep(conn, "ZANDREL", stKur));
    EXPECT_EQ(Count("Select Count(*) From TBLFIRMALAR"), 0);
    EXPECT_EQ(Objects("table"), QStringList({"TBLDONEMLER", "TBLFAVORIMENU", "TBLFIRMALAR", "TBLKULLANICILAR",
                                             "TBLREMOTEDATA", "TBLYETKILER"}));
}

TEST_F(SqliteSteps, AttachmentsDatabaseIsNamedAfterItsPeriod)
{
    // The caller passes the name of the period; the step itself adds the BELGELER ending.
    ASSERT_TRUE(RunBelgelerDatabaseStep(conn, "DONEM2024", stKur, Record()));
    EXPECT_TRUE(QFile::exists(pathInProgramFolder("DONEM2024BELGELER.db")));
    EXPECT_EQ(Objects("table"), QStringList{"TBLEKLIBELGELER"});
    EXPECT_EQ(Objects("index"), QStringList{"TBLEKLIBELGELER_MODULIDKARTNO"});
    EXPECT_EQ(messages, QStringList({"Tablolar Yeniden Oluşturuluyor...", "TBLEKLIBELGELER Tablosu Yeniden Oluşturuluyor...",
                                     "TBLEKLIBELGELER Tablosu İçin TBLEKLIBELGELER_MODULIDKARTNO İndexi Kontrol "
                                     "Ediliyor..."}));
    const QStringList built = Master();
    // The handler may be left out, as here.
    ASSERT_TRUE(RunBelgelerDatabaseStep(conn, "DONEM2024", stGuncelle));
    EXPECT_EQ(Master(), built);
}

// On SQLite the run is one transaction: a step that fails leaves the file as it was.
TEST_F(SqliteSteps, FailingStepLeavesTheFileAsItWas)
{
    // Points the connection at the file the step will open, so that the table made next is already
    // in it.
    conn.Settings().database = SqliteDatabaseFile("DONEM2024");
    conn.Execute("Create Table TBLCARI_KARTNO(A INTEGER)"); // takes an index's name
    // SQLite keeps tables and indexes in one set of names, so creating the index TBLCARI_KARTNO
    // fails. The tables made earlier in the run have to be gone afterwards, which leaves just the
    // one made by hand.
    EXPECT_THROW(RunPeriodDatabaseStep(conn, "DONEM2024", stGuncelle), DbError);
    EXPECT_EQ(Objects("table"), QStringList{"TBLCARI_KARTNO"});
    EXPECT_TRUE(Objects("view").isEmpty());
}

// Tells the two refusals apart: raises stands for a DbError because of the name, otherwise the
// step returns false because of the driver.
struct RefusedCase {
    DbDriver driver;
    const char* name;
    bool raises;
};

// Another server type builds nothing; a name that is not plain never reaches a file.
TEST_F(SqliteSteps, OtherServersAndNamesThatAreNotPlain)
{
    const RefusedCase cases[] = {
        {DbDriver::MySQL, "DONEM2024", false},
        {DbDriver::None, "DONEM2024", false},
        {DbDriver::SQLite, "../DONEM", true},
        {DbDriver::SQLite, "DONEM;DROP", true},
        {DbDriver::SQLite, "", true},
    };
    for (const RefusedCase& c : cases) {
        conn.Settings().driver = c.driver;
        if (c.raises) {
            EXPECT_THROW(RunMainDatabaseStep(conn, c.name, stKur), DbError) << c.name;
        } else {
            EXPECT_FALSE(RunPeriodDatabaseStep(conn, c.name, stKur)) << c.name;
        }
    }
    // No case, not even one with a plain name, may leave a file in the program folder.
    EXPECT_TRUE(QDir(programFolder()).entryList(QDir::Files).isEmpty());
}

// The factories return a null pointer for a server type without a builder, so a caller has to test
// the result before using it. Both supported servers get the same number of tables and indexes,
// and 247 and 457 are also the counts that the period rebuild finds in the file.
TEST(DatabaseBuilders, OnlySqlServerAndSqliteGetOne)
{
    for (sserverType type : {ssNone, ssMYSQL, ssFirebird, ssPostgre}) {
        EXPECT_EQ(MakeMainDatabase(type), nullptr);
        EXPECT_EQ(MakePeriodDatabase(type), nullptr);
        EXPECT_EQ(MakeBelgelerDatabase(type), nullptr);
    }
    for (sserverType type : {ssMSSQL, ssSQLite}) {
        EXPECT_EQ(MakeMainDatabase(type)->Schema().Tables().size(), 6);
        EXPECT_EQ(MakePeriodDatabase(type)->Schema().Tables().size(), 247);
        EXPECT_EQ(MakePeriodDatabase(type)->Indexes().size(), 457);
        EXPECT_EQ(MakeBelgelerDatabase(type)->Schema().Tables().size(), 1);
    }
    EXPECT_EQ(BelgelerDatabaseName("DONEM2024"), "DONEM2024BELGELER");
}
