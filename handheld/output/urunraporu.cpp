/*
 * Adds up the detail lines of the documents of one type in the local data file, grouped by product
 * name and unit, into rows ready for a list.
 */
#include "handheld/output/urunraporu.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"

namespace zd {

QList<QStringList> UrunRaporuSatirlari(int faturaTipi)
{
    // Stock and unit tables are chosen by document type, and the outer joins keep a quantity whose
    // stock row is missing.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select   Stok.Cinsi, SUM(Detay.Miktari), Birim.BIRIMADI From Fatura Left Outer Join FaturaDetay "
                       "Detay On Fatura.ID = Detay.FaturaID Left Outer Join %1 Stok On Detay.StokID = Stok.ID Left Outer "
                       "Join %2 Birim On Detay.BirimExID = Birim.ID Where Fatura.FaturaTipi = ? Group By Stok.Cinsi, "
                       "Birim.BirimAdi")
            .arg(GetStokTableName(faturaTipi), GetBirimTableName(faturaTipi)),
        {faturaTipi});
    QList<QStringList> satirlar;
    for (; !query.Eof(); query.NextRow())
        satirlar.append({query.GetText(0), query.GetText(1), query.GetText(2)});
    return satirlar;
}

} // namespace zd
