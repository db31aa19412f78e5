#pragma once

#include "handheld/sales/fiyatdegerleri.h"

#include <QList>
#include <QString>
#include <optional>

namespace zd {

// The price agreements of PROTOKOLBASLIK, PROTOKOLCARI and PROTOKOLSTOK: which headers apply
// to a customer, which of their stock rows to a stock, and the values the first of those grants.

// 0 (sales) for the sales types, 1 (purchase) for the others.
int GetProtokolTipi(int faturaTipi);

// Headers for every customer of the document's kind, whatever their period.
QList<int> GetTumCariProtokolleri(int faturaTipi);
// Those, then the headers one of whose customer conditions holds inside their period; empty
// when the customer table of the type has no row with that DBIND.
QList<int> GetCariProtokolleri(int faturaTipi, const QString& musteriDBIND);
// Stock rows of the headers for every stock, whatever their period.
QList<int> GetTumStokProtokolleri(int faturaTipi);
// Those, then the stock rows of the given headers whose condition holds inside their period;
// empty when no header is given or the stock table of the type has no row with that DBIND.
QList<int> GetStokProtokolleri(int faturaTipi, const QString& stokDBIND, const QList<int>& basliklar);

struct CProtokolSorgusu {
    int faturaTipi = 0;
    QString musteriDBIND;
    QString stokDBIND;
    QString birimAdi;
};
// The values of the applicable stock row of lowest ID with the unit's sales columns, or none.
std::optional<CFiyatDegerleri> FindProtokolFiyat(const CProtokolSorgusu& sorgu);

// Texts compare by their UTF-16 code units, letter case included. Any operator other than
// "Büyüktür", "Küçüktür", "Eşittir", "İçerir", "Farklıdır", "Boş" and "Dolu" never holds.
bool CheckMetinKosulu(const QString& kosul, const QString& alan, const QString& op);
// As above on numbers; "İçerir" never holds, "Boş" is 0.
bool CheckSayiKosulu(double kosul, double alan, const QString& op);

// "dd.mm.yyyy": day from the first two characters, month from the fourth and fifth, year from
// the seventh on; what is not a number reads as 0.
void SplitTarih(const QString& text, int& gun, int& ay, int& yil);
// Whether today (zd::Clock) lies in the period, both days included; never for a text that
// gives no valid date.
bool IsBugunAralikta(const QString& baslama, const QString& bitis);

} // namespace zd
