#include "platform/db/sqlitefiles.h"

#include <QFile>

#include <cstdio>
#include <sqlite3.h>

namespace zd {
namespace {

// A rollback journal left by a crash would be replayed into whatever file takes the name next.
const char* const Companions[] = {"-wal", "-shm", "-journal"};

void RemoveCompanions(const QString& fileName)
{
    for (const char* suffix : Companions) QFile::remove(fileName + QLatin1String(suffix));
}

// Leaving WAL mode folds the log into the file and deletes it; the first read rolls a hot
// journal back. A file SQLite cannot open this way holds nothing to keep.
void FoldIntoMainFile(const QString& fileName)
{
    if (!QFile::exists(fileName)) return;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(fileName).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

}  // namespace

bool RemoveSqliteDatabase(const QString& fileName)
{
    RemoveCompanions(fileName);
    return !QFile::exists(fileName) || QFile::remove(fileName);
}

bool CopySqliteDatabase(const QString& source, const QString& target)
{
    if (!QFile::exists(source) || !RemoveSqliteDatabase(target)) return false;
    if (!QFile::copy(source, target)) return false;
    const QString wal = source + QLatin1String("-wal");
    return !QFile::exists(wal) || QFile::copy(wal, target + QLatin1String("-wal"));
}

QString SqliteRebuildFile(const QString& fileName)
{
    return fileName + QLatin1String(".yeni");
}

bool ReplaceSqliteDatabase(const QString& fileName)
{
    const QString rebuilt = SqliteRebuildFile(fileName);
    FoldIntoMainFile(rebuilt);
    if (!QFile::exists(rebuilt) || QFile::exists(rebuilt + QLatin1String("-wal"))) return false;
    FoldIntoMainFile(fileName);
    RemoveCompanions(fileName);
    if (std::rename(QFile::encodeName(rebuilt).constData(), QFile::encodeName(fileName).constData()) != 0)
        return false;
    RemoveCompanions(rebuilt);
    return true;
}

}  // namespace zd
