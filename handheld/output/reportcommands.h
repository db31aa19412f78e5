#pragma once

namespace zd {

constexpr int kCmdGunlukFaaliyetler = 32779;
constexpr int kCmdDetayliSatisRaporu = 32780;
constexpr int kCmdTahsilatRaporu = 32781;
constexpr int kCmdPlasiyerRaporu = 32782;
constexpr int kCmdTolkPlasiyerRaporu = 32783;
constexpr int kCmdFaaliyetOzeti = 32784;
constexpr int kCmdUrunIadeRaporu = 32825;

// The reports of the "Faaliyetler" popup and "Ürün İade Raporları" (the sales returns' products).
void RegisterReportCommands();

} // namespace zd
