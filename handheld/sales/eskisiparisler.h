#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zd {

// One open order the office sent for a customer.
struct CEskiSiparisSatiri {
    int id = -1;
    QStringList metinler; // "Tür", "Tarih", "No", "Tutarı"
};

// The orders of the customer with that DBIND, as the table holds them.
QList<CEskiSiparisSatiri> ReadEskiSiparisler(const QString& musteriDBIND);

// One order with its lines: the customer's title, number, date and amount, and per line the
// product's code and name with the line's price and quantity.
struct CEskiSiparisDetayi {
    bool bulundu = false;
    QString unvan;
    QString siparisNo;
    QString tarih;
    QString tutari;
    QList<QStringList> satirlar;
};
CEskiSiparisDetayi ReadEskiSiparisDetayi(int siparisId);

} // namespace zd
