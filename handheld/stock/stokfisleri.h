#pragma once

#include "handheld/stock/sayimsatiri.h"

#include <QList>

namespace zd {

// The saved lines of the vehicle's vouchers and their saves. Every save runs in one transaction:
// a failure raises the database error and leaves the file as it was.

// Every HAREKETDETAY row, with its unit row's barcode and stock where they are known.
QList<SayimSatiri> LoadDepoHareket();
// Writes the movement voucher and makes the vehicle carry exactly its products, each with the
// quantity of its last line; a product already carried keeps its Stok row.
void KaydetDepoHareket(const QList<SayimSatiri>& satirlar);

// Every SAYIM row, named from the vehicle's tables where its barcode is known.
QList<SayimSatiri> LoadSayim();
void KaydetSayim(const QList<SayimSatiri>& satirlar);

// Every Talep row, named from the full stock list where its stock is known.
QList<SayimSatiri> LoadTalep();
void KaydetTalep(const QList<SayimSatiri>& satirlar);

} // namespace zd
