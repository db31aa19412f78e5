#pragma once

#include "framework/operations/selectrecords.h"

#include <QString>

namespace zd {

// The record pickers: each runs the selection dialog over its rows (none when fewer than
// two) and fills the caller's record from the chosen row; true when a row was chosen.
// extra is an SQL condition of the program's own, appended with " AND ".

// Quick search on, no "Kayıt Ekle"; the chosen index value as text (several joined by
// ", "), empty when nothing was chosen.
bool SelectFromSQL(const QString& selectSQL, const QString& listFields, const QString& listCaptions,
                   const QString& indexField, const QString& quickSearchCaption, const QString& quickSearchFields,
                   bool multiSelect, QString& result);

bool SelectCari(const QString& extra, TSelectCari& cari, bool addNew = false);
bool SelectStok(const QString& extra, TSelectStok& stok, bool addNew, int priceLevel, int depot, int modul);
bool SelectBanka(const QString& extra, TSelectBanka& banka, bool addNew = false);
bool SelectPersonel(const QString& extra, TSelectID& personel, bool addNew = false);
bool SelectPlasiyer(const QString& extra, TSelectID& plasiyer, bool addNew = false);
bool SelectDoviz(TSelectID& doviz, bool addNew = false, const QString& symbolStart = QString());
bool SelectDepo(const QString& extra, TSelectID& depo, bool addNew = false);
bool SelectSevkiyatEmri(TSelectID& emir);
bool SelectSevkiyatBarkodlu(TSelectID& emir);
bool SelectUretimSiparis(const QString& extra, TSelectID& siparis);
bool SelectKumasDokumaCikis(TSelectID& cikis, const QString& extra = QString());
bool SelectSevkedilecekSiparis(bool all, const QString& extra, TSelectID& siparis);

// The program-wide currency symbol: [GENEL] DEFAULTPB of the options, "TL" by default.
QString LocalCurrencySymbol();

}  // namespace zd
