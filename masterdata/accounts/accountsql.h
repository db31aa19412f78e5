#pragma once

#include <QString>

namespace zd {

class TBaseTable;

// The statements the account windows share, in the builder's dialect.

// Employees by first and last name: KARTNO, ADSOYAD.
QString PersonelListSQL(const TBaseTable& builder);

// Every live account but the representatives with its movement totals from CARIDOKUM and
// its stored balances without sign; DURUM '-', 'B' or 'A' by the sign of the stored balance.
// cariFiltre is the user's account filter ("KOD1 = 'A'"), empty for none.
QString CariOzetSQL(const TBaseTable& builder, const QString& cariFiltre);

// The user's account filter as a condition on TBLCARI, or empty.
QString ActiveCariFiltre();

}  // namespace zd
