#pragma once

#include <QString>

namespace zd {

class TBaseTable;

// The personnel types the personnel list shows; the salesmen (1) have their own list.
QString PersonelListTypes();
// The list's rows: ID, KARTNO, ADISOYADI, GOREVI of the live cards of the types given.
QString PersonelListSQL(const TBaseTable& builder, const QString& types);
// The details of the list's row :ID.
QString PersonelDetaySQL();
// The staff ledger of the person :KARTNO in date order, with the operation of each row and
// an empty DURUM for the running balance.
QString PersonelHareketSQL(const TBaseTable& builder);
// Every live card with its ledger totals, balance and the balance's sign letter.
QString PersonelOzetSQL(const TBaseTable& builder);

}  // namespace zd
