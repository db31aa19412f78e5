#pragma once

#include "framework/operations/selectrecords.h"

#include <QString>
#include <QVariant>

namespace zd {

// The readers: one row found by a key column of the card's table, no dialog. The key
// value is bound; a key column that is not a column of the table, or a key that matches
// no row, leaves the record cleared.
void ReadCari(const QVariant& key, const QString& keyColumn, TSelectCari& cari);
void ReadBanka(const QVariant& key, const QString& keyColumn, TSelectBanka& banka);
void ReadCekBilgisi(const QVariant& key, const QString& keyColumn, TCekBilgisi& cek, bool own);
void ReadSenetBilgisi(const QVariant& key, const QString& keyColumn, TSenetBilgisi& senet, bool own);
void ReadVISABilgisi(const QVariant& key, const QString& keyColumn, TVISABilgisi& visa, bool own);
void ReadStok(const QVariant& key, const QString& keyColumn, const QString& extra, int priceLevel, int depot,
              TSelectStok& stok);

// A scanned text: "3*code" or "3x code" gives the quantity 3 (the "x" only after a number);
// a weighed item's barcode (its first two characters a flag code) gives the item code and
// the weight. True when a unit with that barcode exists.
bool ReadStokByBarkod(const QString& text, TSelectStok& stok, float& quantity, int priceLevel, const QString& extra);

// The quantity prefix of a scanned text; the rest is the barcode.
struct ScannedBarcode {
    QString barcode;
    float quantity = 1;
};
ScannedBarcode SplitQuantityPrefix(const QString& text);

}  // namespace zd
