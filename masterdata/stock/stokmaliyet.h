#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

namespace zd {

class Connection;
class TBaseTable;

// The purchase price a card's cost is taken from: lowest, highest, average or last.
enum class TMaliyetSecenek { EnDusuk, EnYuksek, Ortalama, Son };

// The read of every live card's chosen purchase price over the stock analysis.
QString MaliyetOkumaSQL(const TBaseTable& d, TMaliyetSecenek secenek);
// The price, with the card's VAT added when asked, at four decimals.
double MaliyetDegeri(double fiyat, double kdv, bool kdvDahil);
// Writes MALIYET of every card from the chosen price in one transaction; progress gets
// a card's name before each block of updates. Raises with every cost as it was.
void Maliyetlendir(Connection& conn, const TBaseTable& d, TMaliyetSecenek secenek, bool kdvDahil,
                   const std::function<void(const QString& cinsi)>& progress = {});

// The bulk price grid: one row per unit with its card's VAT, flag and margin.
QString TopluFiyatGridSQL();
// One row of the price grid written: the unit's prices by BIRIMID, the card's VAT, flag
// and margin by STOKID, both in one transaction.
void TopluFiyatSatirYaz(Connection& conn, const QVariantMap& row);

}  // namespace zd
