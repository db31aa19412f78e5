#pragma once

#include "handheld/sales/faturasatiri.h"

#include <QString>
#include <optional>

class QWidget;

namespace zd {

// The lines a line dialog has added in this run and the amounts already on its document.
struct CBelgeSatirlari {
    int faturaTipi = 0;
    CUrunSatirDizisi satirlar;
    CBelgeMiktarlari miktarlar;
};

// The fields of the line dialog an add reads.
struct CSatirAlanlari {
    QString cinsi;
    QString stokKodu;
    QString birimi;
    QString paraBirimi;
    QString seriNo; // the serial number field
    double fiyat = 0.0;
    double miktar = 0.0;
    double kdv = 0.0;
    bool kdvDahil = false;
    double iskonto1 = 0.0;
    double iskonto2 = 0.0;
    double iskonto3 = 0.0;
    double iskonto4 = 0.0;
    double opsiyonGun = 0.0;
    bool malFazlasi = false;
};

// Plain: the serials of serial-numbered goods come from dialog 105. Serial field: the line
// takes the serial number field's text, quantity 1.
enum class CEklemeModu { Duz, SeriAlani };

struct CEklemeSonucu {
    bool basarili = false;
    std::optional<double> kalanMiktar; // after a short-stock refusal: what is still available
};

// What is left of the product for this document in that unit: (Miktar - Satis) in the main
// unit's multiplier over the chosen one's, less the document's amount in that unit. A
// multiplier of 0 or less counts as 1. None when the stock row or one of the unit rows is missing.
std::optional<double> GetKalanMiktar(const CBelgeSatirlari& belge, const QString& stokKodu, const QString& birimAdi);

// Turns the fields into one line, or one per serial number, appended to the lines and
// counted in the amounts. On failure nothing was added and the message was shown (none when
// the settings row is missing); a cancelled serial dialog adds nothing and succeeds.
CEklemeSonucu AddSatirlar(CBelgeSatirlari& belge, const CSatirAlanlari& alanlar, CEklemeModu mod,
                          QWidget* parent = nullptr);

// The unit the quantity is best counted in: of the Stok product's BIRIMLEREX rows in table
// order, the last whose multiplier is not above the quantity.
struct CBirimUyarlamasi {
    QString birimAdi;
    double carpan = 1.0;
};
std::optional<CBirimUyarlamasi> FindBirimUyarlamasi(const QString& stokKodu, double miktar);

} // namespace zd
