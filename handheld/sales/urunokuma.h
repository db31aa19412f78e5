#pragma once

#include <QString>
#include <optional>

namespace zd {

// The parts of a scale barcode after its flag code: 5 characters item code, 2 and 3
// characters of weight, a check character that is not read.
struct CTeraziBarkodu {
    QString K;
    QString W1;
    QString W2;
    double Miktar() const; // W1 "." W2
};

// A scale barcode when it begins with a KOD of BAYRAKKOD (letter case counts; an empty KOD
// matches every barcode), the flag codes taken in table order.
std::optional<CTeraziBarkodu> DecodeBayrakKod(const QString& barkod);

// A product a scan found, in the unit it names.
struct COkunanUrun {
    QString stokKodu;
    QString cinsi;
    QString birimAdi;
    double miktar = 1.0;
};

// An equivalent code first, then a unit barcode, each equal to the item code (the whole
// barcode when it is no scale barcode) or to the barcode's first 7 characters; a code equal
// to the item code wins over one that matches by the 7 characters. Letter case is ignored.
std::optional<COkunanUrun> FindBarkod(int faturaTipi, const QString& barkod);

// The TumStoklar product of the first SERINO row of that serial (letter case ignored) whose
// piece is still on the vehicle, in its main unit.
std::optional<COkunanUrun> FindSeriNo(const QString& seriNo);

} // namespace zd
