#pragma once

#include <QList>
#include <QStringList>

namespace zd {

// Per product name and unit the quantity on every document of the type, as the texts the
// data file gives: name, quantity, unit.
QList<QStringList> UrunRaporuSatirlari(int faturaTipi);

} // namespace zd
