#pragma once

#include <QList>
#include <QString>

namespace zd {

class Connection;
class TBaseTable;

// The state of a customer row in a route card's copy: stored, added, changed, removed.
enum TRouteRowStatus { rrsStored = 0, rrsAdded = 1, rrsChanged = 2, rrsRemoved = 3 };

// The customers of one route card, edited in the card's temporary copy EDITBOLGECARILER and
// written back to TBLBOLGECARILER when the card is saved. Values enter as bound parameters;
// the table name is the card's own.
class TRouteCustomers {
public:
    TRouteCustomers(Connection& conn, const QString& tempTable) : m_conn(conn), m_temp(tempTable) {}

    const QString& TempTable() const { return m_temp; }
    // The copy's columns, for the builder that creates it.
    static void DefineColumns(TBaseTable& builder);

    // The route's stored customers with their account names, in state 0.
    void LoadStored(int routeId);
    // The rows the grid shows: every row not removed.
    QString ShownSQL() const;
    // The live accounts that are not on the card, also not as removed rows.
    QString CandidatesSQL() const;
    // Adds the accounts, in state 1, with an empty barcode and no statement.
    void Add(const QList<int>& kartNos);
    // "Kart Çıkart": ticked added rows go, ticked stored or changed rows are marked removed.
    void RemoveTicked();
    // Ctrl+Delete on one row of the copy.
    void MarkRemoved(int rowId);
    // Gives every shown row without a barcode the lowest free route barcode, in the grid's
    // order; a stored row becomes changed. The codes in use are read once. Returns how many.
    int GenerateBarcodes();
    // Writes the copy to the route: for a new route (or a copy) every row not removed with
    // its barcode and statement flag; for a stored one the removed rows are deleted, the
    // added inserted and the changed updated. Runs inside the caller's transaction.
    void Save(int routeId, bool newRoute);

private:
    Connection& m_conn;
    QString m_temp;
};

}  // namespace zd
