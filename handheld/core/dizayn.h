#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace zd {

class CYaziciSayfa;

// The layout kinds of FATURADIZAYN (its DIZAYNTYPE).
enum class DizaynTipi {
    Fatura = 0,     // invoice, also the promissory-note invoice
    Irsaliye = 1,   // waybill
    StokFisi = 2,   // stock voucher
    Fis = 3,        // receipt
    SiparisFisi = 4 // order voucher
};

// A layout field read: caption "(" a "," b "," c "," d ")" - column, line, width and decimals.
struct CDizaynAlani {
    bool on = false;
    QString caption;
    int a = -1;
    int b = -1;
    int c = -1;
    int d = 2;
};

// Empty, starting with "*" or without "(": switched off. A missing a, b or c reads -1, a
// missing d 2; a number that is no number 0.
CDizaynAlani DizaynAlaniCoz(const QString& alanText);

// The value texts a field places: a text cut to the width, an amount formatted with the
// width and decimals, followed by the suffix, and cut to width + decimals + `extra`. Without a
// width (below 0) a text stays whole and an amount gets no width and is not cut.
QString DizaynTextValue(const CDizaynAlani& alan, const QString& value);
QString DizaynAmountValue(const CDizaynAlani& alan, double value, const QString& suffix = QString(), int extra = 1);

// Places caption, one space and the value text at the field's column and line; a switched-off
// field places nothing.
void PlaceDizaynText(CYaziciSayfa& page, const QString& alanText, const QString& value);
void PlaceDizaynAmount(CYaziciSayfa& page, const QString& alanText, double value);

// The layout of one kind: its fields by column name, the empty lines below each item
// row and the texts sent before and after the document.
class FaturaDizaynKaydi {
public:
    // The 92 field columns of FATURADIZAYN.
    static const QStringList& AlanColumns();

    int BOSBIRAK = 0;
    QString baslarkenYaz; // BASLARKENYAZ followed by CR LF
    QString biterkenYaz;  // BITERKENYAZ followed by CR LF

    // The field of that column (ASCII case ignored), empty until a row was read; a name that is
    // not a field column raises std::invalid_argument.
    QString Alan(const QString& column) const;
    void SetAlan(const QString& column, const QString& alanText);

    // Reads the row of the kind; without one everything stays as it was. True when a row was read.
    bool Load(DizaynTipi kind);

private:
    static QString Key(const QString& column);

    QHash<QString, QString> m_alanlar;
};

} // namespace zd
