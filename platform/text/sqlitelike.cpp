#include "platform/text/sqlitelike.h"

#include "platform/text/turkish.h"

#include <QString>
#include <sqlite3.h>

namespace zd {

namespace {

QString TextArg(sqlite3_value* value)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(bytes, sqlite3_value_bytes(value));
}

void DeleteFoldedPattern(void* pattern)
{
    delete static_cast<QString*>(pattern);
}

// The pattern of a statement is usually one constant or one bound value: it is folded once
// and kept with the statement while it stays the same.
const QString& FoldedPattern(sqlite3_context* ctx, sqlite3_value* pattern)
{
    if (auto* kept = static_cast<QString*>(sqlite3_get_auxdata(ctx, 0)))
        return *kept;
    auto* folded = new QString(TurkishFold(TextArg(pattern)));
    sqlite3_set_auxdata(ctx, 0, folded, DeleteFoldedPattern);
    if (auto* kept = static_cast<QString*>(sqlite3_get_auxdata(ctx, 0)))
        return *kept;
    // The engine could not keep it (out of memory) and has freed it; fold for this call only.
    thread_local QString once;
    once = TurkishFold(TextArg(pattern));
    return once;
}

void LikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    QChar escape;
    if (argc == 3) {
        const QString e = TextArg(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = TurkishFold(e).at(0);
    }
    const bool match = FoldedLikeMatch(FoldedPattern(ctx, argv[0]), TurkishFold(TextArg(argv[1])), escape);
    sqlite3_result_int(ctx, match ? 1 : 0);
}

} // namespace

void InstallTurkishLike(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "like", 2, flags, nullptr, LikeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, LikeFunction, nullptr, nullptr);
}

} // namespace zd
