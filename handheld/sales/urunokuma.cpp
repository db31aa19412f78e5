/*
 * Turns a scanned barcode or a serial number into a product, a unit and a quantity. FindBarkod has
 * DecodeBayrakKod split off item code and weight, then asks MUADILKODLAR and, if that finds
 * nothing, the BARCODE of the unit table. The lookups select stock code, name and unit in this
 * order, because UrunOf reads them by position.
 */
#include "handheld/sales/urunokuma.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/utilities.h"

namespace zd {

namespace {

constexpr int kKisaBarkod = 7;

std::optional<COkunanUrun> UrunOf(CLocalQuery& query, double miktar)
{
    if (query.Eof())
        return std::nullopt;
    return COkunanUrun{query.GetText(0), query.GetText(1), query.GetText(2), miktar};
}

} // namespace

double CTeraziBarkodu::Miktar() const
{
    return TextAsDouble(W1 + u'.' + W2);
}

// With the flag code 27, barcode 2712345012505 loses 27 and the last 5, leaving K 12345, W1 01 and
// W2 250, so Miktar gives 1.250. A shorter barcode leaves the later parts short or empty.
std::optional<CTeraziBarkodu> DecodeBayrakKod(const QString& barkod)
{
    for (CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select KOD From BAYRAKKOD Order By ID"));
         !query.Eof(); query.NextRow()) {
        const QString kod = query.GetText(0);
        if (!barkod.startsWith(kod, Qt::CaseSensitive))
            continue;
        QString kalan = barkod.mid(kod.size());
        kalan.chop(1);
        CTeraziBarkodu terazi;
        terazi.K = kalan.left(5);
        kalan.remove(0, terazi.K.size());
        terazi.W1 = kalan.left(2);
        terazi.W2 = kalan.mid(2, 3);
        return terazi;
    }
    return std::nullopt;
}

std::optional<COkunanUrun> FindBarkod(int faturaTipi, const QString& barkod)
{
    const std::optional<CTeraziBarkodu> terazi = DecodeBayrakKod(barkod);
    const QString kod = terazi ? terazi->K : barkod;
    const double miktar = terazi ? terazi->Miktar() : 1.0;
    // Cut from the whole barcode, flag code included: 2712345 for the example above.
    const QString kisa = barkod.left(kKisaBarkod);
    const QString stokTablosu = GetStokTableName(faturaTipi);
    const QString birimTablosu = GetBirimTableName(faturaTipi);

    // The 7 characters count for equivalent codes of scale barcodes only.
    CLocalQuery muadil = LocalDatabase().ExecQuery(
        QStringLiteral("Select s.StokKodu, s.Cinsi, u.BIRIMADI From MUADILKODLAR m "
                       "Join %2 u On u.DBIND = m.DBIND Join %1 s On s.DBIND = u.STOKNO "
                       "Where m.KOD = ? Or (? And m.KOD = ?) Order By m.KOD = ? Desc, m.ID, u.ID, s.ID Limit 1")
            .arg(stokTablosu, birimTablosu),
        {kod, terazi ? 1 : 0, kisa, kod});
    if (std::optional<COkunanUrun> urun = UrunOf(muadil, miktar))
        return urun;
    muadil.Finalize();

    // Here the first 7 characters count for ordinary barcodes too, so one may match a unit by its
    // beginning alone; the sort puts an exact match first.
    CLocalQuery birim = LocalDatabase().ExecQuery(
        QStringLiteral("Select s.StokKodu, s.Cinsi, u.BIRIMADI From %2 u Join %1 s On s.DBIND = u.STOKNO "
                       "Where u.BARCODE = ? Or u.BARCODE = ? Order By u.BARCODE = ? Desc, u.ID, s.ID Limit 1")
            .arg(stokTablosu, birimTablosu),
        {kod, kisa, kod});
    return UrunOf(birim, miktar);
}

std::optional<COkunanUrun> FindSeriNo(const QString& seriNo)
{
    // The inner select settles on one SERINO row; if its product is not in TumStoklar, nothing is
    // found and later rows are not tried.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select StokKodu, Cinsi, Birimi From TumStoklar Where DBIND = "
                       "(Select STOKDBIND From SERINO Where SERINO = ? And STOKTA = 1 Order By ID Limit 1) "
                       "Order By ID Limit 1"),
        {seriNo});
    return UrunOf(query, 1.0);
}

} // namespace zd
