/*
 * Works out the money of a document in plain functions that share no state beyond what the caller
 * passes in. CalculateLine runs once for each line and only adds to the sums, so they must start
 * at zero before a pass. The finished sums then go to ConvertAltIskonto and CalculateHeaderTotals.
 */
#include "documents/faturatotals.h"

namespace zd {

TTevkifatOrani FindTevkifatOrani(const QList<TTevkifatOrani>& list, int id)
{
    for (const TTevkifatOrani& ratio : list)
        if (ratio.id == id)
            return ratio;
    // The -1 of pay fails the pay > 0 test in CalculateLine, so an unknown id leaves the VAT
    // whole.
    return TTevkifatOrani{id, -1, -1};
}

TLineAmounts CalculateLine(const TLineInput& line, const TLinePassHeader& header, const QList<TTevkifatOrani>& ratios,
                           TLineSums& sums)
{
    // Multiplying by r / k takes line currency to document currency: 100 at line rate 30 and
    // document rate 40 gives 75.
    const double k = header.kur <= 0 ? 1 : header.kur;
    const double q = line.miktar;
    const double r = line.kur == 0 ? 1 : line.kur;
    TLineAmounts out;
    const double gross = q * line.fiyat;
    out.tutar = gross;
    // Each discount applies to what the previous ones left.
    double net = gross;
    // Discounts of 10 and 5 on 200 leave 180, then 171.
    for (double discount : line.iskonto)
        if (const double x = net * discount; x != 0)
            net -= x / 100;
    out.iskontoToplami = (gross - net) * r / k;
    sums.satirToplami += gross * r / k;
    sums.iskontoToplami += (gross - net) * r / k;
    // The header percentages lower the VAT base and the net, but come after the discount sums were
    // taken, so those hold line discounts only.
    for (double discount : {header.altIskonto1Y, header.altIskonto2Y})
        if (const double x = net * discount; x != 0)
            net -= x / 100;
    double vat = net * line.kdv / 100;
    out.brutKdv = vat * r / k;
    if (line.tevkifatId > 0) {
        const TTevkifatOrani ratio = FindTevkifatOrani(ratios, line.tevkifatId);
        // A ratio stored with no denominator reduces nothing.
        if (ratio.pay > 0 && ratio.payda != 0)
            vat = ratio.pay * vat / ratio.payda;
    }
    sums.kdvToplami += vat * r / k;
    out.maliyet = line.maliyetTL / r;
    out.kdvTutari = vat * r;
    out.hesapTutari = net * r / k;
    out.satirTutari = net;
    out.kdvDahilTutar = line.kdvDahilFiat * q;
    const double cost = out.maliyet;
    const double sale = out.satirTutari;
    // Two pieces sold for 200 with a unit cost of 80 give (100 - 80) * 100 / 80 = 25.
    out.gerKarOrani = cost <= 0 || sale <= 0 || q <= 0 ? 100 : (sale / q - cost) * 100 / cost;
    return out;
}

double ExtraAmount(bool withTotals, double masraf, double kdv, double iskontoToplami, double kur)
{
    return withTotals ? (masraf + kdv - iskontoToplami) * kur : masraf;
}

THeaderTotals CalculateHeaderTotals(const TLineSums& sums, const THeaderInput& header)
{
    THeaderTotals out;
    const double lineAndFirst = header.altIskonto1 + sums.iskontoToplami;
    const double discounts = header.altIskonto2 + lineAndFirst;
    double vat = sums.kdvToplami;
    if (header.masraf != 0)
        vat += header.masrafKdv > 0 ? header.masraf * header.masrafKdv / 100 : 0;
    out.kdv = vat;
    out.faturaTutari = sums.satirToplami;
    out.satirIskontosu = sums.iskontoToplami;
    out.iskontoToplami = discounts;
    out.araToplam = header.masraf + (sums.satirToplami - discounts);
    // With the flag false ExtraAmount gives back masraf alone, so tutari equals araToplam plus
    // kdv.
    out.tutari = out.kdv + (sums.satirToplami - discounts) + ExtraAmount(false, header.masraf, 0, 0, 0);
    out.cariDovizTutari =
        header.kur != 0 && header.cariDovizKuru != 0 ? header.kur * out.tutari / header.cariDovizKuru : 0;
    return out;
}

void ConvertAltIskonto(const TLineSums& sums, TAltIskonto& values)
{
    double base = sums.satirToplami - sums.iskontoToplami;
    if (values.tip != 0) {
        values.tutar1 = values.yuzde1 * base / 100;
        values.tutar2 = values.yuzde2 * (base - values.tutar1) / 100;
        return;
    }
    // With a base of 1000 and an amount of 50, c is 20 and the percentage 5. A base of 0 makes c
    // 0, which ends in 0 percent and no division by zero.
    const double c = values.tutar1 != 0 ? base / values.tutar1 : 0;
    if (c != 0) {
        values.yuzde1 = 100 / c;
        // The second percentage is taken over what the first discount leaves, as in the branch
        // above.
        base -= values.tutar1;
    } else {
        values.yuzde1 = 0;
    }
    const double d = values.tutar2 != 0 ? base / values.tutar2 : 0;
    values.yuzde2 = d != 0 ? 100 / d : 0;
}

void LimitAltIskontoAmounts(bool firstChanged, double faturaTutari, double satirIskontosu, TAltIskonto& values)
{
    double& changed = firstChanged ? values.tutar1 : values.tutar2;
    if (changed > faturaTutari)
        changed = faturaTutari;
    const double room = faturaTutari - satirIskontosu;
    if (values.tutar1 + values.tutar2 <= room)
        return;
    // The changed amount wins: with 1000 invoiced, 100 of line discounts and a first amount of
    // 800, the second is cut to 100.
    if (firstChanged) {
        values.tutar2 = faturaTutari - values.tutar1 - satirIskontosu;
        if (values.tutar2 < 0) {
            values.tutar2 = 0;
            values.tutar1 = room;
        }
    } else {
        values.tutar1 = faturaTutari - values.tutar2 - satirIskontosu;
    }
    if (values.tutar1 < 0) {
        values.tutar1 = 0;
        values.tutar2 = room;
    }
}

double LimitPercent(double value)
{
    return value > 100 ? 100 : value;
}

double DivideOr(double a, double b, double fallback)
{
    return b == 0 ? fallback : a / b;
}

}  // namespace zd
