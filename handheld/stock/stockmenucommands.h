#pragma once

namespace zd {

constexpr int kCmdSayim = 32776;
constexpr int kCmdDepoHareketFisi = 32777;
constexpr int kCmdTalepFormu = 32778;
constexpr int kCmdYuklemeRaporu = 2153;
constexpr int kCmdAracEnvanteri = 32800; // also run by the document entry's "Depo" button
constexpr int kCmdYuklemeIrsaliyesi = 32826;
constexpr int kCmdYukTeslimFisi = 32828;
constexpr int kCmdYuklemeIrsaliyeleri = 32832;

// The commands of handheld/stock: "Sayım", "Depo Hareket Fişi", "Talep Formu", "Yükleme Raporu"
// "Araç Envanteri", "Yükleme İrsaliyesi", "Yük Teslim Fişi" and "Yükleme İrsaliyeleri".
void RegisterStockMenuCommands();

} // namespace zd
