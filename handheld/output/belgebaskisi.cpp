/*
 * Composes a stored document on a text page by a layout that tells for each field whether it is
 * printed and where. ReadYazdirmaBasligi gathers the head data, SetUpBelgeSayfasi sizes and blanks
 * the page, PlaceBaslik fills the head and PlaceSatirlar the item rows; the two placing steps
 * share page, layout and printer through CBelgeBaskisi. When the item rows reach the layout's
 * limit, BreakPage prints the page with the total so far and begins the next one with that sum
 * carried over. The last page is left in memory for the caller to print.
 */
#include "handheld/output/belgebaskisi.h"

#include "handheld/core/dizayn.h"
#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/printftext.h"
#include "handheld/core/utilities.h"
#include "handheld/core/yaziciport.h"
#include "handheld/core/yazicisayfa.h"
#include "platform/text/clock.h"

#include <algorithm>

namespace zd {

namespace {

constexpr int kDefaultLines = 66;
constexpr int kDefaultColumns = 80;

// The columns of an item row, in the select's order.
enum Satir {
    // The values are column indexes of kSatirColumns, so both lists must change together.
    // PlaceSatir steps from Iskonto1 and Iskonto1T by adding 0 to 3, so each group of four has to
    // stay consecutive.
    SeriNo, Cinsi, StokKodu, Barkod, Miktari, Carpan, StokBirimi, KoliAdedi, ToplamAdet, Kdv, Birimi, OpsiyonGun,
    Iskonto1, Iskonto2, Iskonto3, Iskonto4, Iskonto1T, Iskonto2T, Iskonto3T, Iskonto4T, YtlTutari
};

const QString kSatirColumns = QStringLiteral(
    "D.SERINO, S.Cinsi, S.StokKodu, S.Barkod, D.Miktari, D.Carpan, S.Birimi, D.KoliAdedi, D.ToplamAdet, D.KDV, "
    "D.Birimi, D.OpsiyonGun, D.Iskonto1, D.Iskonto2, D.Iskonto3, D.Iskonto4, D.Iskonto1T, D.Iskonto2T, "
    "D.Iskonto3T, D.Iskonto4T, D.YTLTUTARI");

// An item field at its layout entry's column and at its line moved down by k, its value text made from
// the entry; an entry without a line places nothing.
template <class MakeValue>
void PlaceSatirAlani(const CBelgeBaskisi& baski, const char* column, int k, MakeValue makeValue)
{
    const CDizaynAlani alan = DizaynAlaniCoz(baski.dizayn.Alan(QLatin1String(column)));
    if (alan.on && alan.b >= 0)
        baski.sayfa.PutText(alan.a, alan.b + k, alan.caption + QLatin1Char(' ') + makeValue(alan));
}

void PlaceSatirText(const CBelgeBaskisi& baski, const char* column, int k, const QString& value)
{
    PlaceSatirAlani(baski, column, k, [&value](const CDizaynAlani& alan) { return DizaynTextValue(alan, value); });
}

void PlaceSatirAmount(const CBelgeBaskisi& baski, const char* column, int k, double value)
{
    PlaceSatirAlani(baski, column, k, [value](const CDizaynAlani& alan) { return DizaynAmountValue(alan, value); });
}

// "%%%d.0%df %%s" with the width less the unit's length: the quantity and its unit together fill
// the field's width.
QString HareketMiktari(const CDizaynAlani& alan, double miktar, const QString& birim)
{
    // For width 10, two decimals and the unit KG the number gets 8 places and the format becomes
    // "%8.02f %s"; 12.5 then gives three blanks, 12.50, a blank and KG. A unit longer than the
    // field brings the width to 0, not below.
    const int width = std::max(0, alan.c - int(birim.size()));
    const QString format = HandheldFormat(QStringLiteral("%%%d.0%df %%s"), width, std::max(0, alan.d));
    return CutAsAmount(alan, HandheldFormat(format, miktar, birim));
}

void PlaceSatir(const CBelgeBaskisi& baski, const CLocalQuery& row, int k, int n)
{
    const double miktar = row.GetFloat(Miktari);
    PlaceSatirText(baski, "SIRANO", k, QString::number(n));
    PlaceSatirText(baski, "SERINO", k, row.GetText(SeriNo));
    PlaceSatirText(baski, "URUNADI", k, row.GetText(Cinsi));
    PlaceSatirText(baski, "STOKKODU", k, row.GetText(StokKodu));
    PlaceSatirText(baski, "BARKODU", k, row.GetText(Barkod));
    PlaceSatirAmount(baski, "MIKTAR", k, miktar);
    // Quantity times Carpan goes with the stock's own unit, while the MIKTAR and BIRIM fields show
    // the values of the item row.
    PlaceSatirAlani(baski, "HAREKETMIKTARI", k, [&](const CDizaynAlani& alan) {
        return HareketMiktari(alan, miktar * row.GetFloat(Carpan), row.GetText(StokBirimi));
    });
    PlaceSatirAlani(baski, "KOLIADEDI", k, [&row](const CDizaynAlani& alan) {
        return CutAsAmount(alan, QString::number(row.GetInt(KoliAdedi)));
    });
    PlaceSatirAmount(baski, "TOPLAMADET", k, row.GetFloat(ToplamAdet));
    PlaceSatirAmount(baski, "KDV", k, row.GetFloat(Kdv));
    PlaceSatirText(baski, "BIRIM", k, row.GetText(Birimi));
    PlaceSatirText(baski, "OPSIYON", k, row.GetText(OpsiyonGun));
    static const char* const iskontolar[] = {"ISKONTO1", "ISKONTO2", "ISKONTO3", "ISKONTO4"};
    static const char* const tutarlar[] = {"ISKONTO1TUTAR", "ISKONTO2TUTAR", "ISKONTO3TUTAR", "ISKONTO4TUTAR"};
    for (int i = 0; i < 4; ++i)
        PlaceSatirText(baski, iskontolar[i], k, row.GetText(Iskonto1 + i));
    for (int i = 0; i < 4; ++i)
        PlaceSatirAmount(baski, tutarlar[i], k, row.GetFloat(Iskonto1T + i));
    PlaceSatirAmount(baski, "SATISFIATI", k, row.GetFloat(YtlTutari));
    // The same product that PlaceSatirlar adds up for the carried sum; the discounts do not enter
    // it.
    PlaceSatirAmount(baski, "TUTARI", k, miktar * row.GetFloat(YtlTutari));
}

// A value alone, without its caption, at its layout entry's place.
void PlaceAlone(const CBelgeBaskisi& baski, const char* column, const QString& text)
{
    // No row offset here: on a new page the carried line takes the entry's own line, and the first
    // item follows at offset 1.
    const CDizaynAlani alan = DizaynAlaniCoz(baski.dizayn.Alan(QLatin1String(column)));
    if (alan.on)
        baski.sayfa.PutText(alan.a, alan.b, text);
}

void BreakPage(const CBelgeBaskisi& baski, double carried)
{
    // The sum has to be on the page before it is sent, and the head is placed again afterwards
    // because Clear blanks the rows.
    PlaceDizaynAmount(baski.sayfa, baski.dizayn.Alan(QStringLiteral("TOPLAM")), carried);
    baski.sayfa.Print(baski.yazici, true);
    baski.sayfa.Clear();
    PlaceBaslik(baski);
    PlaceAlone(baski, "URUNADI", QStringLiteral("NAKİL"));
    const CDizaynAlani tutari = DizaynAlaniCoz(baski.dizayn.Alan(QStringLiteral("TUTARI")));
    if (tutari.on)
        PlaceAlone(baski, "TUTARI", DizaynAmountValue(tutari, carried));
}

} // namespace

QString CutAsAmount(const CDizaynAlani& alan, const QString& text)
{
    // A negative width means no cut. Otherwise the limit is width + decimals + 1: 11 for width 8
    // and 2 decimals.
    return alan.c < 0 ? text : TruncateText(text, alan.c + alan.d + 1);
}

std::optional<CYazdirmaBasligi> ReadYazdirmaBasligi(int faturaId, int faturaTipi, bool araIslem)
{
    // The left join keeps a document whose customer is not found. Total gives 0 for a document
    // without item rows, where Sum would give NULL.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select F.MusteriID, F.Tarih, F.OzelKod1, F.FaturaNo, F.OzelKod2, M.Unvani, M.VergiDairesi, "
                       "M.VergiNosu, M.Adres, M.FirmaKodu, M.WEB, M.EMail, M.FirmaAdi, "
                       "(Select IRSALIYENO From AYARLAR Limit 1), (Select OzelKod1 From AYARLAR Limit 1), "
                       "(Select Total(Coalesce(Miktari, 0)) From FaturaDetay Where FaturaID = F.ID) "
                       "From Fatura F Left Outer Join %1 M On M.ID = F.MusteriID Where F.ID = ?")
            .arg(GetMusteriTableName(faturaTipi, araIslem)),
        {faturaId});
    if (query.Eof())
        return std::nullopt;
    CYazdirmaBasligi baslik;
    baslik.musteriId = query.GetInt(0, -1);
    // Pointers in the order of the selected columns 1 to 14; column 0 is the customer's ID and 15
    // the quantity sum. A column put between them in the select has to be added here at the same
    // position.
    QString* const texts[] = {&baslik.tarih,     &baslik.ozelKod1, &baslik.faturaNo, &baslik.ozelKod2,
                              &baslik.unvani,    &baslik.vergiDairesi, &baslik.vergiNosu, &baslik.adres,
                              &baslik.firmaKodu, &baslik.web,      &baslik.email,    &baslik.firmaAdi,
                              &baslik.irsaliyeNo, &baslik.plasiyer};
    for (int i = 0; i < int(std::size(texts)); ++i)
        *texts[i] = query.GetText(i + 1);
    baslik.parcaAdedi = query.GetFloat(15);
    return baslik;
}

