/*
 * Computes the closing figures of a printed document and puts them on its page: totals, discounts,
 * VAT bases, customer balances and the promissory note. ReadBakiyeler supplies the balances that
 * PlaceToplamlar takes, while the latter reads the document's amounts from the local database
 * itself; PlaceSenet adds the note from the confirmed amount and due date. Values reach the page
 * by column name: the layout entry is decoded into position and caption, and a field that is not
 * switched on is skipped. The database is only read here, so the document and its coupon must be
 * stored before.
 */
#include "handheld/output/toplambaskisi.h"

#include "handheld/core/dizayn.h"
#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/numberwords.h"
#include "handheld/core/printftext.h"
#include "handheld/core/utilities.h"
#include "handheld/core/yazicisayfa.h"
#include "handheld/output/belgebaskisi.h"
#include "platform/text/clock.h"

#include <cmath>

namespace zd {

namespace {

// Fatura rows of this type are coupons; their ToplamKoli holds the ID of the document they belong
// to.
constexpr int kKuponTipi = 13;
// Must agree with the LIMIT 5 of the rate query and with the number of column names.
constexpr int kKdvMatrahSayisi = 5;

struct CToplamlar {
    double n0 = 0.0; // the net less the coupon
    double k = 0.0;  // VAT
    double ai = 0.0; // the two header discounts
    double si = 0.0; // the lines' discounts
    double i1 = 0.0;
    double i2 = 0.0;
    double t[4] = {0.0, 0.0, 0.0, 0.0}; // the lines' four discount amounts
    double r = 1.0;  // rate
    QString d;       // currency
    double ki = 0.0; // the coupon, negative
    QString toplamKoli;
};

// Leaves t untouched and returns false when the document does not exist. The outer join keeps a
// document without a coupon, and coalesce then makes the coupon 0. With Tutari 100, a coupon of
// 10, line discounts of 5 and header discounts of 3 and 2, n0 is 100 - 10 + 5 - 3 - 2 = 90, ai is
// 5, si is 5 and ki is -10.
bool ReadToplamlar(int faturaId, CToplamlar& t)
{
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral(
            "Select Fatura.Tutari - coalesce(Kupon.Tutari, 0) + Fatura.SatirIskontosu - Fatura.Iskonto1 - "
            "Fatura.Iskonto2 As Tutari, Fatura.KDV, Fatura.Iskonto1 + Fatura.Iskonto2, Fatura.SatirIskontosu, "
            "Fatura.Iskonto1, Fatura.Iskonto2, "
            "(Select Total(Iskonto1T) From FaturaDetay Where FaturaID = Fatura.ID), "
            "(Select Total(Iskonto2T) From FaturaDetay Where FaturaID = Fatura.ID), "
            "(Select Total(Iskonto3T) From FaturaDetay Where FaturaID = Fatura.ID), "
            "(Select Total(Iskonto4T) From FaturaDetay Where FaturaID = Fatura.ID), "
            "coalesce(Fatura.IslemKuru, 1), coalesce(Fatura.IslemDovizi, 'YTL'), coalesce(Kupon.Tutari, 0) * -1, "
            "Fatura.ToplamKoli "
            "From Fatura Left Outer Join Fatura Kupon On Kupon.FaturaTipi = ?2 And Kupon.ToplamKoli = Fatura.ID "
            "Where Fatura.ID = ?1"),
        {faturaId, kKuponTipi});
    if (query.Eof())
        return false;
    t.n0 = query.GetFloat(0);
    t.k = query.GetFloat(1);
    t.ai = query.GetFloat(2);
    t.si = query.GetFloat(3);
    t.i1 = query.GetFloat(4);
    t.i2 = query.GetFloat(5);
    // Columns 6 to 9 of the select are the four line discounts, so its order must not change
    // without these indexes.
    for (int i = 0; i < 4; ++i)
        t.t[i] = query.GetFloat(6 + i);
    t.r = query.GetFloat(10, 1.0);
    t.d = query.GetText(11);
    t.ki = query.GetFloat(12);
    t.toplamKoli = query.GetText(13);
    return true;
}

void PlaceAmount(const CBelgeBaskisi& baski, const char* column, double value, const QString& suffix = QString(),
                 int extra = 1)
{
    const CDizaynAlani alan = DizaynAlaniCoz(baski.dizayn.Alan(QLatin1String(column)));
    if (alan.on)
        baski.sayfa.PutText(alan.a, alan.b, alan.caption + QLatin1Char(' ') + DizaynAmountValue(alan, value, suffix, extra));
}

void PlaceBakiye(const CBelgeBaskisi& baski, const char* column, double bakiye)
{
    const CBakiyeYonu yon = BakiyeYonu(bakiye);
    PlaceAmount(baski, column, yon.tutar, QString::fromLatin1(yon.suffix), 3);
}

void PlaceText(const CBelgeBaskisi& baski, const char* column, const QString& value)
{
    PlaceDizaynText(baski.sayfa, baski.dizayn.Alan(QLatin1String(column)), value);
}

// The caption alone is the printed text.
void PlaceCaption(const CBelgeBaskisi& baski, const char* column, bool cut)
{
    const CDizaynAlani alan = DizaynAlaniCoz(baski.dizayn.Alan(QLatin1String(column)));
    if (alan.on)
        baski.sayfa.PutText(alan.a, alan.b, cut ? DizaynTextValue(alan, alan.caption) : alan.caption);
}

// The share of the coupon in the document's net. Without a coupon, or with a net of 0 where no
// share can be had, the bases are the lines' nets.
double KuponPayi(int faturaId)
{
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Fatura.Tutari - Fatura.Iskonto1 - Fatura.Iskonto2, "
                       "(Select Total(Tutari + KDV) From Fatura Kupon Where Kupon.FaturaTipi = ?2 "
                       "And Kupon.ToplamKoli = Fatura.ID) From Fatura Where Fatura.ID = ?1"),
        {faturaId, kKuponTipi});
    const double n = query.GetFloat(0);
    const double c = query.GetFloat(1);
    if (c == 0.0 || n == 0.0)
        return 0.0;
    // This equals c / n: a net of 200 with a coupon of 20 gives n / c = 10, then 100 / 10 * 0.01 =
    // 0.1.
    return 100.0 / (n / c) * 0.01;
}

