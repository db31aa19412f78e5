#pragma once

#include <QString>

namespace zd {

class TBaseTable;

// The built-in analyses' queries in the builder's dialect, "##WHERE##" left in.
QString StokFiatAnaliziSQL(const TBaseTable& d);
QString FirmaBazliKarlilikSQL(const TBaseTable& d);
QString CariStokIliskisiSQL(const TBaseTable& d);
QString DepoEnvanterSQL(const TBaseTable& d);
QString StokDegerRaporuSQL(const TBaseTable& d);

// The analyses' scripts for the script dialog, their placeholders filled.
QString StokFiatAnaliziScript(const TBaseTable& d, int stokId);
QString StokFiatAnaliziListScript(const TBaseTable& d, const QString& stokIdList);
QString FirmaBazliKarlilikScript(const TBaseTable& d, int cariId);
QString CariStokIliskisiScript(const TBaseTable& d, const QString& filter, const QString& caption);
QString DepoEnvanterScript(const TBaseTable& d, const QString& filter, int kind);
QString StokDegerRaporuScript(const TBaseTable& d);

// Each runs its analysis in the script dialog on the main window's database. The list is
// a list of stock ids or a select of them, put in unchanged.
void ShowStokFiatAnalizi(int stokId);
void ShowStokFiatAnaliziList(const QString& stokIdList);
void ShowFirmaBazliKarlilik(int cariId);
void ShowCariStokIliskisi(const QString& filter, const QString& caption);
void ShowDepoEnvanter(const QString& filter, int kind);
void ShowStokDegerRaporu();

}  // namespace zd
