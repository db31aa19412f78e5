#pragma once

namespace zd {

constexpr int kCmdSayim = 32776;
constexpr int kCmdDepoHareketFisi = 32777;
constexpr int kCmdTalepFormu = 32778;

// The commands of handheld/stock: "Sayım", "Depo Hareket Fişi" and "Talep Formu".
void RegisterStockMenuCommands();

} // namespace zd