void PlaceKdvMatrahlari(const CBelgeBaskisi& baski)
{
    static const char* const columns[kKdvMatrahSayisi] = {"KDVMATRAHA", "KDVMATRAHB", "KDVMATRAHC", "KDVMATRAHD",
                                                          "KDVMATRAHE"};
    // Each base is reduced by the coupon's share, so lines of 100 with a share of 0.1 give 90.
    // Rates come in ascending order, and the lowest takes the first column.
    CLocalQuery rates = LocalDatabase().ExecQuery(
        QStringLiteral("Select Sum((SatirNet - (SatirNet * ?1))) As Tutar, FaturaDetay.KDV From FaturaDetay "
                       "Where FaturaDetay.FaturaID = ?2 Group By FaturaDetay.KDV Order By FaturaDetay.KDV LIMIT 5"),
        {RoundToDigits(KuponPayi(baski.faturaId), 6), baski.faturaId});
    for (int i = 0; i < kKdvMatrahSayisi && !rates.Eof(); ++i, rates.NextRow()) {
        const CDizaynAlani alan = DizaynAlaniCoz(baski.dizayn.Alan(QLatin1String(columns[i])));
        // The rate is used up even if its column is off, so the later rates keep their own
        // columns.
        if (!alan.on)
            continue;
        const double matrah = rates.GetFloat(0);
        // The format is built in two steps. With d = 2, f becomes %10.02f, and a base of 90 at
        // rate 8 prints as 90.00 (% 8): 7.20, with both amounts padded to 10 characters. A
        // negative d counts as 0, since it would spoil the format.
        const QString f = HandheldFormat(QStringLiteral("%%10.0%df"), std::max(0, alan.d));
        const QString value = HandheldFormat(f + QStringLiteral(" (%%%2d): ") + f, matrah, rates.GetInt(1),
                                             matrah * rates.GetFloat(1) * 0.01);
        baski.sayfa.PutText(alan.a, alan.b, alan.caption + QLatin1Char(' ') + DizaynTextValue(alan, value));
    }
}

