/*
 * Works out the free goods a product earns in a document. FindPromosyon picks one running
 * promotion, has AlanDegeri fetch the product field its condition names, tests that with
 * CheckMetinKosulu, and turns the document's amount into a quantity of the extra product. A
 * failure at any of these steps gives no line.
 */
#include "handheld/sales/promosyon.h"

#include "handheld/core/localdatabase.h"
#include "handheld/core/utilities.h"
#include "handheld/sales/protokolkurallari.h"
#include "platform/text/clock.h"

#include <cmath>

namespace zd {

namespace {

// The product's value of a condition's field; none for a field a condition cannot name.
std::optional<QString> AlanDegeri(const QString& stokKodu, const QString& alan)
{
    QString kolon;
    if (alan == QStringLiteral("Stok Kodu"))
        kolon = QStringLiteral("StokKodu");
    else if (alan == QStringLiteral("Cinsi"))
        kolon = QStringLiteral("Cinsi");
    for (int i = 1; i <= 8 && kolon.isEmpty(); ++i) {
        if (alan == QStringLiteral("Özel Kod %1").arg(i))
            kolon = QStringLiteral("OzelKod%1").arg(i);
    }
    // No value at all means the field name is unknown and the promotion fails. A known field of a
    // product without a row gives an empty text instead, which is still tested, so "Boş" holds for
    // it.
    if (kolon.isEmpty())
        return std::nullopt;
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select %1 From TumStoklar Where STOKKODU = ? Order By ID Limit 1").arg(kolon), {stokKodu});
    return query.Eof() ? QString() : query.GetText(0);
}

} // namespace

std::optional<CPromosyonSatiri> FindPromosyon(const QString& stokKodu, double belgeMiktari)
{
    // The fixed-width form, largest unit first, makes text order equal time order, which the
    // comparisons with BASLAMA and BITIS rely on.
    const QString simdi = Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    CLocalQuery promosyon = LocalDatabase().ExecQuery(
        QStringLiteral("Select FIELDNAME, OP, VALUE, MIKTAR, EXTRAURUN, EXTRAURUNADET From PROMOSYON "
                       "Where BASLAMA <= ? And BITIS >= ? And MIKTAR <= ? Order By ID Limit 1"),
        {simdi, simdi, RoundToDigits(belgeMiktari, 2)});
    if (promosyon.Eof())
        return std::nullopt;
    const QString alan = promosyon.GetText(0);
    const QString op = promosyon.GetText(1);
    const QString deger = promosyon.GetText(2);
    const double adim = promosyon.GetFloat(3);
    const QString extraUrun = promosyon.GetText(4);
    const double extraAdet = promosyon.GetFloat(5);
    promosyon.Finalize();

    const std::optional<QString> f = AlanDegeri(stokKodu, alan);
    // Just one promotion was read, so when its condition fails no later one is tried.
    if (!f || !CheckMetinKosulu(deger, *f, op))
        return std::nullopt;
    CLocalQuery extra = LocalDatabase().ExecQuery(
        QStringLiteral("Select STOKKODU From TumStoklar Where DBIND = ? Order By ID Limit 1"), {extraUrun});
    if (extra.Eof())
        return std::nullopt;
    // Only full steps count: an amount of 25 with a step of 10 and 2 extra units gives trunc(2.5)
    // * 2 = 4. A step of 0 would divide by zero and gives 0 instead.
    const double adet = adim > 0.0 ? std::trunc(belgeMiktari / adim) * extraAdet : 0.0;
    return CPromosyonSatiri{extra.GetText(0), adet};
}

} // namespace zd
