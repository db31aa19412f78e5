#include "platform/db/sqlitefiles.h"
#include "sqlitetestdb.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zd;

TEST_F(SqliteTest, CopyAndRemoveTakeTheWalFilesAlong)
{
    conn.Execute(QStringLiteral("Create Table T(A INTEGER); Insert Into T Values(42)"));
    const QString source = conn.Settings().database;
    ASSERT_TRUE(QFile::exists(source + QLatin1String("-wal")));
    const QString target = pathInProgramFolder(QStringLiteral("copy.db"));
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
    for (const char* suffix : {"", "-wal"}) {
        const QFile::Permissions p = QFile::permissions(file + QLatin1String(suffix));
        EXPECT_TRUE(p & QFile::ReadOwner) << suffix;
        EXPECT_FALSE(p & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)) << suffix;
    }
}
