/*
 * Checks copying, removing and replacing SQLite databases together with the side files SQLite
 * keeps next to them. The tests write through the fixture's open connection, so a -wal file is
 * there when the file functions run, and then read the result through a connection to the
 * resulting file. Planted side files show that leftovers are dealt with too.
 */
#include "platform/db/sqlitefiles.h"
#include "sqlitetestdb.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zd;

TEST_F(SqliteTest, CopyAndRemoveTakeTheWalFilesAlong)
{
    conn.Execute(QStringLiteral("Create Table T(A INTEGER); Insert Into T Values(42)"));
    const QString source = conn.Settings().database;
    // The connection is still open, so the row may exist only in the log; without a -wal here the
    // test would prove nothing about copying it.
    ASSERT_TRUE(QFile::exists(source + QLatin1String("-wal")));
    const QString target = pathInProgramFolder(QStringLiteral("copy.db"));
    // A leftover log already lies beside the target, and the copy has to put the source's own log
    // in its place.
    QFile stale(target + QLatin1String("-wal"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();

    ASSERT_TRUE(CopySqliteDatabase(source, target));
    Connection copy;
    copy.Settings().driver = DbDriver::SQLite;
    copy.Settings().database = target;
    EXPECT_EQ(copy.Fetch(QStringLiteral("Select A From T")).rows.front().value(0).toInt(), 42);
    copy.Close();

    conn.Close();
    // The open database worked with a -wal, so an empty -journal is planted to cover that suffix
    // in the removal as well.
    QFile journal(source + QLatin1String("-journal"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.close();
    EXPECT_TRUE(RemoveSqliteDatabase(source));
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFile::exists(source + QLatin1String(suffix)));
}

TEST_F(SqliteTest, ANewDatabaseAndItsJournalAreOwnerOnly)
{
    conn.Execute(QStringLiteral("Create Table T(A INTEGER); Insert Into T Values(1)"));
    const QString file = conn.Settings().database;
    // The log holds row data just as the main file does, so both are checked for group and other
    // access.
    for (const char* suffix : {"", "-wal"}) {
        const QFile::Permissions p = QFile::permissions(file + QLatin1String(suffix));
        EXPECT_TRUE(p & QFile::ReadOwner) << suffix;
        EXPECT_FALSE(p & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)) << suffix;
    }
}

// The old database's rows still in its log go with it; the rebuilt file comes in whole.
TEST_F(SqliteTest, ARebuiltDatabaseReplacesTheOldOneAndNoneOfItsLog)
{
    conn.Execute(QStringLiteral("Create Table ESKI(A INTEGER); Insert Into ESKI Values(42)"));
    const QString file = pathInProgramFolder(QStringLiteral("donem.db"));
    ASSERT_TRUE(CopySqliteDatabase(conn.Settings().database, file)); // as a killed program leaves it
    ASSERT_TRUE(QFile::exists(file + QLatin1String("-wal")));

    EXPECT_FALSE(ReplaceSqliteDatabase(file)); // nothing rebuilt: the old one stays as it was
    EXPECT_TRUE(QFile::exists(file + QLatin1String("-wal")));

    // The replacement is built under the name SqliteRebuildFile gives and closed before the swap,
    // so that its rows are in the main file.
    Connection rebuilt;
    rebuilt.Settings().driver = DbDriver::SQLite;
    rebuilt.Settings().database = SqliteRebuildFile(file);
    rebuilt.Execute(QStringLiteral("Create Table YENI(B INTEGER); Insert Into YENI Values(7)"));
    rebuilt.Close();
    ASSERT_TRUE(ReplaceSqliteDatabase(file));
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFile::exists(file + QLatin1String(suffix))) << suffix;
    // The empty suffix stands for the rebuild file itself, which must be gone because it was moved
    // and not copied.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFile::exists(SqliteRebuildFile(file) + QLatin1String(suffix))) << suffix;

    conn.Close();
    // The fixture's connection is closed first and then pointed at the replaced file, so Scalar
    // reads from there.
    conn.Settings().database = file;
    EXPECT_EQ(Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(Scalar(QStringLiteral("Select B From YENI")).toInt(), 7);
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From sqlite_master Where name = 'ESKI'")).toInt(), 0);
}
