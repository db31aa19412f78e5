#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace zd {

// One stored document of the document list.
struct FaturaListeSatiri {
    int ID = -1;
    int MusteriID = -1;
    int KuponSatisi = -1; // of a coupon purchase: the sale it was bought in (its ToplamKoli), -1 when none
    QString FaturaNo;
    QString Tarih;
    QString Unvani;
    double Tutari = 0.0;
    double KDV = 0.0;
    double NetTutar = 0.0; // Tutari + KDV less both header discounts
    int Kapali = 0;
    int SendServer = 0;
};

// One stored collection of the collections list.
struct TahsilatListeSatiri {
    int ID = -1;
    int FaturaID = -1;
    int EvrakID = -1;
    QString Tarih;
    double Tutari = 0.0;
    QString Unvani;
    int SendServer = 0;
};

// The documents of one kind, on the route or off it, with their customers from the kind's table.
QList<FaturaListeSatiri> ReadFaturaListesi(int faturaTipi, bool rootDisi);
// "No", "Tipi", "Müşteri", "Tarih", "Tutarı".
QStringList FaturaListeMetinleri(const FaturaListeSatiri& satir, int faturaTipi);

// The collections of one mode (0 normal, 1 assigned document, 2 old balance), by title; an
// off-route one and one of an assigned document are named from the full customer list.
QList<TahsilatListeSatiri> ReadTahsilatListesi(int tahsilatModu, bool rootDisi);
// "Müşteri", "Tarih", "Tutarı".
QStringList TahsilatListeMetinleri(const TahsilatListeSatiri& satir);

// The list's total field.
QString ListeToplami(double toplam);

// Why the row may not be edited or cancelled; empty when it may.
QString FaturaDuzeltmeEngeli(const FaturaListeSatiri& satir, int faturaTipi);
QString FaturaIptalEngeli(const FaturaListeSatiri& satir);
QString TahsilatDuzeltmeEngeli(const TahsilatListeSatiri& satir);
QString TahsilatIptalEngeli(const TahsilatListeSatiri& satir);

// Cancels the document with its log row, all or nothing; a serial number that came in with it
// and was sold since refuses the cancel. False after a refusal or a failure, both shown.
bool IptalFatura(const FaturaListeSatiri& satir, int faturaTipi, QWidget* parent = nullptr);
// Cancels the collection with its log row, all or nothing; false after a refusal or a failure.
bool IptalTahsilat(const TahsilatListeSatiri& satir, QWidget* parent = nullptr);

} // namespace zd
