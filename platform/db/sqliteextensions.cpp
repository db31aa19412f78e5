#include "platform/db/sqliteextensions.h"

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

bool MatchFrom(const QString& p, qsizetype pi, const QString& t, qsizetype ti, QChar escape)
{
    while (pi < p.size()) {
        const QChar c = p.at(pi);
        if (!escape.isNull() && c == escape && pi + 1 < p.size()) {
            if (ti >= t.size() || t.at(ti) != p.at(pi + 1)) return false;
            pi += 2;
            ++ti;
            continue;
        }
        if (c == u'%') {
            while (pi < p.size() && p.at(pi) == u'%') ++pi;
            if (pi == p.size()) return true;
            for (qsizetype k = ti; k <= t.size(); ++k)
                if (MatchFrom(p, pi, t, k, escape)) return true;
            return false;
        }
        if (ti >= t.size()) return false;
        if (c != u'_' && c != t.at(ti)) return false;
        ++pi;
        ++ti;
    }
    return ti == t.size();
}

QString TextArg(sqlite3_value* v)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(bytes, sqlite3_value_bytes(v));
}

void LikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    QChar escape;
    if (argc == 3) {
        const QString e = TextArg(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    sqlite3_result_int(ctx, TurkishLikeMatch(TextArg(argv[0]), TextArg(argv[1]), escape) ? 1 : 0);
}

int TurkishCollation(void*, int n1, const void* s1, int n2, const void* s2)
{
    return TurkishCompareText(QString::fromUtf8(static_cast<const char*>(s1), n1),
                              QString::fromUtf8(static_cast<const char*>(s2), n2));
}

}  // namespace

bool TurkishLikeMatch(const QString& pattern, const QString& text, QChar escape)
{
    const QString p = TurkishFold(pattern);
    const QString t = TurkishFold(text);
    return MatchFrom(p, 0, t, 0, escape.isNull() ? escape : TurkishFold(QString(escape)).at(0));
}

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
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_collation(db, "TURKISH_CI", SQLITE_UTF8, nullptr, TurkishCollation);
    sqlite3_create_function(db, "like", 2, flags, nullptr, LikeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, LikeFunction, nullptr, nullptr);
    Registry& r = TheRegistry();
    QMutexLocker lock(&r.mutex);
    for (const auto& entry : std::as_const(r.extensions)) entry.second(db);
    r.handles.insert(db);
}

void ForgetSqliteHandle(sqlite3* db)
{
    Registry& r = TheRegistry();
    QMutexLocker lock(&r.mutex);
    r.handles.remove(db);
}

}  // namespace zd
