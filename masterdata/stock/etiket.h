#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace zd {

class Connection;
class TBaseTable;

// The labels to print (one row per unit with its count), the print feed the stored label
// layouts read ("STOKLAR": one row per label) and the price-changed picker's table.
void DefineEtiketStokTable(TBaseTable& d);
void DefineEtiketFeedTable(TBaseTable& d);
void DefineFiyatTable(TBaseTable& d);

// The grid's read of the labels.
QString EtiketGridSQL(const QString& table);
// Adds the unit of the barcode with the count unless it is listed; false when nothing was
// added (an unknown barcode or a listed unit).
bool EtiketBarkodEkle(Connection& conn, const TBaseTable& d, const QString& table, const QString& barkod, int adet);
// The picker's select of the units not yet listed.
QString EtiketStokSecSQL(const TBaseTable& d, const QString& table);
// Adds the chosen units (whole numbers joined by ",") not yet listed; a list holding
// anything else adds nothing and is logged.
void EtiketBirimleriEkle(Connection& conn, const QString& table, const QString& ids, int adet);
// Adds every unit of the chosen cards, listed or not, without a count.
void EtiketStoklariEkle(Connection& conn, const TBaseTable& d, const QString& table, const QString& kartNos);

struct TEtiketSatir {
    int birimId = 0;
    QVariant adet;  // null or empty: one label
};
// The feed's one INSERT of "SELECT id" parts, each unit as many times as its count;
// empty when no row gives a label.
QString EtiketFeedInsertSQL(const QString& feedTable, const QList<TEtiketSatir>& rows);
// Empties the feed and fills it from the rows, in one transaction.
void EtiketFeedYaz(Connection& conn, const QString& feedTable, const QList<TEtiketSatir>& rows);

// The picker's listing of the cards whose price n (1-4) changed in the window; appends.
QString FiyatDegisenListeleSQL(const TBaseTable& d, const QString& table, int fiyatGrubu, const QDateTime& ilk,
                               const QDateTime& son);

}  // namespace zd
