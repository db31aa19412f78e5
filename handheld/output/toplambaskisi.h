#pragma once

#include <QString>

namespace zd {

struct CBelgeBaskisi;

// The customer's balances around the document: S now, E before this document and before the
// latest collection, L that collection's amount.
struct CBakiyeler {
    double sonBakiye = 0.0;  // S
    double eskiBakiye = 0.0; // E
    double sonTahsilat = 0.0; // L
};
CBakiyeler ReadBakiyeler(int faturaId, int faturaTipi, bool araIslem, int musteriId);

// A balance as printed: the amount with B for a debit, its opposite with A for a credit or 0.
struct CBakiyeYonu {
    double tutar;
    const char* suffix;
};
CBakiyeYonu BakiyeYonu(double bakiye);

// The totals, discounts, VAT, VAT bases by rate, currency and footnote on the last page; the
// balances only when they are asked for.
void PlaceToplamlar(const CBelgeBaskisi& baski, const CBakiyeler& bakiyeler, bool bakiyeYaz);

// The note confirmed in the promissory-note dialog.
struct CSenetBilgisi {
    double tutar = 0.0;
    QString vade;
};
void PlaceSenet(const CBelgeBaskisi& baski, const CSenetBilgisi& senet);

} // namespace zd
