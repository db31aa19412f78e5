#pragma once

#include <QString>

namespace zd {

// What the line dialog proposes for a product and unit.
struct CFiyatDegerleri {
    double Fiyat = 0.0;
    QString ParaBirimi = QStringLiteral("TL");
    double KDV = 0.0;
    bool KdvDahil = true;
    double Iskonto1 = 0.0;
    double Iskonto2 = 0.0;
    double Iskonto3 = 0.0;
    double Iskonto4 = 0.0;
    int OpsiyonGun = 0;
    QString StokDBIND; // empty while no product is found
};

// Types 0, 1, 2, 3, 8, 10 and 13 take the sales prices (and sales protocols); the others the
// purchase prices.
bool IsSatisTipi(int faturaTipi);

} // namespace zd
