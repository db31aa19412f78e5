#pragma once

#include <QList>
#include <QStringList>

namespace zd {

class CListeDeposu;
class CYaziciPort;
class CYaziciSayfa;

// A quantity of the vehicle's inventory: a tiny positive remainder as "0.000", else ten characters.
QString EnvanterMiktarText(double miktar);

// One row per vehicle stock in the order read: code, name, depot (loaded less sold), loaded, sold.
QList<QStringList> AracEnvanteriSatirlari();

// Prints the inventory list's code, name and depot texts on pages of 66 lines on the opened port.
void YazdirAracEnvanteri(const CListeDeposu& liste, CYaziciPort& yazici, CYaziciSayfa& sayfa);

} // namespace zd
