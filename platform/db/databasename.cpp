/*
 * Checks database names against a fixed ASCII character set and builds a SQLite file path only
 * from a name that passes.
 */
#include "platform/db/databasename.h"

#include "platform/db/dberror.h"
#include "platform/text/paths.h"

#include <algorithm>

namespace zd {

namespace {

bool IsPlainNameChar(QChar c)
{
    // QChar::isLetterOrNumber would also accept letters such as "ş".
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

} // namespace

void ValidateDatabaseName(const QString& name)
{
    if (name.isEmpty())
        throw DbError(QStringLiteral("Veritabanı adı boş olamaz."));
    if (!IsPlainDatabaseName(name))
        throw DbError(QStringLiteral("Geçersiz veritabanı adı: \"%1\". Veritabanı adı yalnızca A-Z harfleri, "
                                     "rakamlar ve alt çizgi (_) içerebilir.")
                          .arg(name));
}

bool IsPlainDatabaseName(const QString& name)
{
    // all_of is true for an empty range, so isEmpty must reject "" itself.
    return !name.isEmpty() && std::all_of(name.cbegin(), name.cend(), IsPlainNameChar);
}

QString SqliteDatabaseFile(const QString& name)
{
    // Must come first: a name like "../x" throws here and never reaches ProgramFilePath.
    ValidateDatabaseName(name);
    return ProgramFilePath(name + QStringLiteral(".db"));
}

} // namespace zd
