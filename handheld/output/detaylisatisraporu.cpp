/*
 * Builds the sales report as a list of ready-formatted texts and sends nothing itself. The
 * captions come first, then a block for each sales document in order of FaturaNo, then quantities
 * per product and two grand totals. Each block is read with its own pair of queries, after the
 * list of document numbers has been collected.
 */
#include "handheld/output/detaylisatisraporu.h"

#include "handheld/core/localdatabase.h"
#include "handheld/core/printftext.h"
#include "handheld/core/utilities.h"
#include "handheld/output/raporyazdirma.h"

#include <QList>

namespace zd {

namespace {

// The FaturaTipi values that count as sales here; the document list and the product quantities
// both use it, so they cover the same documents.
const QString kSatisTipleri = QStringLiteral("(0, 2, 4)");

// Appends the document's own line and then one line for each of its products.
void BelgeMetinleri(int faturaId, QStringList& metinler)
{
    CLocalQuery baslik = LocalDatabase().ExecQuery(
        QStringLiteral("Select F.Tarih, F.FaturaNo, M.Unvani, Coalesce(F.Tutari, 0) + Coalesce(F.KDV, 0) As Tutar, "
                       "M.Tahsilat From Fatura F Inner Join Musteri M On F.MusteriID = M.ID Where F.ID = ?"),
        {faturaId});
    // The inner join gives no row when the customer is not in Musteri; the heading line is then
    // left out, but the product lines still follow.
    if (!baslik.Eof()) {
        metinler.append(HandheldFormat("%-10s %-7s %-36s %8.02f %10.02f\r\n", baslik.GetText(0), baslik.GetText(1),
                                       TruncateText(baslik.GetText(2), 40), baslik.GetFloat(3), baslik.GetFloat(4)));
    }
    baslik.Finalize();
    CLocalQuery satirlar = LocalDatabase().ExecQuery(
        QStringLiteral("Select S.Cinsi, D.Miktari, D.Fiati, D.SatirNet, D.SatirNet * D.KDV / 100 As KDVTutari, "
                       "D.SatirNet + D.SatirNet * D.KDV / 100 As Tutar From FaturaDetay D Inner Join Stok S "
                       "On D.StokID = S.ID Where D.FaturaID = ?"),
        {faturaId});
    for (; !satirlar.Eof(); satirlar.NextRow()) {
        // Numbers are formatted first and padded as text after, so 2.5 becomes 2.500 and then
        // fills 8 places from the right. Column 5 is the net with tax added: a net of 100 at a KDV
        // of 18 prints 118.00. Column 4, the tax alone, is not printed.
        metinler.append(HandheldFormat("%-10s %-7s %-20s %8s %7s %7s\r\n", " ", " ", TruncateText(satirlar.GetText(0), 20),
                                       HandheldFormat("%4.03f", satirlar.GetFloat(1)),
                                       HandheldFormat("%3.03f", satirlar.GetFloat(2)),
                                       HandheldFormat("%4.02f", satirlar.GetFloat(5))));
    }
}

double Toplam(const QString& sql)
{
    // Reads the first row without an Eof test, so the statement must always give one; an ungrouped
    // Sum does, and Coalesce in the callers turns its null over no rows into 0.
    return LocalDatabase().ExecQuery(sql).GetFloat(0);
}

} // namespace

QStringList DetayliSatisRaporuMetinleri(const QString& personel)
{
    QStringList metinler{PersonelBasligi(personel),
                         HandheldFormat("%-10s %-7s %-20s %-7s %-7s %-7s %-14s\r\n", "Tarih", "Fat.No", "Müşteri",
                                        "Miktar", "Fiatı", "Tutarı", "Tahsilat"),
                         Cizgi(76) + QStringLiteral("\r\n\r\n")};
    // The IDs are gathered first and the query ends with its block, so it is no longer open when
    // BelgeMetinleri runs its own queries.
    QList<int> belgeler;
    {
        CLocalQuery query = LocalDatabase().ExecQuery(
            QStringLiteral("Select ID From Fatura Where FaturaTipi In %1 Order By FaturaNo").arg(kSatisTipleri));
        for (; !query.Eof(); query.NextRow())
            belgeler.append(query.GetInt(0));
    }
    for (int faturaId : belgeler)
        BelgeMetinleri(faturaId, metinler);
    metinler.append(QStringLiteral("Toplamlar\r\n\r\n"));
    // Grouped by the product's name, not its ID: two products with the same Cinsi share one line
    // and one sum.
    CLocalQuery miktarlar = LocalDatabase().ExecQuery(
        QStringLiteral("Select S.Cinsi, Sum(D.Miktari) From FaturaDetay D Inner Join Stok S On D.StokID = S.ID "
                       "Inner Join Fatura F On D.FaturaID = F.ID Where F.FaturaTipi In %1 Group By S.Cinsi")
            .arg(kSatisTipleri));
    for (; !miktarlar.Eof(); miktarlar.NextRow()) {
        metinler.append(
            HandheldFormat("%-5s %-30s %10s\r\n", " ", miktarlar.GetText(0), HandheldFormat("%6.02f", miktarlar.GetFloat(1))));
    }
    miktarlar.Finalize();
    const double satis =
        Toplam(QStringLiteral("Select Coalesce(Sum(Coalesce(Tutari, 0) + Coalesce(KDV, 0)), 0) From Fatura"));
    const double tahsilat = Toplam(QStringLiteral("Select Coalesce(Sum(Tutari), 0) From Tahsilat"));
    metinler.append(HandheldFormat("\r\n%-5s %12s\r\n%-5s %12s\r\n", " ", HandheldFormat("Satış   : %10.02f", satis), " ",
                                   HandheldFormat("Tahsilat: %10.02f", tahsilat)));
    return metinler;
}

} // namespace zd
