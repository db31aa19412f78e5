#pragma once

#include <QString>

namespace zd {

// The price before a discount of d percent: p for none, 0 for a whole one.
double GrossUpIskonto(double d, double p);

// The price level of a typed "*n" price text: n when it is one digit 1-4, else 0.
int FiyatSeviyesiText(const QString& text);

// What a typed stock code or name searches: codes or names beginning with the text, a
// "%" (or "_") the user typed matching as in LIKE.
QString StokAramaKosulu(const QString& column, const QString& text);

// A unit weighed on the scale: "KG" or "KĞ", letter case ignored.
bool IsTartilanBirim(const QString& birimAdi);

// The line's tie to the line that triggered it as a campaign gift; "-1" for none.
QString LineProtokolStokKodu(const QString& recordValue);

}  // namespace zd
