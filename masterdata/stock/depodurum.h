#pragma once

#include <QString>

namespace zd {

class TBaseTable;

// Quantities of the warehouse views are in each stock's main unit: the base-unit figure
// divided by the main unit's factor (a missing or zero factor leaves it as it is).

// Every stock's quantity in every warehouse, deleted warehouses included.
QString DepoDagilimSQL(const TBaseTable& d);
// The live warehouses, and one warehouse's stocks by :KARTNO.
QString DepolarSQL();
QString DepoDetaySQL(const TBaseTable& d);
// Every live card of the stock kinds with its counter in its main unit and the main
// unit's prices.
QString StokListesiSQL();

}  // namespace zd
