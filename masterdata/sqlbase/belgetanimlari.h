#pragma once

#include <QString>
#include <optional>

namespace zd {

// What deleting a commercial document takes back, by its operation number.
struct BelgeSilmeTanimi {
    enum class Stok { Yok, CikanEksi, CikanArti, GirenEksi, GirenArti, GirisTipineGore };
    static constexpr int kKapatmaYok = -2;  // no closing test
    static constexpr int kSadeceKapatan = -1;  // only the closing-document part counts

    int islem = 0;
    const char* key = "";  // the tables TBL + key + BASLIK and TBL + key + HAREKET
    const char* belge = "";
    int kapatIslem = kKapatmaYok;  // the closed invoice family
    int kapatBelgeTipi = -1;       // the closing-document code
    int bakiye = 0;                // -1 subtract, +1 add back, 0 untouched
    Stok stok = Stok::Yok;
    int auditModul = -1;           // -1: no audit row
    bool sadeceBaslik = false;     // only DELETED = 1

    QString BaslikTablosu() const { return QStringLiteral("TBL%1BASLIK").arg(QLatin1String(key)); }
    QString HareketTablosu() const { return QStringLiteral("TBL%1HAREKET").arg(QLatin1String(key)); }
    bool KapatmaTesti() const { return kapatIslem != kKapatmaYok; }
};

// The row of the operation; none for an operation that is no commercial document.
std::optional<BelgeSilmeTanimi> BelgeSilmeTanimiOf(int islem);

}  // namespace zd
