#pragma once

#include <QString>

namespace zd {

class TBaseDataModule;

// What the quick stock card writes: one card with one unit.
struct TYeniStok {
    QString StokKodu, Cinsi, Barkod, Grup, AltGrup, BirimAdi;
    double KDV = 0;
    bool KDVDahil = false;
    double Fiyat1 = 0;
    int KDVDepartmani = 0;  // the VAT department's ID, 0 when none
};

// The first value longer than its column as the box's text (caption + " en fazla " + n +
// " karakter olabilir..."); empty when every value fits. The name is cut, never refused.
QString YeniStokLengthError(const TYeniStok& stok);
// The SQL Server batch: both numbers above every stored and reserved one, then both rows.
QString YeniStokBatchText(const TYeniStok& stok);
// Writes the card and its unit in one write transaction, numbered inside it; raises on
// failure with nothing stored.
void SaveYeniStok(TBaseDataModule& dataModule, const TYeniStok& stok);

}  // namespace zd
