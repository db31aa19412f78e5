/*
 * Holds the rules for user names, passwords and rights, and the statements that change a user's
 * rows. The name and password functions only compute values. ReplaceUserRights and DeleteUser run
 * their statements inside a TransactionScope and commit last, so an exception on the way leaves
 * before Commit.
 */
#include "admin/users/userstore.h"

#include "framework/core/passwordhash.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/text/turkish.h"

#include <QRegularExpression>

namespace zd {

QList<int> MissingRightsModules(const QList<int>& present)
{
    QList<int> missing;
    for (int modul = 1; modul <= kLastRightsModule; ++modul)
        if (!present.contains(modul))
            missing << modul;
    return missing;
}

QString StoredUserName(const QString& typed)
{
    return TurkishUpper(typed.trimmed());
}

bool UserNameTaken(Connection& conn, const QString& name, const QVariant& exceptId)
{
    const QString wanted = TurkishFold(name.trimmed());
    // The names are compared here and not in SQL, so the Turkish folding does not depend on the
    // database's collation.
    for (const QVariantList& row : conn.Fetch(QStringLiteral("Select ID, USERNAME from TBLKULLANICILAR")).rows)
        if ((exceptId.isNull() || row.at(0).toInt() != exceptId.toInt())
            && TurkishFold(row.at(1).toString().trimmed()) == wanted)
            return true;
    return false;
}

QString PassToStore(const QString& typed, const QString& kept)
{
    return typed.isEmpty() ? kept : HashPassword(typed);
}

void ReplaceUserRights(Connection& conn, int userId, const QString& rightsTable)
{
    // SQL Server names a temporary table with a leading "#".
    static const QRegularExpression plainName(QStringLiteral("^#?[A-Za-z_][A-Za-z0-9_]*$"));
    // A table name cannot be a bound parameter and is joined into the statement text, hence the
    // check, made before any row is touched.
    if (!plainName.match(rightsTable).hasMatch())
        throw DbError(QStringLiteral("Geçersiz tablo adı: %1").arg(rightsTable));
    TransactionScope scope(conn);
    // The delete must come first, or it would remove the new rows too. An empty work table leaves
    // the user without rights.
    conn.Execute(QStringLiteral("Delete From TBLYETKILER WHERE USERID = :ID"), {{QStringLiteral("ID"), userId}});
    conn.Execute(QStringLiteral("INSERT INTO TBLYETKILER(USERID, MODULID, YETKI)  SELECT :ID, MODULID, YETKI FROM ")
                     + rightsTable,
                 {{QStringLiteral("ID"), userId}});
    scope.Commit();
}

void DeleteUser(Connection& conn, int userId)
{
    TransactionScope scope(conn);
    for (const char* table : {"TBLFAVORIMENU", "TBLYETKILER"})
        conn.Execute(QStringLiteral("Delete From %1 WHERE USERID = :ID").arg(QLatin1String(table)),
                     {{QStringLiteral("ID"), userId}});
    // The user's row goes last, after the rows that refer to it by USERID.
    conn.Execute(QStringLiteral("Delete From TBLKULLANICILAR WHERE ID = :ID"), {{QStringLiteral("ID"), userId}});
    scope.Commit();
}

}  // namespace zd
