/*
 * Equips SQLite connections with the Turkish collation, the Turkish LIKE and the registered
 * installers. One mutex-guarded registry holds both the installers and the open handles, so an
 * installer and a handle may arrive in either order and still meet. Installers run with that mutex
 * held, and it is not recursive, so an installer must not register another.
 */
#include "platform/db/sqliteextensions.h"

#include "platform/text/sqlitelike.h"
#include "platform/text/turkish.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <sqlite3.h>

namespace zd {
namespace {

struct Registry {
    QMutex mutex;
    QList<QPair<QString, SqliteExtension>> extensions;
    QSet<sqlite3*> handles;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

int TurkishCollation(void*, int n1, const void* s1, int n2, const void* s2)
{
    return TurkishCompareText(QString::fromUtf8(static_cast<const char*>(s1), n1),
                              QString::fromUtf8(static_cast<const char*>(s2), n2));
}

}  // namespace

void RegisterSqliteExtension(const QString& name, SqliteExtension install)
{
    Registry& r = TheRegistry();
    QMutexLocker lock(&r.mutex);
    bool replaced = false;
    for (auto& entry : r.extensions)
        if (entry.first == name) { entry.second = install; replaced = true; }
    if (!replaced) r.extensions.append({name, install});
    for (sqlite3* db : std::as_const(r.handles)) install(db);
}

void InstallSqliteExtensions(sqlite3* db)
{
    sqlite3_create_collation(db, "TURKISH_CI", SQLITE_UTF8, nullptr, TurkishCollation);
    InstallTurkishLike(db);
    Registry& r = TheRegistry();
    QMutexLocker lock(&r.mutex);
    for (const auto& entry : std::as_const(r.extensions)) entry.second(db);
    r.handles.insert(db);
}

// Call this before closing the handle; otherwise a later registration would run its installer on a
// dead connection.
void ForgetSqliteHandle(sqlite3* db)
{
    Registry& r = TheRegistry();
    QMutexLocker lock(&r.mutex);
    r.handles.remove(db);
}

}  // namespace zd
