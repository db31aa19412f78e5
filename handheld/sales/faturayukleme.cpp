/*
 * Reads a stored document back for its entry dialog and works out shelf refill lines for a new
 * sale. LoadFatura starts with the header, because the type and the araIslem flag found there
 * choose the customer and stock tables that the later queries name. The document's own lines and
 * its coupon lines go through one column list and one row reader, whose positions must agree. The
 * balance before the document is not stored but worked back from the customer's present balance.
 * RafOnerileri shares none of this and gives an empty list as soon as one of its conditions fails.
 */
#include "handheld/sales/faturayukleme.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/printftext.h"
#include "handheld/core/settings.h"

#include <cmath>

namespace zd {

namespace {

// The FaturaTipi of coupon documents; such a document carries the ID of the sale it belongs to in
// ToplamKoli.
constexpr int kKuponTipi = 13;

// The line columns both lists read, the stock row's as `s`.
const char* const kSatirKolonlari =
    "d.Miktari, d.Fiati, s.StokKodu, d.StokID, s.Cinsi, d.Iskonto1, d.Iskonto2, d.Iskonto3, d.Iskonto4, "
    "d.OpsiyonGun, d.Birimi, d.BirimExID, d.Carpan, d.KDV, d.PARABIRIMI, d.KoliAdedi, d.ToplamAdet, "
    "d.YTLTUTARI, coalesce(d.SERINO, '')";

// The numbers are positions in kSatirKolonlari, so a column inserted there shifts every read after
// it. UrunTipi, Kupon and Iade have no column and stay 0 unless the caller sets them.
FaturaSatirKaydi SatirOf(CLocalQuery& query)
{
    FaturaSatirKaydi kayit;
    kayit.Miktari = query.GetFloat(0);
    kayit.Fiati = query.GetFloat(1);
    kayit.StokKodu = query.GetText(2);
    kayit.StokID = query.GetInt(3, -1);
    kayit.Cinsi = query.GetText(4);
    kayit.Iskonto1 = query.GetFloat(5);
    kayit.Iskonto2 = query.GetFloat(6);
    kayit.Iskonto3 = query.GetFloat(7);
    kayit.Iskonto4 = query.GetFloat(8);
    kayit.OpsiyonGun = query.GetInt(9);
    kayit.Birimi = query.GetText(10);
    kayit.BirimExID = query.GetText(11);
    kayit.Carpan = query.GetFloat(12);
    kayit.KDV = query.GetFloat(13);
    kayit.ParaBirimi = query.GetText(14);
    kayit.KoliAdedi = query.GetInt(15);
    kayit.ToplamAdet = query.GetFloat(16);
    kayit.YTLFiati = query.GetFloat(17);
    kayit.SERINO = query.GetText(18);
    return kayit;
}

// The inner join drops a line whose StokID has no row in stokTablosu, so the result can be shorter
// than the stored document. The table name and the condition become part of the SQL text and must
// come from code; values belong in parameters, in the order of the question marks in the
// condition.
QList<FaturaSatirKaydi> Satirlar(const QString& stokTablosu, const QString& where, const QVariantList& parameters)
{
    QList<FaturaSatirKaydi> satirlar;
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select %1 From FaturaDetay d Join %2 s On s.ID = d.StokID Where %3 Order By d.ID")
            .arg(QLatin1String(kSatirKolonlari), stokTablosu, where),
        parameters);
    for (; !query.Eof(); query.NextRow())
        satirlar.append(SatirOf(query));
    return satirlar;
}

// The coupons bought back within the sale, as they were entered: negative prices and VAT.
QList<FaturaSatirKaydi> KuponSatirlari(int faturaId)
{
    // A coupon line's StokID is a key of Kuponlar, so these lines cannot be read together with the
    // goods.
    QList<FaturaSatirKaydi> satirlar = Satirlar(
        QStringLiteral("Kuponlar"),
        QStringLiteral("d.FaturaID In (Select ID From Fatura Where FaturaTipi = ? And ToplamKoli = ?)"),
        {kKuponTipi, faturaId});
    for (FaturaSatirKaydi& kayit : satirlar) {
        // Taking the absolute value first makes the result independent of the stored sign: 5 and
        // -5 both become -5.
        kayit.Fiati = -std::fabs(kayit.Fiati);
        kayit.KDV = -std::fabs(kayit.KDV);
        kayit.SERINO.clear();
        kayit.Kupon = 1;
    }
    return satirlar;
}

// The customer's title and key, and its balance now.
double ReadMusteri(CYuklenenFatura& belge)
{
    // Needs musteriTablosu and musteriId filled in. Each amount is coalesced on its own, since a
    // single null would make the whole sum null: 100 carried over, 50 sold and nothing collected
    // gives 150. Without a customer row the title and key stay empty and the balance counts as 0.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Unvani, DBIND, coalesce(Bakiye, 0) + coalesce(Satis, 0) - coalesce(Tahsilat, 0) "
                       "From %1 Where ID = ?").arg(belge.musteriTablosu),
        {belge.musteriId});
    if (query.Eof())
        return 0.0;
    belge.unvan = query.GetText(0);
    belge.musteriDBIND = query.GetText(1);
    return query.GetFloat(2);
}

} // namespace

