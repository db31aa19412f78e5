#pragma once

#include "handheld/sales/faturasatiri.h"

// A line of one ADET of stock `stokId` (code "S<id>", named "Çay") as the line dialog gives it.
inline zd::FaturaSatiri BelgeSatiri(int stokId, double miktar, double fiat, double kdv, const char* paraBirimi = "TL")
{
    zd::FaturaSatiri satir;
    satir.StokID = stokId;
    satir.StokKodu = QStringLiteral("S%1").arg(stokId);
    satir.Cinsi = QStringLiteral("Çay");
    satir.Birimi = QStringLiteral("ADET");
    satir.ParaBirimi = QString::fromUtf8(paraBirimi);
    satir.Miktari = miktar;
    satir.Fiati = fiat;
    satir.KDV = kdv;
    satir.Carpan = 1;
    satir.ToplamAdet = miktar;
    satir.KoliAdedi = 1;
    return satir;
}
