#pragma once

#include "handheld/sales/faturasatiri.h"

#include <QList>
#include <QString>
#include <array>

namespace zd {

// One row of the document entry list, in the line's currency and in lira.
struct FaturaSatirKaydi {
    int StokID = -1;
    int OpsiyonGun = 0;
    QString BirimExID;
    QString Cinsi;
    QString StokKodu;
    QString Birimi;
    QString ParaBirimi;
    QString SERINO;
    int UrunTipi = 0;
    int Kupon = 0;
    int Iade = 0;
    double Carpan = 0.0;
    double Iskonto1 = 0.0;
    double Iskonto2 = 0.0;
    double Iskonto3 = 0.0;
    double Iskonto4 = 0.0;
    double Miktari = 0.0;
    double Fiati = 0.0;
    double YTLFiati = 0.0;
    double KDV = 0.0;
    int KoliAdedi = 0;
    double ToplamAdet = 0.0;

    // The line taken over as it is, its lira price at the line's rate.
    static FaturaSatirKaydi FromSatir(const FaturaSatiri& satir, double satirKuru);
};

// The rates a document is entered at.
struct CBelgeKurlari {
    QString doviz = QStringLiteral("TL");
    double dolar = 1.0;
    double euro = 1.0;
};

// The rate of a line's price, by the first letter of its currency code ("U"/"$", "E"/"€").
double SatirKuru(const QString& paraBirimi, const CBelgeKurlari& kurlar);
// The rate of the document's currency, by the whole code ("USD($)"/"$", "EURO(€)"/"€"); 1 for lira.
double BelgeKuru(const CBelgeKurlari& kurlar);

// The four chained discount amounts of a gross amount: each takes its rate off what the ones
// before it left.
std::array<double, 4> SatirIskontolari(double brut, const std::array<double, 4>& oranlar);
// Their sum, added up from the fourth to the first.
double IskontoToplami(const std::array<double, 4>& tutarlar);
std::array<double, 4> IskontoOranlari(const FaturaSatiri& satir);
std::array<double, 4> IskontoOranlari(const FaturaSatirKaydi& kayit);

// The row's price less its four discounts, in its own currency, unrounded.
double SatirNetFiati(const FaturaSatirKaydi& kayit);
// The lira price less its discounts (each rounded to 4 decimals) in the document's currency.
double SatirBelgeFiati(const FaturaSatirKaydi& kayit, const CBelgeKurlari& kurlar);

// Whether the line adds its quantity to the row: same stock, price, unit, discounts and serial
// number, compared exactly, and both coupons, both returns or both neither (a coupon's and a
// return's stock numbers are of other tables); free goods and other special lines never merge.
bool SatirBirlesir(const FaturaSatirKaydi& kayit, const FaturaSatiri& satir);

// What the header adds to the rows.
struct CBelgeBasligi {
    CBelgeKurlari kurlar;
    double iskonto1 = 0.0;     // header discounts, amounts in the document's currency
    double iskonto2 = 0.0;
    int baslikOpsiyonGun = 0;
    double kuponToplami = 0.0;
};

struct CBelgeToplamlari {
    double satirIskontosu = 0.0;
    double araToplam = 0.0; // after the header discounts and the coupons
    double kdv = 0.0;
    int opsiyonGun = 0;
};

// The document's amounts for the screen, recomputed from the rows. A subtotal of 0 takes no
// share of the header discounts off the VAT and gives the header's payment days.
CBelgeToplamlari RecalcToplamlar(const QList<FaturaSatirKaydi>& satirlar, const CBelgeBasligi& baslik);
// The payment days weighted by the rows' net amounts; a row with 0 days counts one day.
int HesaplaOpsiyonGun(const QList<FaturaSatirKaydi>& satirlar, int baslikOpsiyonGun, double araToplam);
// The total as the screen shows it: subtotal and VAT each at two decimals, then added.
QString ToplamText(double araToplam, double kdv);

} // namespace zd
