/*
 * Matches the names that enter SQL text as a whole against fixed patterns; CheckSqlName turns a
 * refusal into a DbError, UserFieldNameError into a message for the user.
 */
#include "framework/records/sqlnames.h"

#include "platform/db/dberror.h"

#include <QRegularExpression>

namespace zd {

bool IsSqlName(const QString& name)
{
    // anchoredPattern ties the match to the very end of the text, so "IDRESERV" followed by a line
    // feed fails, where a closing $ would let it pass.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*){0,2}")));
    return pattern.match(name).hasMatch();
}

void CheckSqlName(const QString& name)
{
    if (!IsSqlName(name)) throw DbError(QStringLiteral("Geçersiz tablo veya alan adı: \"%1\"").arg(name));
}

bool IsUserFieldName(const QString& name)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-zÇĞİÖŞÜçğıöşü][A-Za-z0-9_ÇĞİÖŞÜçğıöşü]*")));
    return pattern.match(name).hasMatch();
}

QString UserFieldNameError(const QString& name)
{
    if (IsUserFieldName(name)) return QString();
    return QStringLiteral("Alan adı geçersiz: \"%1\". Alan adı bir harfle başlamalı ve yalnızca harf, rakam ve "
                          "alt çizgi (_) içermelidir.")
        .arg(name);
}

}  // namespace zd
