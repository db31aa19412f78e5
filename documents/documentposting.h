#pragma once

#include "framework/commands/stdconst.h"
#include "masterdata/sqlbase/postings.h"

#include <QVariant>
#include <optional>

namespace zd {

class Connection;
class TBaseTable;

// What a saved line-item document moves, by its type (the trait table): the account's
// balance and its lines' stock counters. Every statement adds to or subtracts from the
// stored total; none writes one.

// The counter a stored line of the type moves; none for a type that moves no stock. A stock
// movement receives (GIREN) when its kind does, else it issues (CIKAN).
std::optional<StokSayac> LineCounter(TFaturaType type, bool girisKind);
// True when the stock-movement kind receives stock (its GIRIS is 1); false for none.
bool IsGirisKind(Connection& conn, const QVariant& islemTipi);

// Takes the stored document's lines out of the stock: each stored line's base quantity goes
// onto the counter opposite to the one it was posted on (for a stock movement, by its stored kind).
void ReverseStoredStok(Connection& conn, const TBaseTable& d, TFaturaType type, const QString& mainTable,
                           const QString& detayTable, int belgeId);
// The edited header onto the balance of a real account (above 0): CARIDOVIZTUTARI to BAKIYE,
// TUTARI x KUR to TLBAKIYE, each rounded alike with the reversal.
void PostHeaderBalance(Connection& conn, const TBaseTable& d, TFaturaType type, int cariId, double cariDovizTutari,
                       double tutari, double kur);
// A line's quantity in base units as the counters take it: 4 decimals, half away from zero.
double LineBaseQuantity(double miktar, double carpan);

// The balance the account would reach, compared with its risk limit; 0 for a type not checked.
double RiskValue(TFaturaType type, double tutari, double bakiye);

// The stock warnings a line gives: negative stock, below the lower level, above the upper.
struct TStokUyarilari {
    bool eksi = false;
    bool alt = false;
    bool ust = false;
};
struct TStokSeviye {
    double depo = 0;  // on hand in the line's unit
    double miktar = 0;
    double carpan = 1;
    double altSeviye = 0;
    double ustSeviye = 0;
};
// Nothing for a type not checked; eksiMsg off leaves the negative-stock warning out.
TStokUyarilari StokUyarilari(TFaturaType type, const TStokSeviye& line, bool eksiMsg);

}  // namespace zd