CYuklenenFatura LoadFatura(int faturaId)
{
    CYuklenenFatura belge;
    // The coupon subselect stands before the Where, so kKuponTipi is bound ahead of the document
    // ID. Column 12 is the total after the header discounts, column 13 the same before them,
    // column 14 the sum of the coupon documents. With Tutari 100, KDV 18, a discount of 5 and
    // coupons of 20 they are 113, 118 and 20, and toplam becomes 93.
    CLocalQuery header = LocalDatabase().ExecQuery(
        QStringLiteral("Select FaturaTipi, FaturaNo, Tarih, OzelKod1, OzelKod2, IslemDovizi, IslemKuru, AraIslem, "
                       "Iskonto1, Iskonto2, ToplamKoli, MusteriID, "
                       "coalesce(Tutari, 0) + coalesce(KDV, 0) - coalesce(Iskonto1, 0) - coalesce(Iskonto2, 0), "
                       "coalesce(Tutari, 0) + coalesce(KDV, 0), "
                       "(Select coalesce(Sum(Tutari), 0) From Fatura Where FaturaTipi = ? And ToplamKoli = f.ID) "
                       "From Fatura f Where ID = ?"),
        {kKuponTipi, faturaId});
    if (header.Eof())
        return belge;
    belge.bulundu = true;
    belge.faturaTipi = header.GetInt(0);
    belge.faturaNo = header.GetText(1);
    belge.tarih = header.GetText(2);
    belge.ozelKod1 = header.GetText(3);
    belge.ozelKod2 = header.GetText(4);
    belge.islemDovizi = header.GetText(5);
    belge.islemKuru = header.GetFloat(6);
    belge.araIslem = header.GetInt(7) == 1;
    belge.iskonto1 = header.GetFloat(8);
    belge.iskonto2 = header.GetFloat(9);
    belge.toplamKoli = header.GetInt(10);
    belge.musteriId = header.GetInt(11, -1);
    belge.orijinalTutar = header.GetFloat(13);
    // The customer was booked the total less the coupons bought back within the sale.
    const double toplam = header.GetFloat(12) - header.GetFloat(14);
    // All header columns have been copied by now; no read from this query may follow.
    header.Finalize();

    // ReadMusteri puts this table name into its query, so it has to be set first.
    belge.musteriTablosu = GetMusteriTableName(belge.faturaTipi, belge.araIslem);
    const double bakiye = ReadMusteri(belge);
    // Undoes what the document did to the balance. With 293 now and a toplam of 93, an outgoing
    // document gives 200 before it and an incoming one 386; orders and other kinds leave the
    // balance as it is.
    switch (BelgeYonu(belge.faturaTipi)) {
    case CBelgeYonu::Cikan:
        belge.oncekiBakiye = bakiye - toplam;
        break;
    case CBelgeYonu::Giren:
        belge.oncekiBakiye = bakiye + toplam;
        break;
    case CBelgeYonu::Siparis:
    case CBelgeYonu::Diger:
        belge.oncekiBakiye = bakiye;
        break;
    }

    const QString stokTablosu = GetStokTableName(belge.faturaTipi);
    // The coupon query runs for every type and simply finds nothing when no coupon document names
    // this ID.
    belge.satirlar = KuponSatirlari(faturaId) + Satirlar(stokTablosu, QStringLiteral("d.FaturaID = ?"), {faturaId});
    // Counts the document's own lines that the join above left out; coupon lines without a
    // Kuponlar row are not counted. Count(*) gives a row even for no matches, so no Eof test is
    // needed.
    CLocalQuery eksik = LocalDatabase().ExecQuery(
        QStringLiteral("Select Count(*) From FaturaDetay d Where d.FaturaID = ? And Not Exists "
                       "(Select 1 From %1 s Where s.ID = d.StokID)").arg(stokTablosu),
        {faturaId});
    belge.eksikSatir = eksik.GetInt(0);
    return belge;
}