// The old balance takes back what this document (less its coupon) added; an order adds nothing
// and a return, a purchase and a stock receipt took it off.
double BelgeEtkisi(int faturaId, int faturaTipi)
{
    if (faturaTipi == 8 || faturaTipi == 9)
        return 0.0;
    // The coupon's own net and VAT are taken off: 110 for the document and 10 for the coupon leave
    // 100, which types 1, 4 and 6 return as -100.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Fatura.Tutari + Fatura.KDV - Fatura.Iskonto1 - Fatura.Iskonto2 - "
                       "coalesce((Select Total(Kupon.Tutari + Kupon.KDV - Kupon.Iskonto1 - Kupon.Iskonto2) "
                       "From Fatura Kupon Where Kupon.FaturaTipi = ?2 And Kupon.ToplamKoli = Fatura.ID), 0) "
                       "From Fatura Where Fatura.ID = ?1"),
        {faturaId, kKuponTipi});
    const double etki = query.GetFloat(0);
    return faturaTipi == 1 || faturaTipi == 4 || faturaTipi == 6 ? -etki : etki;
}

} // namespace

CBakiyeYonu BakiyeYonu(double bakiye)
{
    // 0 - x rather than -x: a balance of 0 reads 0.00, never -0.00.
    return bakiye <= 0.0 ? CBakiyeYonu{0.0 - bakiye, " A"} : CBakiyeYonu{bakiye, " B"};
}

CBakiyeler ReadBakiyeler(int faturaId, int faturaTipi, bool araIslem, int musteriId)
{
    // The table name goes into the statement as text because a bound parameter cannot stand for a
    // table.
    const QString tablo = GetMusteriTableName(faturaTipi, araIslem);
    CBakiyeler bakiyeler;
    bakiyeler.sonBakiye = GetMusteriBakiye(musteriId, tablo);
    CLocalQuery tahsilat = LocalDatabase().ExecQuery(
        QStringLiteral("Select Tutari From Tahsilat Where MusteriID = ? Order By ID Desc Limit 1"), {musteriId});
    bakiyeler.sonTahsilat = tahsilat.Eof() ? 0.0 : tahsilat.GetFloat(0);
    CLocalQuery musteri = LocalDatabase().ExecQuery(
        QStringLiteral("Select Bakiye, Satis, Tahsilat From %1 Where ID = ?").arg(tablo), {musteriId});
    if (!musteri.Eof()) {
        // With Bakiye 100, Satis 150, a document effect of 50, Tahsilat 30 and a latest collection
        // of 20, the old balance is 250 - 50 - (30 - 20) = 190. A customer missing from the table
        // keeps 0.
        bakiyeler.eskiBakiye = (musteri.GetFloat(0) + musteri.GetFloat(1)) - BelgeEtkisi(faturaId, faturaTipi)
                             - (musteri.GetFloat(2) - bakiyeler.sonTahsilat);
    }
    return bakiyeler;
}

