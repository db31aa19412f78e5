#include "platform/db/databasename.h"

#include "platform/db/dberror.h"
#include "platform/text/paths.h"

namespace zd {

namespace {

bool IsPlainNameChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

} // namespace

void ValidateDatabaseName(const QString& name)
{
    if (name.isEmpty())
        throw DbError(QStringLiteral("Veritabanı adı boş olamaz."));
    for (QChar c : name) {
        if (!IsPlainNameChar(c))
            throw DbError(QStringLiteral("Geçersiz veritabanı adı: \"%1\". Veritabanı adı yalnızca A-Z harfleri, "
                                         "rakamlar ve alt çizgi (_) içerebilir.")
                              .arg(name));
    }
}

QString SqliteDatabaseFile(const QString& name)
{
    ValidateDatabaseName(name);
    return ProgramFilePath(name + QStringLiteral(".db"));
}

} // namespace zd
