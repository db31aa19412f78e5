#pragma once

#include <array>

namespace zd {

class CYaziciSayfa;

// The day's figures of the summary: cash, cheque, bond and card of ordinary collections
// (Modul 1), of document collections (Modul 2) and of all collections; sales, purchases,
// orders, the collections' amounts and the expenses. Line amounts as stored, without rates.
struct CFaaliyetOzeti {
    std::array<double, 4> normal{};
    std::array<double, 4> evrak{};
    std::array<double, 4> toplam{};
    double satis = 0;
    double alis = 0;
    double siparis = 0;
    double tahsilat = 0;
    double harcama = 0;
};

CFaaliyetOzeti ReadFaaliyetOzeti();

// The summary at column 1 of lines 1 to 34 of a page 30 columns wide.
void FaaliyetOzetiSayfasi(const CFaaliyetOzeti& ozet, CYaziciSayfa& sayfa);

} // namespace zd
