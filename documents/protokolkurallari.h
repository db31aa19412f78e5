#pragma once

#include <QString>

namespace zd {

class TBaseTable;
class TDataSet;

// The account and stock columns a protocol's condition rows name by number; empty for a
// number outside the list, a condition that never holds.
QString ProtokolCariKolonu(int fieldName);
QString ProtokolStokKolonu(int fieldName);

// The account condition rows of the side's protocols current today (0 sales, 1 purchase):
// PROTOKOLID, FIELDNAME, OPERAND, VALUE in the order they were stored.
QString CariProtokolSQL(const TBaseTable& builder, int side);

// The price terms of a protocol stock or campaign row with the four price levels of the
// stock's main unit for the side ("SATIS" or "ALIS").
QString ProtokolFiyatSQL(const TBaseTable& builder, const QString& table, int rowId, int stokId,
                         const QString& prefix, const QString& localSymbol);

// What a protocol row gives a picked stock: a price of its main unit, four discounts and
// the payment days.
struct TProtokolFiyati {
    double fiyat = 0;
    int dovizId = 0;
    QString sembol;
    double iskonto[4] = {};
    int opsiyonGun = 0;
};
// The row of ProtokolFiyatSQL read: FIATTIP 0 the fixed price in the first level's
// currency, else the level FIAT names.
TProtokolFiyati ReadProtokolFiyati(const TDataSet& row);

// The price level FIAT names: its whole part, held to 1-4.
int ProtokolFiyatSeviyesi(double fiat);

// The gift quantity of a campaign for a line's base quantity; negative when the line does
// not reach the trigger or the trigger has no whole unit to count by.
double KampanyaHediyeMiktari(double baseQuantity, double tetikMiktar, double hedefMiktar);

}  // namespace zd
