#pragma once

#include <QString>

#include <optional>

namespace zd {

// The product reading's modes: 14 looks in the vehicle's tables, every other in the full lists.
constexpr int kOkumaAracStoku = 14;
constexpr int kOkumaDepoHareket = 2;
constexpr int kOkumaSayim = 1;
constexpr int kOkumaTalep = 3;

// The document type whose stock and unit tables the mode reads.
int FaturaTipiOfOkuma(int mode);

// A weighing-scale barcode cut into its item code and weight ("ab.cde").
struct CTeraziBarkodu {
    QString kod;
    QString agirlik;
};

// The first flag code of BAYRAKKOD, in table order, that the barcode starts with makes it a scale
// barcode; none when no flag code starts it.
std::optional<CTeraziBarkodu> DecodeTeraziBarkodu(const QString& barkod);

struct CBulunanUrun {
    QString stokKodu;
    QString cinsi;
    QString birimAdi;
    int stokId = -1;    // DBIND
    int birimExId = -1; // DBIND of the unit row
};

// The first unit row whose barcode, else the first equivalent code, is the barcode or its item
// code (characters 3 to 7).
std::optional<CBulunanUrun> FindUrun(int mode, const QString& barkod);

// The stock's first unit barcode in the mode's tables; empty when it has none.
QString FirstBarcodeOf(int mode, int stokId);

// DBIND of the stock's unit row of that name in the full list; -1 when none.
int BirimExIdOf(int stokId, const QString& birimAdi);

} // namespace zd
