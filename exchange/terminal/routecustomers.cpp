/*
 * Keeps the customers of one route in a temporary table and turns the edits into a small set of
 * writes at the end. LoadStored fills the table, and the methods that edit it only move rows
 * between the four states or add and drop them. Save then reads the states to decide which rows to
 * delete, insert or update. Within the copy a row is addressed by ID, but against TBLBOLGECARILER
 * it is matched by route and CARIKARTNO, because the copy does not carry the stored row's own key.
 */
#include "exchange/terminal/routecustomers.h"

#include "exchange/terminal/routebarcode.h"
#include "framework/data/basetable.h"
#include "platform/db/connection.h"

#include <QSet>

namespace zd {

namespace {

const QString kStatus = QStringLiteral("STATUS");

}  // namespace

// The columns here must cover those named in the INSERT and SELECT texts below. ID is generated by
// the database, which is why no insert names it.
void TRouteCustomers::DefineColumns(TBaseTable& builder)
{
    TBaseFieldList& fields = builder.FieldList();
    fields.Reset();
    fields.AddField(QStringLiteral("ID"), ftAutoInc, fkData, 0, 0, QString(), false, false);
    fields.AddField(QStringLiteral("SEC"), ftInteger, fkData, 0, 0, QString(), true, true);
    fields.AddField(QStringLiteral("EKSTRE"), ftInteger, fkData, 0, 0, QString(), true, true);
    fields.AddField(QStringLiteral("BARKOD"), ftString, fkData, 64, 0, QString(), true, true);
    fields.AddField(QStringLiteral("BOLGEID"), ftInteger, fkData, 0, 0, QString(), true, true);
    fields.AddField(QStringLiteral("CARIKARTNO"), ftInteger, fkData, 0, 0, QString(), true, true);
    fields.AddField(QStringLiteral("FIRMAKODU"), ftString, fkData, 50, 0, QString(), true, true);
    fields.AddField(QStringLiteral("FIRMAADI"), ftString, fkData, 50, 0, QString(), true, true);
    fields.AddField(QStringLiteral("FIRMAUNVANI"), ftString, fkData, 255, 0, QString(), true, true);
    fields.AddField(kStatus, ftInteger, fkData, 0, 0, QString(), true, true);
}

void TRouteCustomers::LoadStored(int routeId)
{
    // Rows enter unticked and in state 0. The order by CARIKARTNO lets the generated IDs follow
    // it, and with them the order in which barcodes are handed out. The left join keeps a customer
    // whose account is missing, with null names.
    m_conn.Execute(QStringLiteral("INSERT INTO ") + m_temp +
                       QStringLiteral("( SEC, EKSTRE, BARKOD, BOLGEID, CARIKARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, STATUS) "
                                      " SELECT 0, B.EKSTRE, B.BARKOD, B.BOLGEID, B.CARIKARTNO, C.FIRMAKODU, C.FIRMAADI, "
                                      "C.FIRMAUNVANI, 0 From TBLBOLGECARILER B LEFT OUTER JOIN TBLCARI C ON C.KARTNO = "
                                      "B.CARIKARTNO WHERE B.BOLGEID = :ID ORDER BY B.CARIKARTNO"),
                   {{QStringLiteral("ID"), routeId}});
}

QString TRouteCustomers::ShownSQL() const
{
    return QStringLiteral("Select\n  B.ID, B.SEC, B.BOLGEID, B.CARIKARTNO, B.EKSTRE, B.BARKOD, B.FIRMAKODU, B.FIRMAADI, "
                          "B.FIRMAUNVANI, B.STATUS\nFrom ") +
           m_temp + QStringLiteral(" B\nWHERE STATUS <> 3");
}

QString TRouteCustomers::CandidatesSQL() const
{
    // CARIKARTNO must not be null in the copy: one null in the list would make NOT IN true for no
    // account at all.
    return QStringLiteral("SELECT ID, FIRMAKODU, FIRMAADI, FIRMAUNVANI, KARTNO, GRUPADI, KOD1, KOD2, KOD3, KOD4, KOD5 "
                          "FROM TBLCARI  WHERE TBLCARI.DELETED = 0 AND KARTNO NOT IN (SELECT CARIKARTNO FROM ") +
           m_temp + QStringLiteral(")");
}

void TRouteCustomers::Add(const QList<int>& kartNos)
{
    // NOT EXISTS is tested anew for each number, so a number given twice, or one already on the
    // card in whatever state, adds no second row. A number unknown to TBLCARI adds none either.
    // BOLGEID stays unset, as Save supplies the route.
    const QString insert = QStringLiteral("INSERT INTO ") + m_temp +
                           QStringLiteral("(CARIKARTNO, BARKOD, EKSTRE, SEC, FIRMAADI, FIRMAKODU, FIRMAUNVANI, STATUS) "
                                          "SELECT KARTNO, '', 0, 0, FIRMAADI, FIRMAKODU, FIRMAUNVANI, 1 FROM TBLCARI "
                                          "WHERE KARTNO = :KARTNO AND NOT EXISTS (SELECT 1 FROM ") +
                           m_temp + QStringLiteral(" T WHERE T.CARIKARTNO = :KARTNO)");
    for (int kartNo : kartNos)
        m_conn.Execute(insert, {{QStringLiteral("KARTNO"), kartNo}});
}

void TRouteCustomers::RemoveTicked()
{
    // An added row has no stored counterpart to delete later, so it can vanish at once, and its
    // account becomes a candidate again. Stored and changed rows must stay as state 3, or Save
    // would not know what to delete.
    m_conn.Execute(QStringLiteral("Delete From ") + m_temp + QStringLiteral(" WHERE SEC = 1 AND STATUS = 1"));
    m_conn.Execute(QStringLiteral("UPDATE ") + m_temp + QStringLiteral(" SET STATUS = 3 WHERE SEC = 1 AND STATUS IN (0, 2)"));
}

void TRouteCustomers::MarkRemoved(int rowId)
{
    // State 3 is set whatever the state was before. For an added row this is harmless: Save finds
    // nothing stored to delete and does not insert it.
    m_conn.Execute(QStringLiteral("UPDATE ") + m_temp + QStringLiteral(" SET STATUS = 3 WHERE ID = :ID"),
                   {{QStringLiteral("ID"), rowId}});
}

int TRouteCustomers::GenerateBarcodes()
{
    const ResultSet empty = m_conn.Fetch(QStringLiteral("SELECT ID FROM ") + m_temp +
                                         QStringLiteral(" WHERE STATUS <> 3 AND (BARKOD IS NULL OR TRIM(BARKOD) = '') "
                                                        "ORDER BY ID"));
    // With nothing to fill, the method ends before reading every barcode in use.
    if (empty.rows.empty())
        return 0;
    QSet<QString> used;
    // The codes come from all routes and from the copy, including its removed rows, so a code
    // typed on this card but not yet saved is not handed out again.
    const ResultSet taken =
        m_conn.Fetch(QStringLiteral("SELECT BARKOD FROM TBLBOLGECARILER WHERE BARKOD IS NOT NULL UNION SELECT BARKOD FROM ") +
                     m_temp + QStringLiteral(" WHERE BARKOD IS NOT NULL"));
    for (const QVariantList& row : taken.rows)
        used.insert(row.value(0).toString());
    // Only state 0 moves to 2. An added row must stay 1, since Save would otherwise try to update
    // a row that was never inserted.
    const QString update = QStringLiteral("UPDATE ") + m_temp +
                           QStringLiteral(" SET BARKOD = :BARKOD, STATUS = CASE WHEN STATUS = 0 THEN 2 ELSE STATUS END "
                                          "WHERE ID = :ID");
    // The counter is shared by all rows of this run. If 0000000000019 is taken, the first row
    // skips 1 and gets 0000000000028, and the next starts at 3 with 0000000000037.
    qint64 counter = 1;
    for (const QVariantList& row : empty.rows)
        m_conn.Execute(update, {{QStringLiteral("BARKOD"), NextRouteBarcode(used, counter)},
                                {QStringLiteral("ID"), row.value(0).toInt()}});
    return int(empty.rows.size());
}

void TRouteCustomers::Save(int routeId, bool newRoute)
{
    const SqlParams route{{QStringLiteral("ID"), routeId}};
    const QString insert = QStringLiteral("INSERT INTO TBLBOLGECARILER(BOLGEID, CARIKARTNO, EKSTRE, BARKOD) "
                                          "SELECT :ID, CARIKARTNO, EKSTRE, BARKOD FROM ") +
                           m_temp;
    // A new route has no stored rows yet, so rows in state 0, as when a card is copied, must be
    // inserted too. The return skips the steps that compare with stored rows.
    if (newRoute) {
        m_conn.Execute(insert + QStringLiteral(" WHERE STATUS <> 3 ORDER BY ID"), route);
        return;
    }
    m_conn.Execute(QStringLiteral("Delete From TBLBOLGECARILER  WHERE BOLGEID = :ID AND CARIKARTNO IN(SELECT CARIKARTNO "
                                  "FROM ") +
                       m_temp + QStringLiteral(" WHERE STATUS = 3)"),
                   route);
    m_conn.Execute(insert + QStringLiteral(" WHERE STATUS = 1 ORDER BY ID"), route);
    // The final IN condition limits the update to changed rows; without it the subqueries would
    // find nothing for the others and set their EKSTRE and BARKOD to null. Each subquery relies on
    // one changed row per CARIKARTNO.
    m_conn.Execute(QStringLiteral("UPDATE TBLBOLGECARILER SET EKSTRE = (SELECT T.EKSTRE FROM ") + m_temp +
                       QStringLiteral(" T WHERE T.STATUS = 2 AND T.CARIKARTNO = TBLBOLGECARILER.CARIKARTNO), BARKOD = "
                                      "(SELECT T.BARKOD FROM ") +
                       m_temp +
                       QStringLiteral(" T WHERE T.STATUS = 2 AND T.CARIKARTNO = TBLBOLGECARILER.CARIKARTNO) WHERE BOLGEID "
                                      "= :ID AND CARIKARTNO IN (SELECT CARIKARTNO FROM ") +
                       m_temp + QStringLiteral(" WHERE STATUS = 2)"),
                   route);
}

}  // namespace zd
