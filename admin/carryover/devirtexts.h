#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zd {

class TBaseTable;

// The source, target and main databases of a carry-over, by their names.
struct TDevirNames {
    QString kaynak;
    QString hedef;
    QString ana;
};

// A table copied whole with its IDs, and the progress text of its copy.
struct TDevirTable {
    QString progress;
    QString table;
};

// The tables copied whole, in the order of the run.
const QList<TDevirTable>& DevirPlainTables();

// Statements of the carry-over for the builder's server; the names have passed the
// database-name rule.

// The copy of a plain table (T emptied before): the identity switch, INSERT and SELECT of
// the columns, the switch off; lines of one batch.
QStringList PlainCopyLines(const TBaseTable& d, const TDevirNames& n, const QString& table, const QStringList& columns);

// Carpet qualities with the four yarn references looked up in T by code.
QString KaliteCopyText(const TBaseTable& d, const TDevirNames& n);
// S's label definitions with the codes of their six parts.
QString EtiketListText(const TBaseTable& d, const TDevirNames& n);
// One definition into T, the parts by code: :KOD, :ACIKLAMA, :KALITE ... :SERINO, :DEFAULTETIKET, :ID.
QString EtiketInsertText(const TBaseTable& d, const TDevirNames& n);
QString FiyatListesiCopyText(const TBaseTable& d, const TDevirNames& n);
QString HaliSeviyeCopyText(const TBaseTable& d, const TDevirNames& n);
QString MuadilKodCopyText(const TBaseTable& d, const TDevirNames& n);
QString SevkiyatFiyatCopyText(const TBaseTable& d, const TDevirNames& n);

// The KARTNO of S's open carpet orders: not closed, not deleted, a line still to ship.
QString OpenOrdersText(const TBaseTable& d, const TDevirNames& n);
// The next KARTNO of T's orders.
QString NextOrderKartNoText(const TBaseTable& d, const TDevirNames& n);
// "B" and the number padded to 7 digits.
QString OrderBelgeNo(qint64 number);
// S's order kartNo into T as KARTNO kartNoExpr and BELGENO belgeNoExpr (SQL expressions).
QString OrderHeaderCopyText(const TBaseTable& d, const TDevirNames& n, int kartNo, const QString& kartNoExpr,
                            const QString& belgeNoExpr);
// Its lines with FATURAID kartNoExpr.
QString OrderLinesCopyText(const TBaseTable& d, const TDevirNames& n, int kartNo, const QString& kartNoExpr);
// Every order of T gets the M2 of its lines.
QString OrderM2UpdateText(const TBaseTable& d, const TDevirNames& n);
// SQL Server's batch of one order, with the number the next-number query gave.
QString OrderBatchText(const TBaseTable& d, const TDevirNames& n, int kartNo, const QString& belgeNo);

// Opening balances of T from S's closing position: accounts, stock per card and warehouse,
// banks and cash boxes per currency.
QString OpeningInsertText(const TBaseTable& d, const TDevirNames& n);
// The counters the openings are recomputed from, set to 0 first.
QStringList CounterResetTexts(const TBaseTable& d, const TDevirNames& n);
// The period marker from the main database's period row of T.
QString MarkerInsertText(const TBaseTable& d, const TDevirNames& n);
// The company code and name and the period name of T in the main database.
QString HedefDonemText(const TBaseTable& d, const TDevirNames& n);

}  // namespace zd
