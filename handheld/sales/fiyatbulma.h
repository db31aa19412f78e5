#pragma once

#include "handheld/sales/fiyatdegerleri.h"

#include <QString>
#include <optional>

namespace zd {

// The product, unit and customer a line price is proposed for.
struct CFiyatIstegi {
    int faturaTipi = 0;
    QString musteriDBIND = QStringLiteral("-1");
    QString varsayilanIskonto = QStringLiteral("0"); // the customer's default discount 1
    QString varsayilanOpsiyon = QStringLiteral("0"); // the customer's default payment days
    QString stokKodu;
    QString cinsi;
    QString birimAdi;
};

// Proposes the line's values: the protocol rules first, then the customer's PROTOKOL rows,
// then the price list of the handheld's price group. False, with the values untouched, when
// a text is empty; false with only StokDBIND emptied when the stock table of the type has no
// row of that code and name.
bool FindFiyat(const CFiyatIstegi& istek, CFiyatDegerleri& degerler);

// The price in lira after the currency's first letter ("U" or "$" dollar, "E" or "€" euro),
// "%10.04f TL".
QString ShowTLFiyat(double fiyat, const QString& paraBirimi, double dolarKuru, double euroKuru);

// A price list chosen by its star code: the price and the currency text to show.
struct CListeFiyati {
    double fiyat = 0.0;
    QString paraBirimi; // "TL", "USD($)" or "EURO(€)"
};
// "2", "3" and "4" choose those lists, any other text list 1; sales types take its sales
// price, the others its purchase price. With the currency step off the currency shows "TL".
// None when the code is empty or the stock has no unit row of that name.
std::optional<CListeFiyati> SelectFiyatListesi(int faturaTipi, const QString& stokKodu, const QString& birimAdi,
                                               const QString& listeKodu, bool dovizAcik);

} // namespace zd
