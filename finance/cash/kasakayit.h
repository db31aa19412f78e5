#pragma once

#include "finance/cash/kasasql.h"

namespace zd {

class TBaseDataModule;

constexpr int kKasaModul = 33;
constexpr int kKasaIslemModul = 34;
constexpr int kKasaHareketModul = 35;
constexpr int kKasaDefteriModul = 36;
constexpr int kCariGelirGiderModul = 101;

// The stored movement of the ID; false when there is none.
bool LoadKasaHareket(TBaseDataModule& dm, int id, TKasaHareket& h);
// Inserts or updates the movement with its audit row (module 35, 1 new, 2 changed) in one
// transaction; a new one takes the ID its insert made. Raises on failure, storing nothing.
void SaveKasaHareket(TBaseDataModule& dm, const TBaseTable& d, TKasaHareket& h);
// Deletes the manual movement with its audit row (operation 3) in one transaction.
void DeleteKasaHareket(TBaseDataModule& dm, int id);

// Where a movement of the cash book is edited: the operation, the document's number and
// its account (vouchers) or bank (bank cash documents), as IslemDuzelt takes them.
struct TKasaBelgeAdresi {
    int islemNo = 0;
    int recordId = 0;
    int kartNo = 0;
};
// By the movement's ISLEMTIPI: a voucher's cash line leads to the voucher's account, a bank
// cash document's line to its bank and number; the rest are edited by the movement's own
// ID and ISLEM. A missing document gives 0.
TKasaBelgeAdresi KasaHareketBelgesi(TBaseDataModule& dm, int islemTipi, int id, int islem);

// The stored entry of the ID; false when there is none.
bool LoadCariGelirGider(TBaseDataModule& dm, int id, TCariGelirGider& g);
// The entry's rate as it is stored: at least 1, four decimals.
double StoredKur(double kur);
// The amount in the account's currency: TUTAR x KUR over the rate of the account's currency
// on the entry's date, selling when its KURUYGULAMATIPI is set, else buying; a rate of 0
// counts as 1. Rounded to two decimals, as it is stored.
double CariDovizTutari(TBaseDataModule& dm, const TCariGelirGider& g);
// In one transaction: the stored entry's effect taken back from its account, the INSERT
// or UPDATE, the audit row (module 101, 1 new, 2 changed) and the new effect posted from
// the saved row: income lowers BAKIYE and TLBAKIYE, expense raises them. KUR below 1 is
// stored as 1. Raises on failure, changing nothing.
void SaveCariGelirGider(TBaseDataModule& dm, const TBaseTable& d, TCariGelirGider& g);

}  // namespace zd
