#pragma once

#include <QString>

namespace zd {

class TBaseDataModule;
class TBaseTable;
class TDataSet;

// The settings of the bulk entry that every row shares.
struct TTopluStokAyar {
    QString AnaGrup, AltGrup;
    int KDV = 8;
    bool KDVDahil = false;
};

// The columns of the bulk entry's work table.
void DefineTopluStokTable(TBaseTable& d);
// The next row's code: prefix + the next number after it, stored or in the work table,
// zero-filled to six digits (a longer number is written in full).
QString NextTopluStokKodu(TBaseDataModule& dataModule, const QString& prefix, const QString& workTable);
// EAN codes of length 8 or 13 for every row in order; false (after the box) when the
// prefix cannot make them, with no row changed.
bool GenerateTopluEan(TBaseDataModule& dataModule, TDataSet& rows, const QString& prefixBox, int length);
// Five-digit scale codes for every row after the highest stored one; false (after the box)
// when they would pass 99999, with no row changed.
bool GenerateTopluTerazi(TBaseDataModule& dataModule, TDataSet& rows);
// The SQL Server statement run once per row as an array execution.
QString TopluStokBatchText();
// Writes every row of the work table in one write transaction: a new card for a code not
// yet stored, a unit for every row made its card's main unit. Raises with nothing stored.
void SaveTopluStok(TBaseDataModule& dataModule, const QString& workTable, const TTopluStokAyar& ayar);

}  // namespace zd
