#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace zd {

class TBaseTable;

// Where the lines' cost of a converted document comes from.
enum class TMaliyetKaynagi { SourceLine, StockCard };

// One way of making a document from others: the sources' tables and module, the target
// window's module and number series, and the lines' cost.
struct TDonusumYolu {
    const char* targetClass;
    bool irsaliyeList;  // the sources come in FIrsaliyeNo, else in FSiparisNo
    const char* sourceHeader;
    const char* sourceLines;
    int sourceModul;
    int targetModul;
    const char* seriesTable;  // the target's header table, numbered in the target module
    TMaliyetKaynagi maliyet;
    bool siparis;  // orders are also closed when converted
};

std::span<const TDonusumYolu> DonusumYollari();
// The route from the source module into the target module; nullptr when there is none.
const TDonusumYolu* FindDonusumYolu(int sourceModul, int targetModul);

// What the copy of the sources into a new document's work tables needs.
struct TDonusumCopy {
    QString baslikTemp;      // full names of the work tables
    QString detayTemp;
    QString kartNoList;      // the sources' KARTNOs, checked whole numbers
    QString belgeNoLiteral;  // the quoted number the new document reserved
    QString localCurrency;   // symbol of a header or line without a currency
};

// The copy: the work tables emptied, the header of the source with the lowest KARTNO
// dated today, and the lines of all sources merged, numbered in stock order and marked
// added. SQL Server gets one T-SQL batch (one item) ending in the select of the copied
// account; the other servers the same work as separate statements, the select last.
QStringList DonusumCopySQL(const TBaseTable& d, const TDonusumYolu& yol, const TDonusumCopy& copy);

// The sources marked converted (orders also closed).
QString SourceMarksSQL(const TDonusumYolu& yol, const QString& kartNoList);
// A source still open: not deleted, not yet converted and, for an order, not closed.
QString OpenSourceCondition(const TBaseTable& d, bool siparis);
// How many of the listed sources are still open, read with the rows locked until the
// transaction ends.
QString OpenSourcesCountSQL(const TBaseTable& d, const TDonusumYolu& yol, const QString& kartNoList);

// The refusal of a save whose sources are no longer all open.
QString SourcesTakenText();

}  // namespace zd