void SetUpBelgeSayfasi(CYaziciSayfa& sayfa, const FaturaDizaynKaydi& dizayn)
{
    const CDizaynAlani satir = DizaynAlaniCoz(dizayn.Alan(QStringLiteral("FATURASATIR")));
    const CDizaynAlani genislik = DizaynAlaniCoz(dizayn.Alan(QStringLiteral("GENISLIK")));
    // Both sizes come from the first value of their entries. Clear has to follow, as it builds the
    // rows in the new width.
    sayfa.SetSize(satir.on ? satir.a : kDefaultLines, genislik.on ? genislik.a : kDefaultColumns);
    sayfa.Clear();
}

void PlaceBaslik(const CBelgeBaskisi& baski)
{
    // Read once, so that the date and the time made from it belong to the same moment.
    const QDateTime now = Clock::Now();
    const CYazdirmaBasligi& b = baski.baslik;
    auto put = [&baski](const char* column, const QString& value) {
        PlaceDizaynText(baski.sayfa, baski.dizayn.Alan(QLatin1String(column)), value);
    };
    put("DUZENLEMETARIHI", HandheldFormat(QStringLiteral("%02d.%02d.%d"), now.date().day(), now.date().month(),
                                          now.date().year()));
    put("SAAT", HandheldFormat(QStringLiteral("%02d:%02d"), now.time().hour(), now.time().minute()));
    put("FATURATARIHI", b.tarih);
    put("IRSALIYETARIHI", GetDateTimeText());
    put("IRSALIYENO", b.irsaliyeNo);
    put("FIRMAADI", b.firmaAdi);
    put("FIRMAUNVANI", b.unvani);
    put("VDAIRESI", b.vergiDairesi);
    put("VNOSU", b.vergiNosu);
    put("ADRES", baski.adres);
    put("FIRMAKODU", b.firmaKodu);
    put("OZELKOD", b.ozelKod1);
    put("FATURANO", b.faturaNo);
    put("WEB", b.web);
    put("EMAIL", b.email);
    put("PARCAADEDI", HandheldFormat(QStringLiteral("%.02f"), b.parcaAdedi));
    put("OZELKOD2", b.ozelKod2);
    put("PLASIYER", b.plasiyer);
}

