#pragma once

#include <QList>
#include <QString>

namespace zd {

// The scalar functions of the period database as SQLite computes them. Amounts are
// rounded to four decimals at every step, as the server's DECIMAL(18, 4) variables are.
double IskontoTutari(double tutar, double isk1, double isk2, double isk3, double isk4);
double IskontoDus(double value, double iskonto);
QString TrMonthName(int month);
// The option numbers of an active table line's option list (" 3, ,5 " gives 3 and 5).
QList<int> MasaExtraIds(const QString& options);
// The order state from the stock margins of its open lines: 1 all in stock, -1 none
// (or no open line), 0 partly.
int SiparisDurumu(const QList<double>& margins);

// Registers ISKONTOTUTARI, ISKONTODUS, TRMONTHNAME, MASAEXTRAFIYAT and SIPARISDURUMU with
// the SQLite function registry, so every SQLite connection, open or opened later, has them.
void RegisterPeriodFunctions();

} // namespace zd
