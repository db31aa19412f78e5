#pragma once

#include <QList>

namespace zd {

class Connection;
class TBaseTable;

// Recomputes TBLCARI's BAKIYE (in the account's currency, from CARIBORC - CARIALACAK) and
// TLBAKIYE (from TLBORC - TLALACAK) over the account's rows of the statement view
// CARIDOKUM, rounded to 2 decimals half away from zero; an account without rows gets 0.
// Every live account, or only those of the card numbers given.
void RecomputeCariBakiyeleri(Connection& conn, const TBaseTable& d, const QList<int>& kartNos = {});

// Recomputes TBLSTOKLAR's GIREN and CIKAN (base units) over the card's rows of the stock
// movement view STOKHAREKET; a card without rows gets 0. Every card, or only those given.
void RecomputeStokSayaclari(Connection& conn, const TBaseTable& d, const QList<int>& kartNos = {});

}  // namespace zd
