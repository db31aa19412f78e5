#pragma once

#include "framework/operations/selectrecords.h"

namespace zd {

class TDataSet;

// The record mappings the pickers and readers share; the dataset stands on the row.
void ClearCari(TSelectCari& cari);
// The account columns; the two currency symbols come under the given names.
void FillCari(const TDataSet& row, TSelectCari& cari, const QString& fasonSymbolField, const QString& symbolField,
              const QString& localSymbol);
void FillStok(const TDataSet& row, TSelectStok& stok, int priceLevel, const QString& localSymbol);
// The card's operation warning, when it has one, under the remark given.
void ShowIslemUyarisi(const TDataSet& row, const QString& remark);

}  // namespace zd
