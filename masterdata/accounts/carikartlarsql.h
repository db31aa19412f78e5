#pragma once

#include <QString>

namespace zd {

class TBaseTable;

// The account kinds the account list is opened for.
enum TCariKarTip { cktTumCariler, cktAlicilar, cktSaticilar, cktFasonAlinanlar, cktFasonVerilenler };

// The list's extra condition (" AND FIRMATIPI IN (0, 2)"), empty for every kind.
QString CariKarTipKosulu(TCariKarTip tip);
// The account types of the kind as the search and select dialogs list them ("0,2").
QString CariKarTipListesi(TCariKarTip tip);
// FIRMATIPI of a new card made from a list of the kind.
int CariKarTipYeniKart(TCariKarTip tip);

// The statements of the account list, in the builder's dialect. cariFiltre is the user's
// account filter on TBLCARI ("KOD1 = 'A'"), empty for none.
QString CariKartlarListSQL(TCariKarTip tip, const QString& cariFiltre);
QString CariKartlarSelectSQL(TCariKarTip tip, const QString& cariFiltre);
QString CariKartlarSearchSQL(TCariKarTip tip, const QString& cariFiltre);
// The selected card with its currency symbol and its main account's names (:ID).
QString CariKartDetaySQL(const TBaseTable& builder, const QString& yerelSembol);
// Balance per document currency (:KARTNO) and an empty BAKIYESTR to be filled in.
QString CariDovizBakiyeSQL(const TBaseTable& builder);
// Pending cheques, bonds and card vouchers of the account (:KARTNO); EVRAKDURUM tells
// where a document in clearing is.
QString CariEvrakSQL(const TBaseTable& builder);
// Documents the account passed on (:KARTNO).
QString CariCiroSQL(const TBaseTable& builder);
// Offers of the account (:KARTNO), their lines (:KARTNO of the offer) and line expenses.
QString CariTeklifSQL(const TBaseTable& builder);
QString CariTeklifSatirSQL(const TBaseTable& builder);
QString CariTeklifMasrafSQL(const TBaseTable& builder);
// Open instalments of collection vouchers (:KARTNO).
QString CariTaksitSQL();
// Yarn held by the subcontractor per batch (:KARTNO).
QString CariFasoncuIplikSQL(const TBaseTable& builder);

// "Cari Kartlar Listesi": every live card with its balance split into debit and credit.
QString CariListesiSQL(const TBaseTable& builder, const QString& yerelSembol, const QString& cariFiltre);

// The monthly summary: a month's zero row, the account's sums by month into the work
// table, and the twelve months read back.
QString HesapDetayAySQL(const QString& table, int ay);
QString HesapDetayToplamSQL(const QString& table, int cariId);
QString HesapDetaySQL(const QString& table);

// Net invoice amounts of the account in one month converted to lira, per exchange rate.
QString BabsSQL(int ay, int yil, int kartNo);

}  // namespace zd
