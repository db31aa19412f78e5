/*
 * Finds a user's row by login name and password, and moves a password still stored as typed over
 * to its hash on the way. FindLoginRow builds one SELECT from the table description, fetches the
 * rows with that name and lets VerifyPassword judge them in ID order. A plain match passes through
 * StoreHash before the row is returned, and a failed hash or a DbError there is logged without
 * changing the answer.
 */
#include "framework/login/userlookup.h"

#include "framework/core/logfile.h"
#include "framework/core/passwordhash.h"

namespace zd {

namespace {

void StoreHash(Connection& conn, const TUserTable& users, const QVariant& id, const QString& password)
{
    const QString hash = HashPassword(password);
    // An empty hash must not reach the UPDATE, where it would replace the password the user can
    // still log in with.
    if (hash.isEmpty()) {
        ProgramLog().Add(QStringLiteral("Hata: "), QStringLiteral("Şifre özeti oluşturulamadı (%1)").arg(users.table));
        return;
    }
    try {
        conn.Execute(QStringLiteral("UPDATE %1 SET %2 = :PASS WHERE ID = :ID").arg(users.table, users.passColumn),
                     {{QStringLiteral("PASS"), hash}, {QStringLiteral("ID"), id}});
    } catch (const DbError& e) {
        // The user still gets in; the next login tries again.
        ProgramLog().Add(QStringLiteral("Hata: "), e.Message());
    }
}

}  // namespace

std::optional<QVariantList> FindLoginRow(Connection& conn, const TUserTable& users, const QString& name,
                                         const QString& password)
{
    QString sql = QStringLiteral("Select ID, %1").arg(users.passColumn);
    for (const QString& column : users.columns)
        sql += QStringLiteral(", ") + column;
    sql += QStringLiteral(" from %1 WHERE %2 = :LOGINNAME").arg(users.table, users.nameColumn);
    if (!users.condition.isEmpty())
        sql += QStringLiteral(" AND ") + users.condition;
    sql += QStringLiteral(" ORDER BY ID");
    SqlParams params = users.conditionParams;
    params.append({QStringLiteral("LOGINNAME"), name});
    const ResultSet result = conn.Fetch(sql, params);
    for (const QVariantList& row : result.rows) {
        const PasswordMatch match = VerifyPassword(row.at(1).toString(), password);
        // Names may repeat in the table, so a wrong password here moves on to the next row instead
        // of ending the search.
        if (match == PasswordMatch::None)
            continue;
        if (match == PasswordMatch::Plain)
            StoreHash(conn, users, row.at(0), password);
        // ID is value 0 and the password value 1, so the columns asked for start at 2: with two of
        // them the row holds four values and the caller gets three.
        QVariantList values{row.at(0)};
        values.append(row.mid(2));
        return values;
    }
    return std::nullopt;
}

}  // namespace zd
