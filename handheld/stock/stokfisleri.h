#pragma once

#include "handheld/stock/sayimsatiri.h"

#include <QList>
#include <QStringList>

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

// DEPOADI of every warehouse but the vehicle's own, in Turkish order.
QStringList DigerDepolar();

// Writes the load dispatch note from the warehouse of that name: its header, a detail row per
// line under it, and each product in the vehicle's tables with its loaded quantity raised by the
// line's. False, and nothing written, when no warehouse has the name.
bool KaydetYuklemeIrsaliyesi(const QString& cikisDepo, const QList<SayimSatiri>& satirlar);

} // namespace zd
