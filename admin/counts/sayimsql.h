#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zd {

class Connection;
class TBaseTable;
class TSayimList;

// A count's work table: the name statements use and the name its columns are qualified
// with. On SQL Server the session's #SAYIM; on SQLite a temporary table of the window.
struct TCountTable {
    QString name;
    QString alias;
};
TCountTable CountTable(const TBaseTable& d, const QString& instanceName);
QString CountDropText(const TBaseTable& d, const TCountTable& t);
QString CountClearText(const TBaseTable& d, const TCountTable& t);

// ---------------------------------------------------------------- stock count

QString SayimCreateText(const TBaseTable& d, const TCountTable& t);
// One row per line of the count file (values :MIKTAR, :BARKOD): the card of the barcode's
// unit, its book stock in the warehouse up to the moment and the count in base units.
QString SayimInsertText(const TBaseTable& d, const TCountTable& t, int depo, const QDateTime& moment);
// A row counted 0 for every live card no line counted.
QString SayimUncountedText(const TBaseTable& d, const TCountTable& t, int depo, const QDateTime& moment);
// The book stock of every row again from one grouped read of the stock view (another
// warehouse, and on SQLite after every load).
QStringList SayimDepoTexts(const TBaseTable& d, const TCountTable& t, int depo, const QDateTime& moment);
// Per card: STOKID, STOKKODU, CINSI, BIRIMEX (its main unit), CARPAN, DEPO, SAYIM and FARK.
QString SayimSelectText(const TCountTable& t);
// One row of TBLSAYIM per difference (values :BIRIMID, :MIKTAR).
QString SayimSaveText(const TBaseTable& d, const QDate& date, int depo);

// In one transaction: the work table replaced by the lines (barcodes no unit has dropped)
// and, unless onlyCounted, the uncounted live cards.
void LoadSayim(Connection& conn, const TBaseTable& d, const TCountTable& t, const TSayimList& lines, bool onlyCounted,
               int depo, const QDateTime& moment);
void RefreshSayimDepo(Connection& conn, const TBaseTable& d, const TCountTable& t, int depo, const QDateTime& moment);
// In one transaction: each card's difference into TBLSAYIM in its main unit, dated the
// day, in the warehouse, and the counters of those cards recomputed.
void SaveSayim(Connection& conn, const TBaseTable& d, const TCountTable& t, int depo, const QDate& date);

// ---------------------------------------------------------------- carpet count

QString HaliSayimCreateText(const TBaseTable& d, const TCountTable& t);
// Each variant of the equivalent codes once; kaliteId < 0: every quality.
QString HaliSayimFillText(const TCountTable& t, int kaliteId);
// The counts cleared, the pieces in stock up to the moment (less the readings of shipments
// not invoiced with fatura) and the counts started at the stock where that is not negative.
QStringList HaliSayimStockTexts(const TBaseTable& d, const TCountTable& t, const QDateTime& moment, bool fatura);
QString HaliSayimSelectText(const TCountTable& t);
QString HaliSayimSaveText(const TBaseTable& d, const TCountTable& t, const QDateTime& moment);

void FillHaliSayim(Connection& conn, const TBaseTable& d, const TCountTable& t, int kaliteId, const QDateTime& moment,
                   bool fatura);
void ComputeHaliSayim(Connection& conn, const TBaseTable& d, const TCountTable& t, const QDateTime& moment, bool fatura);
void SaveHaliSayim(Connection& conn, const TBaseTable& d, const TCountTable& t, const QDateTime& moment);

}  // namespace zd
