#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zd {

class Connection;
class TBaseTable;

// A list of card numbers as it may enter SQL: whole numbers joined by ","; nothing for a
// list holding anything else (logged under the caller's name).
std::optional<QString> WholeNumberList(const QString& list, const QString& caller);

// The columns of the sale price work table, in their order.
void DefineStokFiyatlariTable(TBaseTable& d);
// The statements that fill the work table: one row per card of the list (every card when
// empty) with its cost with VAT, the unit of its latest purchase line (else its main
// unit), the proposed price from its margin and its present price and margin.
QStringList StokFiyatlariBuildSteps(const TBaseTable& d, const QString& table, const QString& kartNoList);
// The grid's read: one row per card, or with a purchase invoice one per invoice line.
QString StokFiyatlariGridSQL(const TBaseTable& d, const QString& table, int alFatKartNo);

// A row's price from its cost and a new margin, and its margin from a new price (single
// precision; a cost of 0.01 or less gives 100).
double FiyatFromKarOrani(double alisFiyati, double karOrani);
double KarOraniFromFiyat(double alisFiyati, double satisFiyati);

// Cards without a margin of their own take the one given and a recomputed price; one
// transaction.
void UygulaKarOrani(Connection& conn, const QString& table, double karOrani);

struct TBirimFiyat {
    int birimId = 0;
    double fiyat = 0;
};
// Writes SATISFIYATI1 of each row's unit (rows without a price are skipped) in one
// transaction: a failure leaves every price as it was.
void YazSatisFiyatlari(Connection& conn, const QList<TBirimFiyat>& rows);

}  // namespace zd
