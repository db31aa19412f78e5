#pragma once

#include <QString>
#include <optional>

namespace zd {

// The free line a promotion gives: the extra product and its quantity (0 when the steps
// reached give no whole unit).
struct CPromosyonSatiri {
    QString stokKodu;
    double miktar = 0.0;
};

// The first PROMOSYON row (by ID) running now (zd::Clock, "yyyy-MM-dd HH:mm:ss") whose
// MIKTAR the document's amount of the product reaches, when its condition holds on the
// product's TumStoklar row and its extra product is known.
std::optional<CPromosyonSatiri> FindPromosyon(const QString& stokKodu, double belgeMiktari);

} // namespace zd