QString BakiyeText(double bakiye)
{
    return bakiye >= 0 ? HandheldFormat(QStringLiteral("%9.02f B"), bakiye)
                       : HandheldFormat(QStringLiteral("%9.02f A"), -bakiye);
}

QList<FaturaSatiri> RafOnerileri(const RootKaydi& root, int faturaTipi)
{
    QList<FaturaSatiri> oneriler;
    if (root.CariID == -1 || root.Unvani.isEmpty() || faturaTipi != 0)
        return oneriler;
    // A missing settings row and a stored 0 both switch the proposals off.
    const std::optional<int> rafKontrol = AyarIntOfRow(CAyar::RafKontrol);
    if (!rafKontrol || *rafKontrol == 0)
        return oneriler;
    const bool adresli = root.AdresID >= 1 && !root.Adres.isEmpty();
    // With a usable address the group is that of the address; otherwise it is looked up by the
    // customer's title.
    CLocalQuery grupSorgusu = adresli
        ? LocalDatabase().ExecQuery(QStringLiteral("Select GRUBU From ADRESLER Where ADRESID = ?"), {root.AdresID})
        : LocalDatabase().ExecQuery(QStringLiteral("Select Grubu From TumMusteriler Where Unvani = ?"), {root.Unvani});
    const QString grup = grupSorgusu.Eof() ? QString() : grupSorgusu.GetText(0).trimmed();
    grupSorgusu.Finalize();
    // Only the five fixed maximum columns; the name is never taken from the file as it is.
    static const QStringList kGruplar{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                      QStringLiteral("D"), QStringLiteral("E")};
    // A column name cannot be bound as a parameter, so only a name built from this list reaches
    // the SQL. Group B reads BMAXIMUM; an empty group or a lower case b ends here.
    const int grupIndex = kGruplar.indexOf(grup);
    if (grup.size() != 1 || grupIndex < 0)
        return oneriler;
    const QString maksimum = kGruplar.at(grupIndex) + QStringLiteral("MAXIMUM");
    // RAFKONTROL refers to products by their TumStoklar ID, while the proposed line needs the ID
    // from Stok; DBIND links the two. Grouping by StokKodu leaves one proposal for each stock
    // code.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select s.ID, r.Miktar, t.%1, coalesce(s.Yukleme, 0) - coalesce(s.Satis, 0), b.ID, b.KDV, "
                       "b.CARPAN, b.BIRIMADI, s.StokKodu, s.Cinsi, b.SATISFIYATI1 "
                       "From Stok s Join TumStoklar t On t.DBIND = s.DBIND "
                       "Join RAFKONTROL r On r.UrunID = t.ID "
                       "Join BIRIMLEREX b On b.STOKNO = s.DBIND And b.BIRIMADI = s.Birimi "
                       "Where r.AdresID = ? And t.%1 > 0 And coalesce(s.Yukleme, 0) - coalesce(s.Satis, 0) > 0 "
                       "Group By s.StokKodu Order By s.StokKodu")
            .arg(maksimum),
        {root.AdresID});
    for (; !query.Eof(); query.NextRow()) {
        FaturaSatiri satir;
        satir.StokID = query.GetInt(0);
        // The gap on the shelf, capped by what the vehicle has left. With a maximum of 20, 14 on
        // the shelf and 4 in the vehicle it is min(6, 4) = 4.
        satir.Miktari = std::min(query.GetFloat(2) - query.GetFloat(1), query.GetFloat(3));
        satir.BirimExID = query.GetText(4);
        satir.KDV = query.GetFloat(5);
        satir.Carpan = query.GetFloat(6);
        satir.Birimi = query.GetText(7);
        satir.StokKodu = query.GetText(8);
        satir.Cinsi = query.GetText(9);
        satir.Fiati = query.GetFloat(10);
        satir.ParaBirimi = QStringLiteral("TL");
        satir.KoliAdedi = 1;
        // The quantity in base pieces: 4 units with a Carpan of 12 are 48.
        satir.ToplamAdet = satir.Carpan * satir.Miktari;
        // The query does not rule out a full shelf: a maximum of 20 with 25 on the shelf gives -5,
        // which must not become a line.
        if (satir.Miktari > 0)
            oneriler.append(satir);
    }
    return oneriler;
}

} // namespace zd
