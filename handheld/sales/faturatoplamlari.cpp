/*
 * Does the arithmetic for document lines and totals, without touching the database. A line enters
 * through FromSatir, which adds its lira price, and SatirBelgeFiati turns that price into the
 * document's currency after discounts. RecalcToplamlar builds subtotal, VAT and payment days on
 * top of this.
 */
#include "handheld/sales/faturatoplamlari.h"

#include "handheld/core/printftext.h"
#include "handheld/core/utilities.h"

#include <cmath>

namespace zd {

FaturaSatirKaydi FaturaSatirKaydi::FromSatir(const FaturaSatiri& satir, double satirKuru)
{
    FaturaSatirKaydi kayit;
    kayit.StokID = satir.StokID;
    kayit.OpsiyonGun = satir.OpsiyonGun;
    kayit.BirimExID = satir.BirimExID;
    kayit.Cinsi = satir.Cinsi;
    kayit.StokKodu = satir.StokKodu;
    kayit.Birimi = satir.Birimi;
    kayit.ParaBirimi = satir.ParaBirimi;
    kayit.SERINO = satir.SERINO;
    kayit.UrunTipi = satir.UrunTipi;
    kayit.Kupon = satir.Kupon;
    kayit.Iade = satir.Iade;
    kayit.Carpan = satir.Carpan;
    kayit.Iskonto1 = satir.Iskonto1;
    kayit.Iskonto2 = satir.Iskonto2;
    kayit.Iskonto3 = satir.Iskonto3;
    kayit.Iskonto4 = satir.Iskonto4;
    kayit.Miktari = satir.Miktari;
    kayit.Fiati = satir.Fiati;
    // satirKuru has to be the rate of the line's own currency, as SatirKuru returns it: 10 at a
    // rate of 30 is stored as 300 lira.
    kayit.YTLFiati = satir.Fiati * satirKuru;
    kayit.KDV = satir.KDV;
    kayit.KoliAdedi = satir.KoliAdedi;
    kayit.ToplamAdet = satir.ToplamAdet;
    return kayit;
}

// Looks at the first character only, so long and short forms of a code get the same rate. An empty
// or other code counts as lira.
double SatirKuru(const QString& paraBirimi, const CBelgeKurlari& kurlar)
{
    const QChar ilk = paraBirimi.isEmpty() ? QChar() : paraBirimi.at(0);
    if (ilk == u'U' || ilk == u'$')
        return kurlar.dolar;
    if (ilk == u'E' || ilk == u'€')
        return kurlar.euro;
    return 1.0;
}

namespace {

bool IsDolar(const QString& doviz)
{
    return doviz == QLatin1String("USD($)") || doviz == QLatin1String("$");
}

bool IsEuro(const QString& doviz)
{
    return doviz == QStringLiteral("EURO(€)") || doviz == QStringLiteral("€");
}

} // namespace

double BelgeKuru(const CBelgeKurlari& kurlar)
{
    if (IsDolar(kurlar.doviz))
        return kurlar.dolar;
    if (IsEuro(kurlar.doviz))
        return kurlar.euro;
    return 1.0;
}

// Each rate applies to what the earlier ones left: 200 with rates of 50 and 10 gives 100 and then
// 10, not 20.
std::array<double, 4> SatirIskontolari(double brut, const std::array<double, 4>& oranlar)
{
    std::array<double, 4> tutarlar{};
    double kalan = brut;
    for (size_t i = 0; i < oranlar.size(); ++i) {
        tutarlar[i] = kalan * oranlar[i] * 0.01;
        kalan -= tutarlar[i];
    }
    return tutarlar;
}

double IskontoToplami(const std::array<double, 4>& tutarlar)
{
    return tutarlar[3] + tutarlar[2] + tutarlar[1] + tutarlar[0];
}

std::array<double, 4> IskontoOranlari(const FaturaSatiri& satir)
{
    return {satir.Iskonto1, satir.Iskonto2, satir.Iskonto3, satir.Iskonto4};
}

std::array<double, 4> IskontoOranlari(const FaturaSatirKaydi& kayit)
{
    return {kayit.Iskonto1, kayit.Iskonto2, kayit.Iskonto3, kayit.Iskonto4};
}

// Stays in the line's own currency and does not round, unlike SatirBelgeFiati.
double SatirNetFiati(const FaturaSatirKaydi& kayit)
{
    double fiat = kayit.Fiati;
    for (double oran : IskontoOranlari(kayit))
        fiat -= fiat * oran * 0.01;
    return fiat;
}

// Discounts come off the lira price first and the currency is converted last, with every step
// rounded to 4 decimals. 300 lira less 10 percent is 270, which at a dollar rate of 30 gives 9. A
// dollar or euro document therefore needs a rate other than 0.
double SatirBelgeFiati(const FaturaSatirKaydi& kayit, const CBelgeKurlari& kurlar)
{
    double fiat = kayit.YTLFiati;
    for (double oran : IskontoOranlari(kayit))
        fiat -= RoundToDigits(fiat * oran * 0.01, 4);
    if (IsDolar(kurlar.doviz) || IsEuro(kurlar.doviz))
        fiat = RoundToDigits(fiat / BelgeKuru(kurlar), 4);
    return fiat;
}

// Prices and rates are compared exactly, so the smallest difference keeps the lines apart. A new
// line with a UrunTipi other than 0 never merges.
bool SatirBirlesir(const FaturaSatirKaydi& kayit, const FaturaSatiri& satir)
{
    return satir.UrunTipi == 0 && kayit.StokID == satir.StokID && kayit.Fiati == satir.Fiati
        && kayit.Birimi == satir.Birimi && IskontoOranlari(kayit) == IskontoOranlari(satir)
        && kayit.SERINO == satir.SERINO && kayit.Kupon == satir.Kupon && kayit.Iade == satir.Iade;
}

CBelgeToplamlari RecalcToplamlar(const QList<FaturaSatirKaydi>& satirlar, const CBelgeBasligi& baslik)
{
    CBelgeToplamlari toplam;
    for (const FaturaSatirKaydi& kayit : satirlar) {
        const double brut = kayit.Fiati * kayit.Miktari;
        toplam.satirIskontosu += RoundToDigits(IskontoToplami(SatirIskontolari(brut, IskontoOranlari(kayit))), 4);
        // Coupon rows stay out of the subtotal because their sum arrives as kuponToplami and is
        // taken off below.
        if (kayit.Kupon == 0)
            toplam.araToplam += RoundToDigits(kayit.Miktari * SatirBelgeFiati(kayit, baslik.kurlar), 4);
    }
    const double indirim = baslik.kuponToplami + baslik.iskonto2 + baslik.iskonto1;
    const double yuzde = toplam.araToplam == 0.0 ? 0.0 : indirim * 100 / toplam.araToplam;
    for (const FaturaSatirKaydi& kayit : satirlar) {
        double fiat = SatirBelgeFiati(kayit, baslik.kurlar);
        if (yuzde > 0)
            fiat -= RoundToDigits(fiat * yuzde * 0.01, 4);
        toplam.kdv += RoundToDigits(kayit.KDV * kayit.Miktari * fiat * 0.01, 4);
    }
    // This has to follow the VAT loop, whose percentage is based on the subtotal before discounts.
    // The payment days use the reduced one.
    toplam.araToplam -= indirim;
    toplam.opsiyonGun = HesaplaOpsiyonGun(satirlar, baslik.baslikOpsiyonGun, toplam.araToplam);
    return toplam;
}

int HesaplaOpsiyonGun(const QList<FaturaSatirKaydi>& satirlar, int baslikOpsiyonGun, double araToplam)
{
    if (araToplam == 0.0)
        return baslikOpsiyonGun;
    double agirlik = 0.0;
    // A line with 0 days weighs as 1 day. Two lines of 100, one with 30 days and one with 0, give
    // 3100 / 200 = 15.5, so 15 days are added to the header's.
    for (const FaturaSatirKaydi& kayit : satirlar)
        agirlik += kayit.Miktari * SatirNetFiati(kayit) * (kayit.OpsiyonGun == 0 ? 1 : kayit.OpsiyonGun);
    return baslikOpsiyonGun + int(std::trunc(agirlik / araToplam));
}

QString ToplamText(double araToplam, double kdv)
{
    // Both parts are rounded to 2 decimals before the sum, so the total matches the figures as
    // shown: 1.004 and 1.004 give 2.00, not 2.01.
    const double toplam = TextAsDouble(HandheldFormat(QStringLiteral("%.02f"), araToplam))
        + TextAsDouble(HandheldFormat(QStringLiteral("%.02f"), kdv));
    return HandheldFormat(QStringLiteral("%.02f"), toplam);
}

} // namespace zd
