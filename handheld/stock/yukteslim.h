#pragma once

#include "handheld/sales/faturasatiri.h"

#include <QList>

namespace zd {

// Adds the record to the row of the same stock and unit name (its quantity, Koli count and
// tally grow), else appends it; free goods always take a row of their own. The row changed.
int AddYukTeslimSatiri(QList<FaturaSatiri>& satirlar, const FaturaSatiri& satir);

// Writes the load delivery voucher from the vehicle into the warehouse of that name in one
// transaction; no stock column changes. False, and nothing written, when no warehouse has the name.
bool KaydetYukTeslim(const QString& girisDepo, const QList<FaturaSatiri>& satirlar);

} // namespace zd
