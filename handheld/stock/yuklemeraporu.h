#pragma once

#include <QList>
#include <QStringList>

namespace zd {

class CListeDeposu;
class CYaziciPort;
class CYaziciSayfa;

// The load report's rows, last stock first: code, name, depot (left in the vehicle), loaded, sold.
QList<QStringList> YuklemeRaporuSatirlari();

// Prints the load report list with its totals on the opened port. Rows that do not fit a page
// of 128 lines go on to a further page under the header again; the totals follow the last row.
void YazdirYuklemeRaporu(const CListeDeposu& liste, CYaziciPort& yazici, CYaziciSayfa& sayfa);

} // namespace zd
