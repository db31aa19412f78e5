#pragma once

#include <QString>

namespace zd {

class TBaseTable;

// The statements of the pickers and readers. Each is the server's text as the program
// has always sent it; the builder puts in what another server writes otherwise (index
// hints, ISNULL, text concatenation, functions, divisions).

// A text as an SQL literal: single quotes, inner ones doubled.
QString Quoted(const QString& text);
// The price level a stock query uses: 1 unless 1 to 4.
int PriceLevel(int level);

QString CariSelectSQL(const QString& localSymbol);
QString CariReadSQL(const QString& localSymbol, const QString& keyColumn);

enum class StokJoin {
    MainUnit,   // the item's main unit (the picker)
    AllUnits,   // every unit of the item (read by key)
    ByBarcode,  // the unit with the barcode, as the item's unit
};
// The stock items with their units, the columns of the stock picker, " WHERE
// TBLSTOKLAR.DELETED = 0"; ByBarcode ends in "AND BARKOD = :BARKOD", AllUnits in
// "AND TBLSTOKLAR.<keyColumn> = :KEY".
QString StokSQL(const TBaseTable& builder, StokJoin join, int priceLevel, int depot, const QString& keyColumn = QString());

QString PlasiyerSelectSQL(const TBaseTable& builder);
QString DovizSelectSQL(const QString& localSymbol, const QString& symbolStart);
QString SevkiyatEmriSQL(const TBaseTable& builder);
QString KumasDokumaCikisSQL(const TBaseTable& builder, const QString& extra);
QString SevkedilecekSiparisSQL(const TBaseTable& builder, bool all, const QString& extra);

}  // namespace zd
