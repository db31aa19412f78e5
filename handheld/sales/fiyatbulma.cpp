/*
 * Works out the price, currency, VAT, discounts and payment days to propose for a product in a
 * given unit. FindFiyat first turns the stock code and name into a StokDBIND, the key that the
 * searches after it use, and stops at the first source that answers. Those searches fill a local
 * result that is copied to the caller at the end, so values from different products never mix.
 * SelectFiyatListesi is a separate way in, for a list chosen by hand, and reads only the unit's
 * price and currency.
 */
#include "handheld/sales/fiyatbulma.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/printftext.h"
#include "handheld/core/settings.h"
#include "handheld/core/utilities.h"
#include "handheld/sales/protokolkurallari.h"

namespace zd {

namespace {

// A PROTOKOL discount of -1 is the column's "not set": it proposes no discount.
double SetOrZero(double iskonto)
{
    return iskonto == -1.0 ? 0.0 : iskonto;
}

// Price list 1 to 4 of a unit row: the sales or purchase column and its currency column.
QString FiyatKolonu(int faturaTipi, int liste)
{
    // The column number is one less than the list number: list 1 is SATISFIYATI without a number,
    // list 2 is SATISFIYATI1 and list 4 is SATISFIYATI3.
    const QString base = IsSatisTipi(faturaTipi) ? QStringLiteral("SATISFIYATI") : QStringLiteral("ALISFIYATI");
    return liste > 1 ? base + QString::number(liste - 1) : base;
}

int ListeOfFiatGrubu(int fiatGrubu)
{
    // A group outside 2 to 4, such as 0 or 7, falls back to list 1, so no column name outside the
    // four can arise.
    return fiatGrubu >= 2 && fiatGrubu <= 4 ? fiatGrubu : 1;
}

// The customer's PROTOKOL rows for this stock or for every stock, one result row each; false
// when there are none.
bool FindCariProtokolu(const CFiyatIstegi& istek, CFiyatDegerleri& degerler)
{
    const QString stokDBIND = degerler.StokDBIND;
    // A key of '-1' in a PROTOKOL row stands for every customer or every stock. This count alone
    // decides the return value: if the joins below find no unit or customer row, the result is
    // still true and the price list is not tried.
    CLocalQuery sayi = LocalDatabase().ExecQuery(
        QStringLiteral("Select Count(*) From PROTOKOL Where (DBIND = ? Or DBIND = '-1') And (StokNo = ? Or StokNo = '-1')"),
        {istek.musteriDBIND, stokDBIND});
    if (sayi.GetInt(0) <= 0)
        return false;
    sayi.Finalize();

    const QString stokTablosu = GetStokTableName(istek.faturaTipi);
    const QString birimTablosu = GetBirimTableName(istek.faturaTipi);
    const QString musteriTablosu = GetMusteriTableName(istek.faturaTipi);
    // Each join is pinned to the lowest ID of its key, so duplicate stock, unit or customer rows
    // cannot multiply the protocol rows. A Fiyat other than 0 wins and is in the customer's
    // currency; otherwise FiatStr picks the unit's price, and the second Case must follow the same
    // branches so that price and currency match. With Fiyat 0 and FiatStr '3' both come from the
    // SATISFIYATI3 pair. The values are bound in the order the joins stand in the text, the
    // customer before the unit.
    CLocalQuery satirlar = LocalDatabase().ExecQuery(
        QStringLiteral(
            "Select s.KDV, u.KDVDAHIL, p.StokNo, m.OPSIYON, m.ISKONTO, p.OpsiyonGun, "
            "p.Iskonto1, p.Iskonto2, p.Iskonto3, p.Iskonto4, "
            "Case When p.Fiyat <> 0 Then p.Fiyat When p.FiatStr = '2' Then u.SATISFIYATI2 "
            "When p.FiatStr = '3' Then u.SATISFIYATI3 Else u.SATISFIYATI1 End, "
            "Case When p.Fiyat <> 0 Then m.PARABIRIMI When p.FiatStr = '2' Then u.SATISFIYATI2PARABIRIMI "
            "When p.FiatStr = '3' Then u.SATISFIYATI3PARABIRIMI Else u.SATISFIYATI1PARABIRIMI End "
            "From PROTOKOL p "
            "Join %1 s On s.ID = (Select Min(ID) From %1 Where DBIND = ?) "
            "Join %3 m On m.ID = (Select Min(ID) From %3 Where DBIND = ?) "
            "Join %2 u On u.ID = (Select Min(ID) From %2 Where STOKNO = ? And BIRIMADI = ?) "
            "Where (p.DBIND = ? Or p.DBIND = '-1') And (p.StokNo = ? Or p.StokNo = '-1') Order By p.ID")
            .arg(stokTablosu, birimTablosu, musteriTablosu),
        {stokDBIND, istek.musteriDBIND, stokDBIND, istek.birimAdi, istek.musteriDBIND, stokDBIND});
    double cariIskonto = 0.0;
    int cariOpsiyon = 0;
    // The customer's own days and discount are the same in every result row, so the first one is
    // enough.
    if (!satirlar.Eof()) {
        cariOpsiyon = satirlar.GetInt(3);
        cariIskonto = satirlar.GetFloat(4);
    }
    // Rows for every stock overwrite each other until one for this stock arrives; its values then
    // stay. With StokNo -1, 57, -1 in ID order the second row counts, with only -1 rows the last
    // one.
    bool stokSatiriAlindi = false;
    for (; !satirlar.Eof(); satirlar.NextRow()) {
        degerler.KDV = satirlar.GetFloat(0);
        degerler.KdvDahil = satirlar.GetInt(1) == 1;
        const bool buStokIcin = TextAsInt(satirlar.GetText(2)) > 0;
        if (stokSatiriAlindi)
            continue;
        stokSatiriAlindi = buStokIcin;
        degerler.OpsiyonGun = satirlar.GetInt(5);
        degerler.ParaBirimi = satirlar.GetText(11);
        degerler.Fiyat = satirlar.GetFloat(10);
        // This one skips SetOrZero because a -1 is caught by the test after the loop.
        degerler.Iskonto1 = satirlar.GetFloat(6);
        degerler.Iskonto2 = SetOrZero(satirlar.GetFloat(7));
        degerler.Iskonto3 = SetOrZero(satirlar.GetFloat(8));
        degerler.Iskonto4 = SetOrZero(satirlar.GetFloat(9));
    }
    // Where the protocol gives no days or no first discount, the customer's own values step in. A
    // discount of 0 therefore cannot switch the customer's discount off.
    if (degerler.OpsiyonGun < 1)
        degerler.OpsiyonGun = cariOpsiyon;
    if (degerler.Iskonto1 <= 0.0)
        degerler.Iskonto1 = cariIskonto;
    return true;
}

void FindListeFiyati(const CFiyatIstegi& istek, CFiyatDegerleri& degerler)
{
    const QString kolon = FiyatKolonu(istek.faturaTipi, ListeOfFiatGrubu(AyarInt(CAyar::FiatGrubu)));
    CLocalQuery birim = LocalDatabase().ExecQuery(
        QStringLiteral("Select %1, %1PARABIRIMI, KDV, KDVDAHIL From %2 Where STOKNO = ? And BIRIMADI = ? "
                       "Order By ID Limit 1")
            .arg(kolon, GetBirimTableName(istek.faturaTipi)),
        {degerler.StokDBIND, istek.birimAdi});
    if (birim.Eof())
        return; // the start values: 0 in TL
    degerler.Fiyat = birim.GetFloat(0);
    degerler.ParaBirimi = birim.GetText(1);
    degerler.KDV = birim.GetFloat(2);
    // For purchase types the price counts as without VAT, whatever the unit row says.
    degerler.KdvDahil = IsSatisTipi(istek.faturaTipi) && birim.GetInt(3) == 1;
    degerler.Iskonto1 = TextAsDouble(istek.varsayilanIskonto);
    degerler.OpsiyonGun = TextAsInt(istek.varsayilanOpsiyon);
}

double KurOf(const QString& paraBirimi, double dolarKuru, double euroKuru)
{
    if (paraBirimi.startsWith(u'U') || paraBirimi.startsWith(u'$'))
        return dolarKuru;
    if (paraBirimi.startsWith(u'E') || paraBirimi.startsWith(u'€'))
        return euroKuru;
    return 1.0;
}

// Brings stored spellings to the fixed texts: "USD" and "$" both show as "USD($)", and an unknown
// currency as "TL". Only the text is chosen here; no price is converted.
QString GosterilenParaBirimi(const QString& paraBirimi, bool dovizAcik)
{
    if (!dovizAcik)
        return QStringLiteral("TL");
    if (paraBirimi.startsWith(u'U') || paraBirimi.startsWith(u'$'))
        return QStringLiteral("USD($)");
    if (paraBirimi.startsWith(u'E') || paraBirimi.startsWith(u'€'))
        return QStringLiteral("EURO(€)");
    return QStringLiteral("TL");
}

} // namespace

bool FindFiyat(const CFiyatIstegi& istek, CFiyatDegerleri& degerler)
{
    if (istek.birimAdi.isEmpty() || istek.cinsi.isEmpty() || istek.stokKodu.isEmpty())
        return false;
    degerler.StokDBIND.clear();
    CLocalQuery stok = LocalDatabase().ExecQuery(
        QStringLiteral("Select DBIND From %1 Where StokKodu = ? And Cinsi = ? Order By ID Limit 1")
            .arg(GetStokTableName(istek.faturaTipi)),
        {istek.stokKodu, istek.cinsi});
    if (stok.Eof())
        return false;
    // Starts from the default values, so a field that no source fills does not keep the caller's
    // previous line.
    CFiyatDegerleri bulunan;
    bulunan.StokDBIND = stok.GetText(0);
    stok.Finalize();

    // A rule's result replaces the caller's values whole, StokDBIND included, and nothing from the
    // later sources is mixed in.
    if (std::optional<CFiyatDegerleri> kural =
            FindProtokolFiyat({istek.faturaTipi, istek.musteriDBIND, bulunan.StokDBIND, istek.birimAdi})) {
        degerler = *kural;
        return true;
    }
    if (!FindCariProtokolu(istek, bulunan))
        FindListeFiyati(istek, bulunan);
    degerler = bulunan;
    return true;
}

QString ShowTLFiyat(double fiyat, const QString& paraBirimi, double dolarKuru, double euroKuru)
{
    // A price of 10 in "USD($)" at a rate of 32.5 shows as 325.0000 TL.
    return HandheldFormat(QStringLiteral("%10.04f TL"), fiyat * KurOf(paraBirimi, dolarKuru, euroKuru));
}

std::optional<CListeFiyati> SelectFiyatListesi(int faturaTipi, const QString& stokKodu, const QString& birimAdi,
                                               const QString& listeKodu, bool dovizAcik)
{
    if (stokKodu.isEmpty())
        return std::nullopt;
    int liste = 1;
    // The code is compared as text, so "02" or "5" means list 1 and toInt only ever sees a valid
    // digit.
    if (listeKodu == QStringLiteral("2") || listeKodu == QStringLiteral("3") || listeKodu == QStringLiteral("4"))
        liste = listeKodu.toInt();
    const QString kolon = FiyatKolonu(faturaTipi, liste);
    CLocalQuery birim = LocalDatabase().ExecQuery(
        QStringLiteral("Select u.%1, u.%1PARABIRIMI From %2 u "
                       "Where u.STOKNO = (Select DBIND From %3 Where StokKodu = ? Order By ID Limit 1) "
                       "And u.BIRIMADI = ? Order By u.ID Limit 1")
            .arg(kolon, GetBirimTableName(faturaTipi), GetStokTableName(faturaTipi)),
        {stokKodu, birimAdi});
    if (birim.Eof())
        return std::nullopt;
    return CListeFiyati{TextAsDouble(birim.GetText(0)), GosterilenParaBirimi(birim.GetText(1), dovizAcik)};
}

} // namespace zd
