/*
 * Checks the file that EnsureOnlineServerFile makes or completes, by opening it directly with
 * SQLite. The table definitions are compared with those of the data file, and the tables on disk
 * with the definitions. The last test starts from an older file and expects it to be extended in
 * place with its rows kept.
 */
#include "exchange/datafile/datafiledef.h"
#include "exchange/online/onlineserverfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace zd {
namespace {

QStringList Columns(const QString& path, const QString& table)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("PRAGMA table_info(%1)").arg(table).toUtf8().constData(), -1, &statement,
                       nullptr);
    QStringList columns;
    while (sqlite3_step(statement) == SQLITE_ROW)
        columns.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return columns;
}

// The server's tables may have more columns than the data file's, but only after them, so a
// column's position means the same in both. ONLINEALINAN is the exception, as the data file has no
// such table.
TEST(OnlineServerFile, EveryHandheldTableKeepsTheDataFilesColumnsFirst)
{
    for (const DataFileTable& table : OnlineServerTableDefinitions()) {
        SCOPED_TRACE(table.name.toStdString());
        const DataFileTable* definition = FindDataFileTable(table.name);
        if (table.name == QLatin1String("ONLINEALINAN")) {
            EXPECT_EQ(definition, nullptr);
            continue;
        }
        ASSERT_NE(definition, nullptr);
        // Guards the loop below, which indexes both lists by the shorter one's length.
        ASSERT_GE(table.columns.size(), definition->columns.size());
        for (int i = 0; i < definition->columns.size(); ++i)
            EXPECT_EQ(table.columns[i].name, definition->columns[i].name);
    }
}

TEST(OnlineServerFile, CreatesTheFileOwnerOnlyWithItsTables)
{
    QTemporaryDir folder;
    EnsureOnlineServerFile(folder.path());
    const QString path = folder.path() + QStringLiteral("/Online/Online.lum");
    ASSERT_TRUE(QFile::exists(path));
    // The masked bits must all be off: neither the group nor others may read or write the file.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    for (const DataFileTable& table : OnlineServerTableDefinitions())
        EXPECT_EQ(Columns(path, table.name).size(), table.columns.size()) << table.name.toStdString();
    EXPECT_TRUE(Columns(path, QStringLiteral("AYARLAR")).isEmpty());
    EXPECT_TRUE(Columns(path, QStringLiteral("Fatura")).contains(QStringLiteral("PLASIYER")));
    EXPECT_TRUE(Columns(path, QStringLiteral("HAREKETDETAY")).contains(QStringLiteral("KABULEDILEN")));
}

// The second insert of the same key fails with SQLITE_CONSTRAINT, which tells a record already
// taken from a new one.
TEST(OnlineServerFile, ARecordsKeyIsTakenOnce)
{
    QTemporaryDir folder;
    EnsureOnlineServerFile(folder.path());
    sqlite3* db = nullptr;
    sqlite3_open((folder.path() + QStringLiteral("/Online/Online.lum")).toUtf8().constData(), &db);
    const char* insert = "INSERT INTO ONLINEALINAN (ANAHTAR, TABLO, ZAMAN) VALUES ('7/Fatura/1', 'Fatura', '')";
    EXPECT_EQ(sqlite3_exec(db, insert, nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, insert, nullptr, nullptr, nullptr), SQLITE_CONSTRAINT);
    sqlite3_close(db);
}

TEST(OnlineServerFile, AddsWhatAnOlderFileLacksAndKeepsItsRows)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("online"));
    // The names differ in letter case from those of a new file. The existing file must be found
    // all the same, or a second, empty one would appear beside it and the old rows would be left
    // behind.
    const QString path = folder.path() + QStringLiteral("/online/ONLINE.lum");
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // An old table with two columns and one row; the other tables are missing altogether.
    sqlite3_exec(db, "CREATE TABLE HARCAMA (ID INTEGER PRIMARY KEY AUTOINCREMENT, Tarih VARCHAR(32));"
                     "INSERT INTO HARCAMA (Tarih) VALUES ('01.02.2026')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);

    EnsureOnlineServerFile(folder.path());
    EXPECT_EQ(Columns(path, QStringLiteral("HARCAMA")).size(),
              FindDataFileTable(QStringLiteral("HARCAMA"))->columns.size() + 1); // and PLASIYER
    EXPECT_FALSE(Columns(path, QStringLiteral("Fatura")).isEmpty());
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("/Online/Online.lum")));
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT Tarih FROM HARCAMA", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "01.02.2026");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

} // namespace
} // namespace zd
