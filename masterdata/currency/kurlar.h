#pragma once

#include "masterdata/currency/kurfile.h"

#include <QDateTime>
#include <functional>

namespace zd {

class Connection;
class TBaseDataModule;
class TBaseTable;

// The rate lookup's in-out record: Tarih in is the day asked (invalid or the zero day: today),
// out the day used.
struct TKurBilgisi {
    QDateTime Tarih;
    double Alis = 0;
    double Satis = 0;
};

// The day as it enters the rate statements: the builder's date literal at 00:00, quoted.
QString KurGunuText(const TBaseTable& builder, const QDate& day);
// Inside the caller's transaction: reads the day's rates under the server's read lock, so a
// second station storing the same day waits for this one (SQLite's write transaction does so
// by itself).
void KurGunuKilitle(Connection& conn, const TBaseTable& builder, const QDate& day);

// Replaces the stored rates of `day` by the list's in one transaction with its audit row
// (module 7, the highest rate ID, operation 1). A code is stored under its live card, else
// its highest KARTNO; a code no card carries is skipped. The list is emptied.
void KurGunuKaydet(TBaseDataModule& dm, const QDate& day, TDovizList& list);
// Fetches and stores every day from ilk to son, both included (none when son is before ilk),
// each on its own: a day that cannot be fetched is skipped, one whose file is malformed is
// reported and skipped. status gets "Başlıyor..." and then "dd.mm.yyyy Alınıyor" per day.
void KurlariGuncelle(TBaseDataModule& dm, const QDate& ilk, const QDate& son,
                     const std::function<void(const QString&)>& status);
// The statement storing one currency of a day, for the server: a T-SQL batch on SQL Server,
// else one bound insert; parameters SEMBOL, ALIS and SATIS.
QString KurEkleSql(const TBaseTable& builder, const QDate& day);

// The day's rates of a currency (0: the local one, 1 and 1). A missing day asks whether to
// type it now and opens the rate editor on "Evet"; True when found at once, else the answer.
bool GetKur(int dovizId, TKurBilgisi& kur);

// Opens the daily rate editor on a day; installed by the register function.
std::function<void(const QDate&)>& ShowKurlarHook();
void ShowKurlar(const QDate& tarih);

}  // namespace zd
