#pragma once

#include <QString>
#include <functional>

namespace zd {

class Connection;
class TBaseDataModule;
class TBaseTable;
class TQuery;

// The module whose document-number prefix a module uses: the carpet documents share the
// prefix of their plain counterparts (46 uses 12, 47 14, 48 43, 63 13, 64 15, 68 44).
int NumberingModule(int module);

// Prefix followed by the number padded with "0" to 7 digits (a longer one is not cut),
// as a quoted SQL literal: 'B0000001'.
QString BelgeNoLiteral(const QString& prefix, qint64 number);

struct TNewDocumentNumber {
    QString belgeNo;  // quoted SQL literal
    int kartNo = 0;
};

// New card and document numbers are the highest in use plus one, reservations in
// IDRESERV counted as used. The Reserve... operations read and reserve in one write
// transaction (BEGIN IMMEDIATE on SQLite, UPDLOCK and HOLDLOCK on SQL Server), so
// editors on several stations never take the same number.
class TNumbering {
public:
    // builder: the dialect of the data module's server.
    TNumbering(TBaseDataModule& dataModule, const TBaseTable& builder);

    // The next document number of the module over table.column as a quoted literal;
    // dataset nullptr uses the data module's shared query, closed afterwards.
    QString GetNextBelgeNo(int module, const QString& table, const QString& column, TQuery* dataset = nullptr);
    // One more than both the highest column of table2 and the highest column of table1's
    // rows whose MODULID is module.
    int GetNextID(const QString& table2, const QString& column, int module, const QString& table1);
    int GetNextKartNo(const QString& column, const QString& reserveTable, int module, const QString& cardTable)
    {
        return GetNextID(cardTable, column, module, reserveTable);
    }

    // A failure shows the error box and answers false; nothing is raised.
    bool ReserveBelgeNo(int module, const QString& numberColumn, const QString& belgeNoLiteral, int number,
                        const QString& reserveTable, const QString& moduleColumn);
    bool ReleaseBelgeNo(int number, int module, const QString& reserveTable, const QString& moduleColumn,
                        const QString& numberColumn);
    bool ReserveKartNo(const QString& numberColumn, const QString& moduleColumn, int module, int number,
                       const QString& reserveTable);
    bool ReleaseKartNo(const QString& numberColumn, const QString& moduleColumn, int module, int number,
                       const QString& reserveTable);

    // A new document's BELGENO (over headerTable.BELGENO) and KARTNO, reserved in IDRESERV.
    // Errors of the number queries raise; a failed reservation shows its box and the
    // numbers read are still returned.
    TNewDocumentNumber ReserveNewDocument(int module, const QString& headerTable);
    // A new card's KARTNO over cardTable, reserved in IDRESERV.
    int ReserveNewCard(int module, const QString& cardTable);
    // Releases a new card's reservation. When no row of cardTable holds the number, the
    // attachments (belgeTable; empty: none) and user-table rows written under it go too,
    // so the next card that takes the number starts clean.
    bool ReleaseNewCard(int module, int kartNo, const QString& cardTable, const QString& belgeTable);

private:
    QString ReadPrefix(int module, TQuery* query);
    qint64 NextSerial(int module, const QString& prefix, const QString& table, const QString& column, TQuery* query);
    qint64 NextTakipNo(int prefixLength);
    // read (when set) and write in one transaction: a failure of read raises, one of write
    // or of the commit rolls back, shows the box with failureText and answers false.
    bool WriteInScope(const QString& failureText, const std::function<void()>& read,
                      const std::function<void(Connection&)>& write);
    QString ReservationInsert(const QString& reserveTable, const QString& numberColumn, const QString& moduleColumn,
                              int number, int module, const QString& belgeNoLiteral) const;
    QString ReservationDelete(const QString& reserveTable, const QString& numberColumn, const QString& moduleColumn,
                              int number, int module) const;

    TBaseDataModule& m_dm;
    const TBaseTable& m_builder;
};

}  // namespace zd