void PlaceToplamlar(const CBelgeBaskisi& baski, const CBakiyeler& bakiyeler, bool bakiyeYaz)
{
    CToplamlar t;
    if (!ReadToplamlar(baski.faturaId, t))
        return;
    const double e = bakiyeler.eskiBakiye;
    if (bakiyeYaz) {
        PlaceBakiye(baski, "ESKIBAKIYE", e);
        PlaceAmount(baski, "GENELTOPLAM2", (t.k + t.n0 - t.ai - t.si - t.i1 - t.i2) * t.r);
        PlaceBakiye(baski, "SONBAKIYE", bakiyeler.sonBakiye);
        PlaceBakiye(baski, "NETBAKIYE", bakiyeler.sonBakiye);
        PlaceAmount(baski, "TAHSILAT", bakiyeler.sonTahsilat);
    }
    PlaceAmount(baski, "KELAMISKONTOTOPLAM", t.si * t.r);
    PlaceAmount(baski, "ALTISKONTO1", t.i1 * t.r, QString(), 2);
    PlaceAmount(baski, "ALTISKONTO2", t.i2 * t.r);
    PlaceAmount(baski, "TOPLAMISKONTO", (t.ki + t.i2 + t.i1 + t.si) * t.r);
    static const char* const iskontoToplamlari[] = {"ISKONTO1TOPLAM", "ISKONTO2TOPLAM", "ISKONTO3TOPLAM",
                                                    "ISKONTO4TOPLAM"};
    for (int i = 0; i < 4; ++i)
        PlaceAmount(baski, iskontoToplamlari[i], t.t[i]);
    PlaceAmount(baski, "KUPONINDIRIMI", t.ki);
    PlaceAmount(baski, "ALTARATOPLAM", (t.k + t.n0 - t.si - t.ki + e) * t.r);
    // With n0 = 90, ai = 5, si = 5, ki = -10 and a rate of 1, TOPLAM is 95 and ARATOPLAM is 90 - 5
    // + 10 = 95. The line discounts are taken off because n0 still contains them, and subtracting
    // the negative ki adds the coupon back.
    PlaceAmount(baski, "TOPLAM", (t.ai + t.n0) * t.r);
    PlaceAmount(baski, "ARATOPLAM", (t.n0 - t.si - t.ki) * t.r);
    PlaceAmount(baski, "TOPLAMKDV", t.k * t.r);
    const double kdvDahil = (t.k + t.n0 - t.si) * t.r;
    PlaceAmount(baski, "KDVDAHILTOPLAM", kdvDahil);
    PlaceText(baski, "GENELTOPLAMYAZIILE", AmountToWords(kdvDahil));
    PlaceCaption(baski, "FATURADIPNOT", true);
    PlaceText(baski, "ISLEMDOVIZI", t.d);
    PlaceAmount(baski, "ISLEMKURU", t.r);
    // The net stays in the document's currency here, so the rate is not applied.
    PlaceAmount(baski, "DOVIZTUTARI", t.n0);
    const CDizaynAlani koli = DizaynAlaniCoz(baski.dizayn.Alan(QStringLiteral("TOPLAMKOLI")));
    if (koli.on)
        baski.sayfa.PutText(koli.a, koli.b, koli.caption + QLatin1Char(' ') + CutAsAmount(koli, t.toplamKoli));
    PlaceKdvMatrahlari(baski);
}

void PlaceSenet(const CBelgeBaskisi& baski, const CSenetBilgisi& senet)
{
    auto put = [&baski](const char* column, const QString& value) {
        const CDizaynAlani alan = DizaynAlaniCoz(baski.dizayn.Alan(QLatin1String(column)));
        if (alan.on)
            baski.sayfa.PutText(alan.a, alan.b, alan.caption + QLatin1Char(' ') + CutAsAmount(alan, value));
    };
    qint64 lira = 0;
    qint64 kurus = 0;
    // An amount of 1234.56 gives 1234 lira and 56 kurus, which fill separate fields in figures and
    // in words.
    SplitAmount(senet.tutar, 2, lira, kurus);
    const CYazdirmaBasligi& b = baski.baslik;
    put("SENETVADE", senet.vade);
    put("SENETVADE2", senet.vade);
    PlaceCaption(baski, "SENETMAHKEME", false);
    PlaceCaption(baski, "SENETALACAKLI", false);
    // This date is the day of printing, whereas the due date is the one confirmed in the dialog.
    put("SENETKESIDETARIHI", Clock::Now().date().toString(QStringLiteral("dd.MM.yyyy")));
    put("SENETYTL", QString::number(lira));
    put("SENETYKR", QString::number(kurus));
    put("SENETYTLYAZIILE", NumberToWords(lira));
    put("SENETYKRYAZIILE", NumberToWords(kurus));
    put("SENETFATURANO", b.faturaNo);
    put("SENETBORCLU", b.unvani);
    put("SENETADRES", b.adres);
    put("SENETVERGIDAIRESI", b.vergiDairesi);
    put("SENETVERGINOSU", b.vergiNosu);
    put("SENETMUSTERIKODU", b.firmaKodu);
    PlaceCaption(baski, "SENETALAN1", false);
    PlaceCaption(baski, "SENETALAN2", false);
    PlaceCaption(baski, "SENETALAN3", false);
}

} // namespace zd