void PlaceSatirlar(const CBelgeBaskisi& baski)
{
    // Without a row limit or a product name in the layout no items are printed at all.
    const CDizaynAlani hareketSatir = DizaynAlaniCoz(baski.dizayn.Alan(QStringLiteral("HAREKETSATIR")));
    if (!hareketSatir.on || !DizaynAlaniCoz(baski.dizayn.Alan(QStringLiteral("URUNADI"))).on)
        return;
    // The coupon document of a sale names the sale by its ToplamKoli.
    CLocalQuery rows = LocalDatabase().ExecQuery(
        QStringLiteral("Select %1 From FaturaDetay D Left Outer Join %2 S On S.ID = D.StokID Where D.FaturaID = ?1 "
                       "Union All Select %1 From FaturaDetay D Left Outer Join Kuponlar S On S.ID = D.StokID "
                       "Where D.FaturaID In (Select ID From Fatura Where FaturaTipi = 13 And ToplamKoli = ?1)")
            .arg(kSatirColumns, GetStokTableName(baski.faturaTipi)),
        {baski.faturaId});
    const int pageRows = hareketSatir.a;
    int k = 0;
    int n = 1;
    double carried = 0.0;
    for (; !rows.Eof(); rows.NextRow()) {
        // With BOSBIRAK 0 and a limit of 3, items take the offsets 1, 2 and 3; the fourth finds k
        // at 3, breaks the page and gets offset 1.
        if (k < pageRows) {
            k += baski.dizayn.BOSBIRAK + 1;
        } else {
            // The current item is not in carried yet, so the printed sum covers just the rows
            // already placed. After items of 10, 20 and 30 it is 60, and it runs on over the
            // pages, as does n.
            BreakPage(baski, carried);
            k = 1;
        }
        carried += rows.GetFloat(Miktari) * rows.GetFloat(YtlTutari);
        PlaceSatir(baski, rows, k, n);
        ++n;
    }
}

} // namespace zd
