/*
 * Runs a disabled test as a child that is killed before a chosen SQL statement, and checks from
 * the parent that the open transaction left no rows. Both sides meet in one database file in a
 * temporary folder: the parent creates the table, the child only inserts. A separate table of
 * cases checks how kill points are spread.
 */
#include "testsupport/killtest.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace zd::test;

namespace {

QString DbPath(const QString& home) { return QDir(home).filePath("k.db"); }

// Gives -1 when the count cannot be read, so a missing table is not mistaken for an empty one.
int RowCount(const QString& home)
{
    sqlite3* db = nullptr;
    sqlite3_open(DbPath(home).toUtf8().constData(), &db);
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM t", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

} // namespace

// Child: ten inserts in one transaction, a kill point before each statement.
TEST(KillTest, DISABLED_Child)
{
    ASSERT_TRUE(IsKillChild());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath(qEnvironmentVariable("ZANDREL_HOME")).toUtf8().constData(), &db),
              SQLITE_OK);
    KillAtStatements(db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < 10; ++i)
        sqlite3_exec(db, "INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST(KillTest, ChildDiesAtThePointAskedAndCountsThemOtherwise)
{
    QTemporaryDir home;
    auto makeTable = [&] {
        // Without this the ten rows committed by the counting run would still be there for the
        // killed ones.
        QFile::remove(DbPath(home.path()));
        sqlite3* db = nullptr;
        sqlite3_open(DbPath(home.path()).toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE t (a INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };

    makeTable();
    // Point 0 kills nowhere, so the child runs to its end and its points can be counted.
    const KillChildResult counted = RunKillChild("KillTest.DISABLED_Child", 0, home.path());
    ASSERT_FALSE(counted.killed) << counted.output.toStdString();
    EXPECT_EQ(counted.exitCode, 0);
    EXPECT_EQ(counted.pointsPassed, 12); // BEGIN, ten inserts, COMMIT
    EXPECT_EQ(RowCount(home.path()), 10);

    // Point 1 is before BEGIN, 6 before the fifth insert and 12 before COMMIT, so nothing is
    // committed in any of them.
    for (int at : {1, 6, 12}) {
        makeTable();
        const KillChildResult r = RunKillChild("KillTest.DISABLED_Child", at, home.path());
        EXPECT_TRUE(r.killed) << at;
        EXPECT_EQ(RowCount(home.path()), 0) << at;
    }
}

TEST(KillTest, SpreadPointsIncludeBothEnds)
{
    // A count above the total gives each point once, and a count of 1 gives the last point.
    struct Case { int total, count; QList<int> expected; };
    const Case cases[] = {
        {10, 3, {1, 5, 10}},
        {3, 10, {1, 2, 3}},
        {7, 1, {7}},
        {1, 5, {1}},
        {0, 5, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpreadKillPoints(c.total, c.count), c.expected) << c.total << "/" << c.count;
}
