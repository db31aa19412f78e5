/*
 * Builds the SQL text the account windows run and leaves running it to the caller. The table
 * builder supplies the pieces that differ between databases, such as joining text and replacing
 * nulls, so the statements themselves stay the same. The user's account filter is handed in as
 * text, and the function at the end reads it from the active user.
 */
#include "masterdata/accounts/accountsql.h"

#include "framework/core/appservices.h"
#include "framework/core/userrights.h"
#include "framework/data/basetable.h"
#include "masterdata/sqlbase/dbsqls.h"

#include <QStringList>

namespace zd {

QString PersonelListSQL(const TBaseTable& builder)
{
    // ConcatText takes SQL expressions, not values, so the blank between the names is passed as
    // the quoted literal ' '.
    return QStringLiteral("Select KARTNO, ") +
           builder.ConcatText({QStringLiteral("AD"), QStringLiteral("' '"), QStringLiteral("SOYAD")}) +
           QStringLiteral(" AS ADSOYAD FROM TBLPERSONEL");
}

QString CariOzetSQL(const TBaseTable& builder, const QString& cariFiltre)
{
    const QString numeric = QStringLiteral("NUMERIC(50, 8)");
    // The null replacement is built once because the balance is used three times: for the amount
    // and for both tests of DURUM. A stored -150 gives BAKIYE 150 and DURUM 'A'; a null counts as
    // 0 and gives '-'.
    const QString bakiye = builder.WithIsNull(QStringLiteral("TBLCARI.BAKIYE"), QStringLiteral("0"));
    const QStringList columns = {
        QStringLiteral("  ID, FIRMAKODU, FIRMAADI, FIRMAUNVANI, KARTNO, SEHIR, ILCE, KOD1, KOD2, KOD3, KOD4, KOD5, "
                       "TELEFON1, CIHAZNO, GRUPADI"),
        TypedColumn(builder.WithIsNull(QStringLiteral("D.BORC"), QStringLiteral("0")), QStringLiteral("BORC"), numeric, 2),
        TypedColumn(builder.WithIsNull(QStringLiteral("D.ALACAK"), QStringLiteral("0")), QStringLiteral("ALACAK"), numeric,
                    2),
        TypedColumn(QStringLiteral("ABS(") + bakiye + u')', QStringLiteral("BAKIYE"), numeric, 2),
        TypedColumn(QStringLiteral("ABS(") + builder.WithIsNull(QStringLiteral("TBLCARI.TLBAKIYE"), QStringLiteral("0")) +
                        u')',
                    QStringLiteral("TLBAKIYE"), numeric, 2),
        TypedColumn(QStringLiteral("CASE WHEN ") + bakiye + QStringLiteral(" = 0 THEN '-' WHEN ") + bakiye +
                        QStringLiteral(" > 0 THEN 'B' ELSE 'A' END"),
                    QStringLiteral("DURUM"), QStringLiteral("NVARCHAR(1)")),
    };
    // One pass over the movements, grouped by account, instead of a sum per account.
    QString sql = QStringLiteral("Select ") + columns.join(QStringLiteral(", ")) +
                  QStringLiteral("\nFrom TBLCARI LEFT OUTER JOIN (Select CARIID, SUM(") +
                  builder.WithIsNull(QStringLiteral("BORC"), QStringLiteral("0")) + QStringLiteral(") AS BORC, SUM(") +
                  builder.WithIsNull(QStringLiteral("ALACAK"), QStringLiteral("0")) +
                  QStringLiteral(") AS ALACAK From CARIDOKUM GROUP BY CARIID) D ON D.CARIID = TBLCARI.KARTNO"
                                 "\nWhere TBLCARI.DELETED = 0 AND TBLCARI.FIRMATIPI <> 4 ");
    // The table prefix goes before the filter's first word, so the filter has to start with a
    // column name: KOD1 = 'A' becomes AND TBLCARI.KOD1 = 'A'.
    if (!cariFiltre.isEmpty())
        sql += QStringLiteral("AND TBLCARI.") + cariFiltre + u' ';
    return sql + QStringLiteral("\nORDER BY TBLCARI.FIRMAADI");
}

QString ActiveCariFiltre()
{
    // With no active user the result is an empty string, which callers treat as no filter.
    return App().activeUser ? App().activeUser->CariFiltre() : QString();
}

}  // namespace zd
