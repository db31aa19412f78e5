#include "sqlitefilefixture.h"

#include "platform/db/databasename.h"
#include "platform/db/sqlitefiles.h"
#include "schema/builder/databasestep.h"
#include "testsupport/killtest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

using namespace zd;

namespace {

const QString kName = QStringLiteral("DONEM2024");

// Every SQLite connection the child opens, the rebuild's own and the raw ones that fold
// the files before the rename, is a kill point and dies at its statements.
int KillOnEveryConnection(sqlite3* db, char**, const void*)
{
    zd::test::KillPoint();
    zd::test::KillAtStatements(db);
    return SQLITE_OK;
}

// What a period database holds, to tell the old one from the new one.
struct DatabaseState {
    QStringList schema;
    int oldRows = 0;
};

DatabaseState ReadState(const QString& file)
{
    Connection c;
    c.Settings().driver = DbDriver::SQLite;
    c.Settings().database = file;
    DatabaseState state;
    EXPECT_EQ(c.Fetch("PRAGMA integrity_check").rows.at(0).value(0).toString(), QStringLiteral("ok"));
    state.schema = zd::testing::SchemaRows(c);
    if (c.TableNames().contains(QStringLiteral("ESKIKAYIT")))
        state.oldRows = c.Fetch("Select Count(*) From ESKIKAYIT").rows.at(0).value(0).toInt();
    return state;
}

class PeriodRebuildKill : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(saved.isValid());
        file = SqliteDatabaseFile(kName);
        Connection conn;
        conn.Settings().driver = DbDriver::SQLite;
        ASSERT_TRUE(RunPeriodDatabaseStep(conn, kName, stKur));
        newSchema = zd::testing::SchemaRows(conn);
        // The old database's last rows are still in its write-ahead log, as a program
        // killed while working leaves them; the rebuild must not read that log into the
        // new file, nor lose it while the old one still stands.
        conn.Execute("Create Table ESKIKAYIT(AD TEXT)");
        for (int i = 0; i < 3; ++i)
            conn.Execute("Insert Into ESKIKAYIT Values('kayıt')");
        oldSchema = zd::testing::SchemaRows(conn);
        ASSERT_TRUE(QFile::exists(file + "-wal"));
        ASSERT_TRUE(CopySqliteDatabase(file, saved.filePath("old.db")));
    }

    void RestoreOld()
    {
        for (const QString& name : QDir(programFolder()).entryList(QDir::Files))
            QFile::remove(pathInProgramFolder(name));
        ASSERT_TRUE(CopySqliteDatabase(saved.filePath("old.db"), file));
    }

    QTemporaryDir saved;
    QString file;
    QStringList newSchema, oldSchema;
};

} // namespace

TEST(PeriodRebuildKillChild, DISABLED_Rebuild)
{
    ASSERT_TRUE(zd::test::IsKillChild());
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(KillOnEveryConnection));
    Connection conn;
    conn.Settings().driver = DbDriver::SQLite;
    ASSERT_TRUE(RunPeriodDatabaseStep(conn, kName, stKur));
}

// Killed anywhere in the rebuild, the file opens whole: the old database with its rows or
// the complete new one. ZD_KILL_POINTS asks for more points in a run by hand.
TEST_F(PeriodRebuildKill, AKilledRebuildLeavesTheOldDatabaseOrTheNewOne)
{
    const QString child = QStringLiteral("PeriodRebuildKillChild.DISABLED_Rebuild");
    RestoreOld();
    const zd::test::KillChildResult counted = zd::test::RunKillChild(child, 0, programFolder());
    ASSERT_FALSE(counted.killed) << counted.output.toStdString();
    ASSERT_EQ(counted.exitCode, 0) << counted.output.toStdString();
    EXPECT_EQ(ReadState(file).schema, newSchema);
    EXPECT_EQ(QDir(programFolder()).entryList({"*.yeni*"}, QDir::Files), QStringList());

    const int wanted = qEnvironmentVariableIsSet("ZD_KILL_POINTS") ? qEnvironmentVariableIntValue("ZD_KILL_POINTS") : 50;
    QList<int> points = zd::test::SpreadKillPoints(counted.pointsPassed, wanted);
    ASSERT_GE(points.size(), 50);
    // The last points hold the commit, the folding of both files, the rename and the reopening.
    for (int at = qMax(1, counted.pointsPassed - 10); at <= counted.pointsPassed; ++at)
        if (!points.contains(at))
            points << at;
    int oldOnes = 0, newOnes = 0;
    for (int at : points) {
        SCOPED_TRACE(at);
        RestoreOld();
        const zd::test::KillChildResult r = zd::test::RunKillChild(child, at, programFolder());
        ASSERT_TRUE(r.killed) << r.output.toStdString();
        ASSERT_TRUE(QFile::exists(file));
        const DatabaseState state = ReadState(file);
        const bool isOld = state.schema == oldSchema && state.oldRows == 3;
        const bool isNew = state.schema == newSchema;
        EXPECT_TRUE(isOld || isNew) << "neither database: " << state.schema.size() << " objects, " << state.oldRows
                                    << " old rows";
        oldOnes += isOld;
        newOnes += isNew;
    }
    EXPECT_GT(oldOnes, 0);
    EXPECT_GT(newOnes, 0);
}

// What a run killed midway leaves beside the database goes with the next rebuild.
TEST_F(PeriodRebuildKill, TheNextRebuildRemovesWhatAKilledOneLeft)
{
    const QString child = QStringLiteral("PeriodRebuildKillChild.DISABLED_Rebuild");
    RestoreOld();
    ASSERT_TRUE(zd::test::RunKillChild(child, 400, programFolder()).killed);
    ASSERT_TRUE(QFile::exists(SqliteRebuildFile(file)));

    Connection conn;
    conn.Settings().driver = DbDriver::SQLite;
    ASSERT_TRUE(RunPeriodDatabaseStep(conn, kName, stKur));
    EXPECT_EQ(zd::testing::SchemaRows(conn), newSchema);
    conn.Close();
    EXPECT_EQ(QDir(programFolder()).entryList(QDir::Files), QStringList{kName + ".db"});
    const QFile::Permissions p = QFile::permissions(file);
    EXPECT_FALSE(p & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));
}
