/*
 * Composes the SQL fragments, dates and id lists that the built-in reports put into their queries.
 * The functions keep no state and run nothing; what depends on the server, such as date text and
 * concatenation, is asked of the table builder passed in.
 */
#include "reports/builtin/raporsql.h"

#include "framework/data/basetable.h"
#include "masterdata/accounts/accountsql.h"
#include "platform/text/displayformat.h"
#include "platform/text/sqltext.h"

namespace zd {

QString DialectDate(const TBaseTable& d, const QDate& date)
{
    return d.DateToStr(QDateTime(date, QTime(0, 0)), false);
}

QString QuotedDialectDate(const TBaseTable& d, const QDate& date, bool withTime)
{
    return QuotedStr(d.DateToStr(QDateTime(date, QTime(0, 0)), withTime));
}

QString ShortDate(const QDate& date)
{
    return FormatDateTime(QStringLiteral("ddddd"), QDateTime(date, QTime(0, 0)));
}

QString WithSearchCondition(const QString& sql, const QString& condition)
{
    if (condition.trimmed().isEmpty())
        return sql;
    // Searches an upper-case copy so that "where" is found too, and inserts into the original.
    // With "B = 2", "... where A = 1" becomes "... where (B = 2) AND  A = 1"; the 5 is the length
    // of WHERE.
    const int at = sql.toUpper().indexOf(QLatin1String("WHERE"));
    if (at < 0)
        return sql;
    QString result = sql;
    result.insert(at + 5, QStringLiteral(" (") + condition + QStringLiteral(") AND "));
    return result;
}

// Rewrites each number instead of passing the text on: "03,,7" gives "3, 7", while "3,x" gives an
// empty string.
QString CheckedIdList(const QString& ids)
{
    QStringList checked;
    for (const QString& part : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok)
            return QString();
        checked << QString::number(id);
    }
    return checked.join(QStringLiteral(", "));
}

// Expects a list that CheckedIdList returned and that is not empty, as it goes straight into the
// brackets.
QStringList EtiketSQL(const QString& idList)
{
    return {QStringLiteral("Select * from TBLCARI"), QStringLiteral("WHERE ID IN (") + idList + u')',
            QStringLiteral("ORDER BY FIRMAADI")};
}

QString EtiketPickerSQL(const TBaseTable& d, const QString& cariFiltre)
{
    QString sql = QStringLiteral("SELECT C.ID, FIRMAKODU, FIRMAADI, FIRMAUNVANI, SEHIR, C.KOD1, P.ACIKLAMA, ") +
                  d.ConcatText({QStringLiteral("PS.AD"), QStringLiteral("' '"), QStringLiteral("PS.SOYAD")}) +
                  QStringLiteral(" AS SORUMLU  FROM TBLCARI C LEFT OUTER JOIN TBLTEMSILCIPOZISYON P ON P.KARTNO = "
                                 "C.POZISYON  LEFT OUTER JOIN TBLPERSONEL PS ON PS.KARTNO = C.SORUMLU  WHERE C.DELETED = 0");
    // The alias is put before the filter's first word only, so the filter must begin with a bare
    // TBLCARI column. CarilerSearchSQL has no alias and takes the same filter as it is.
    if (!cariFiltre.isEmpty())
        sql += QStringLiteral(" AND C.") + cariFiltre;
    return sql;
}

// Relies on the query it is appended to using S for the stock and B for the invoice header.
QString StokSatisWhere(const TBaseTable& d, int stokKartNo, const QDate& start, const QDate& end)
{
    return QStringLiteral("WHERE S.KARTNO = ") + QString::number(stokKartNo) + QStringLiteral(" AND B.DELETED = 0 ") +
           QStringLiteral(" AND B.TARIH >= ") + QuotedDialectDate(d, start, true) + QStringLiteral(" AND B.TARIH <= ") +
           QuotedDialectDate(d, end, true);
}

QString CarilerSearchSQL(const QString& cariFiltre)
{
    QString sql = QStringLiteral("Select ID, FIRMAKODU, FIRMAUNVANI, FIRMAADI, RISKLIMITI, VERGIDAIRESI, VERGINO,  URL, "
                                 "EMAIL, KOD1, KOD2, KOD3, KOD4, KOD5 From TBLCARI Where DELETED = 0");
    if (!cariFiltre.isEmpty())
        sql += QStringLiteral(" AND ") + cariFiltre;
    return sql;
}

QString LivePersonelSQL(const TBaseTable& d)
{
    // Works only while PersonelListSQL ends without a WHERE of its own.
    return PersonelListSQL(d) + QStringLiteral("\nWHERE DELETED = 0");
}

}  // namespace zd
