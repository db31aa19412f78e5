#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zd {

class TBaseTable;

// The filter of the cash book: one day, a cash box (0 all), a currency (-1 all, 0 the
// local one) and a kind of money (-1 all, 0 cash, 1 cheques, 2 bonds, 3 cards).
struct TKasaFiltre {
    QDate tarih;
    int kasa = 0;
    int paraBirimi = -1;
    int evrakTipi = -1;
};

// The conditions of the filter in the order cash box, currency, kind, each after " AND ".
QString KasaFiltreSql(const TKasaFiltre& filtre);
// The carried-forward sum before the day (DEVREDEN) and the day's sum (BUGUN), CIKAN less GIREN.
QString KasaDevirSql(const TBaseTable& d, const TKasaFiltre& filtre);
// The money per kind and currency up to the day's end, GIREN less CIKAN; only the cash
// box of the filter applies.
QString KasaToplamSql(const TBaseTable& d, const TKasaFiltre& filtre, const QString& localSymbol);
// The day's movements with their cash box, kind of money and currency symbol.
QString KasaDetaySql(const TBaseTable& d, const TKasaFiltre& filtre, const QString& localSymbol);

// What a manual movement and an income or expense entry both hold: a day, a cash box, a
// kind of movement, an amount in a currency and a description; id -1 until it is stored.
struct TKasaBelge {
    int id = -1;
    QDate tarih;
    int kasa = 0;
    int islem = 0;
    double tutar = 0;
    int paraBirimi = 0;
    QString aciklama;
};

// One manual cash movement (TBLKASAHAREKET).
using TKasaHareket = TKasaBelge;

// The INSERT of a new movement and the UPDATE of a stored one: the date at 00:00 through
// the builder, the amount with two decimals, the description quoted.
QString KasaHareketInsertSql(const TBaseTable& d, const TKasaHareket& h);
QString KasaHareketUpdateSql(const TBaseTable& d, const TKasaHareket& h);

// One income or expense of an account (TBLCARIGELIRGIDER).
struct TCariGelirGider : TKasaBelge {
    int cari = 0;
    double kur = 1;
    double cariDovizTutari = 0;
};

// TUTAR and the account amount with two decimals, KUR with four, so that what is posted
// is what the row holds.
QString CariGelirGiderInsertSql(const TBaseTable& d, const TCariGelirGider& g);
QString CariGelirGiderUpdateSql(const TBaseTable& d, const TCariGelirGider& g);

}  // namespace zd
