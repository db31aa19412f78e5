/*
 * Rebuilds totals stored on account and stock cards from their movement rows. Both public
 * functions take the same path inside one transaction: SumsByCard reads two sums per card into a
 * hash, then WriteSums selects the cards themselves and updates each with its sums. The table
 * object passed in only supplies the server's way of replacing nulls, and OfCards narrows both
 * selects to the same card numbers.
 */
#include "framework/data/recompute.h"

#include "framework/data/basetable.h"
#include "platform/db/connection.h"
#include "platform/text/displayformat.h"
#include "platform/text/sqltext.h"

#include <QHash>
#include <QStringList>

namespace zd {

namespace {

// " AND column IN (1, 2)"; empty for every card.
QString OfCards(const QString& column, const QList<int>& kartNos)
{
    if (kartNos.isEmpty())
        return QString();
    // Starts with AND, so it can only follow an existing condition; that is why some selects carry
    // WHERE 1 = 1.
    return QStringLiteral(" AND %1 IN (%2)").arg(column, SqlNumberList(kartNos));
}

struct Sums {
    double first = 0;
    double second = 0;
};

// The two sums per card of a grouped select whose first column is the card.
QHash<int, Sums> SumsByCard(Connection& conn, const QString& sql)
{
    QHash<int, Sums> sums;
    for (const QVariantList& row : conn.Fetch(sql).rows)
        sums.insert(row.value(0).toInt(), Sums{row.value(1).toDouble(), row.value(2).toDouble()});
    return sums;
}

// One array statement (values: the two sums, then the card) over every card of the select.
void WriteSums(Connection& conn, const QString& cardsSql, const QHash<int, Sums>& sums, const QString& updateSql,
               int decimals)
{
    QList<QVariantList> rows;
    // Runs over the cards, not the sums, so a card without movements is still written: the hash
    // returns a default Sums of 0 and 0 for it.
    for (const QVariantList& card : conn.Fetch(cardsSql).rows) {
        const int kartNo = card.value(0).toInt();
        const Sums s = sums.value(kartNo);
        // Negative decimals mean no rounding. The order must match the placeholders of updateSql:
        // both sums, then the card number.
        rows << QVariantList{decimals < 0 ? s.first : RoundHalfAwayFromZero(s.first, decimals),
                             decimals < 0 ? s.second : RoundHalfAwayFromZero(s.second, decimals), kartNo};
    }
    if (!rows.isEmpty())
        conn.ExecuteArray(updateSql, rows);
}

}  // namespace

void RecomputeCariBakiyeleri(Connection& conn, const TBaseTable& d, const QList<int>& kartNos)
{
    auto sumOf = [&d](const char* debit, const char* credit) {
        // Each side gets its own default, because null - 5 is null and SUM would skip the whole
        // row.
        return QStringLiteral("SUM(%1 - %2)")
            .arg(d.WithIsNull(QLatin1String(debit), QStringLiteral("0")), d.WithIsNull(QLatin1String(credit), QStringLiteral("0")));
    };
    TransactionScope scope(conn);
    const QHash<int, Sums> sums = SumsByCard(
        conn, QStringLiteral("SELECT CARIID, %1, %2 FROM CARIDOKUM WHERE 1 = 1%3 GROUP BY CARIID")
                  .arg(sumOf("CARIBORC", "CARIALACAK"), sumOf("TLBORC", "TLALACAK"), OfCards(QStringLiteral("CARIID"), kartNos)));
    WriteSums(conn,
              QStringLiteral("SELECT KARTNO FROM TBLCARI WHERE %1 = 0%2")
                  .arg(d.WithIsNull(QStringLiteral("DELETED"), QStringLiteral("0")), OfCards(QStringLiteral("KARTNO"), kartNos)),
              sums, QStringLiteral("UPDATE TBLCARI SET BAKIYE = :BAKIYE, TLBAKIYE = :TLBAKIYE WHERE KARTNO = :KARTNO"), 2);
    scope.Commit();
}

void RecomputeStokSayaclari(Connection& conn, const TBaseTable& d, const QList<int>& kartNos)
{
    const QString giren = d.WithIsNull(QStringLiteral("GIREN"), QStringLiteral("0"));
    const QString cikan = d.WithIsNull(QStringLiteral("CIKAN"), QStringLiteral("0"));
    TransactionScope scope(conn);
    const QHash<int, Sums> sums = SumsByCard(
        conn, QStringLiteral("SELECT STOKID, SUM(%1), SUM(%2) FROM STOKHAREKET WHERE 1 = 1%3 GROUP BY STOKID")
                  .arg(giren, cikan, OfCards(QStringLiteral("STOKID"), kartNos)));
    // Unlike the accounts, no card is left out as deleted, and -1 stores the quantities unrounded.
    WriteSums(conn,
              QStringLiteral("SELECT KARTNO FROM TBLSTOKLAR WHERE 1 = 1%1").arg(OfCards(QStringLiteral("KARTNO"), kartNos)),
              sums, QStringLiteral("UPDATE TBLSTOKLAR SET GIREN = :GIREN, CIKAN = :CIKAN WHERE KARTNO = :STOKNO"), -1);
    scope.Commit();
}

}  // namespace zd
