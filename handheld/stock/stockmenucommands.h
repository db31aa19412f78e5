#pragma once

namespace zd {

constexpr int kCmdSayim = 32776;
constexpr int kCmdDepoHareketFisi = 32777;
constexpr int kCmdTalepFormu = 32778;
constexpr int kCmdYuklemeRaporu = 2153;
constexpr int kCmdAracEnvanteri = 32800; // also run by the document entry's "Depo" button

// The commands of handheld/stock: "Sayım", "Depo Hareket Fişi", "Talep Formu", "Yükleme Raporu"
// and "Araç Envanteri".
void RegisterStockMenuCommands();

} // namespace zd
