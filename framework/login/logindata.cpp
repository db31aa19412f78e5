/*
 * Reads the company, period and user-name lists through a connection the caller has opened, one
 * query each. Columns are copied by position, so a SELECT and the at() indexes below it must
 * change together.
 */
#include "framework/login/logindata.h"

namespace zd {

QList<TFirmaItem> ReadFirmalar(Connection& conn)
{
    QList<TFirmaItem> list;
    const ResultSet result = conn.Fetch(QStringLiteral("Select ID, FIRMAKODU, FIRMAADI from TBLFIRMALAR ORDER BY ID"));
    for (const QVariantList& row : result.rows)
        list.append({row.at(0).toInt(), row.at(1).toString(), row.at(2).toString()});
    return list;
}

QList<TDonemItem> ReadDonemler(Connection& conn, int firmaId)
{
    QList<TDonemItem> list;
    // The company number is bound as :ID; a company without periods gives an empty list, not an
    // error.
    const ResultSet result =
        conn.Fetch(QStringLiteral("Select ID, DONEMADI, DATABASEADI from TBLDONEMLER Where FIRMAID = :ID ORDER BY ID"),
                   {{QStringLiteral("ID"), firmaId}});
    for (const QVariantList& row : result.rows)
        list.append({row.at(0).toInt(), row.at(1).toString(), row.at(2).toString()});
    return list;
}

QStringList ReadUserNames(Connection& conn)
{
    QStringList names;
    const ResultSet result = conn.Fetch(QStringLiteral("Select USERNAME from TBLKULLANICILAR ORDER BY ID"));
    for (const QVariantList& row : result.rows)
        names.append(row.at(0).toString());
    return names;
}

}  // namespace zd
