#pragma once

#include "handheld/core/rootkaydi.h"
#include "handheld/sales/faturatoplamlari.h"

#include <QList>
#include <QString>

namespace zd {

// Everything the save of a document takes from its entry dialog.
struct CFaturaKaydi {
    int faturaTipi = 0;
    int eskiFaturaId = -1; // the stored document an edit replaces; -1 for a new one
    QString musteriDBIND;  // the chosen customer, matched in both customer tables
    QString unvan;
    QString konu;          // the kind's title, empty for a kind without one
    QString belgeNo;
    QString tarih;         // "dd-MM-yyyy" as the date field shows it
    QString toplamText;    // the "Toplam" field as shown
    QString ozelKod1;
    QString ozelKod2;
    bool kapali = false;
    bool araIslem = false;
    int koliToplami = 0;
    RootKaydi root;
    CBelgeBasligi baslik;
    CBelgeToplamlari toplamlar; // the line discount total and the payment days
    QList<FaturaSatirKaydi> satirlar;
};

// The amounts the save writes to the header.
struct CKayitToplamlari {
    double tutari = 0.0;
    double kdv = 0.0;
};

// The coupon rows' amount, positive for coupons with negative prices.
double KuponToplami(const QList<FaturaSatirKaydi>& satirlar);
// Subtotal and VAT of the own rows (neither coupon nor return) in the document's currency; the
// header discounts and the coupons take their share off the VAT only, and a subtotal of 0 none.
CKayitToplamlari KayitToplamlari(const QList<FaturaSatirKaydi>& satirlar, const CBelgeBasligi& baslik, double kupon);

// Writes the document in one transaction: an edit first takes the stored document back, then
// the return and coupon companions, header, lines, stock, serials, customer counters, the
// collection of a closed invoice, log and visit row. Returns the new header's ID; a database
// error (already shown) is thrown with nothing written.
int SaveFatura(const CFaturaKaydi& kayit);

} // namespace zd
