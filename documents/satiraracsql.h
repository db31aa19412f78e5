#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <span>

namespace zd {

class TBaseTable;
class TDataSet;

// One text line of a scanner's file: the barcode before the first ";" and the quantity
// text after it, trimmed.
struct TImportLine {
    QString barkod;
    QString miktar;
};
// The lines of the file that hold a ";"; the bytes are UTF-8 when they are valid UTF-8,
// else cp1254.
QList<TImportLine> ParseImportFile(const QByteArray& bytes);

// The line field "Değeri Yay" copies for a lines-grid column caption; empty for a column
// whose value is not spread.
QString DegeriYayField(const QString& caption);

// The items of the price menu by tag.
struct TFiyatMenuItem {
    int tag;
    const char* caption;  // UTF-8
};
std::span<const TFiyatMenuItem> FiyatMenuItems();
constexpr int kBuCariyeSonSatis = 17;
constexpr int kBuCaridenSonAlis = 18;

// A price the menu gives: amount and currency KARTNO (0 local).
struct TMenuFiyat {
    double fiyat = 0;
    int dovizId = 0;
};
// The price of a tag from 0 to 16 in a row of BirimFiyatlariSQL.
TMenuFiyat FiyatOfTag(int tag, const TDataSet& row);

// The unit's four sale and purchase prices with their currencies and the card's price
// statistics and cost.
QString BirimFiyatlariSQL(const TBaseTable& d, int birimId);
// The account's latest invoice of the kind (sales or purchase) by date.
QString SonFaturaSQL(const TBaseTable& d, bool satis, int cariId);
// Price and currency of the unit's line on that invoice.
QString SonFaturaSatirSQL(const TBaseTable& d, bool satis, int faturaId, int birimId);

// Profit and loss of the lines of lineTable (H), the header joined by headerJoin as SB,
// narrowed by where when given. A line of quantity 0 divides nothing.
QString KarZararSQL(const TBaseTable& d, const QString& lineTable, const QString& headerJoin, const QString& where);
// Realised margin of sums of profit and cost: 100 when there is no cost.
double GerKarOrani(double karToplami, double maliyetToplami);

// Code and name of a stock card and of an account, "BİLİNMİYOR" where empty.
QString StokEtiketSQL(const TBaseTable& d, int stokKartNo);
QString CariEtiketSQL(const TBaseTable& d, int cariId);

// The stock cards of lines for the sale-price update: the STOKIDs that name a card,
// joined by ", " in order; empty when no line names one.
QString StokIdListesi(const QList<QVariant>& stokIds);

}  // namespace zd
