#include "platform/db/sqlitefiles.h"

#include <QFile>

namespace zd {
namespace {

// A rollback journal left by a crash would be replayed into whatever file takes the name next.
const char* const Companions[] = {"-wal", "-shm", "-journal"};

void RemoveCompanions(const QString& fileName)
{
    for (const char* suffix : Companions) QFile::remove(fileName + QLatin1String(suffix));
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

}  // namespace zd
