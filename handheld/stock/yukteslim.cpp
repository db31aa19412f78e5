/*
 * Merges chosen products into voucher rows and saves the voucher as one header with its detail
 * lines. KaydetYukTeslim commits only after the last line, so a false return or an exception
 * leaves it without a Commit.
 */
#include "handheld/stock/yukteslim.h"

#include "handheld/core/localdatabase.h"
#include "handheld/core/localtransaction.h"
#include "handheld/core/settings.h"
#include "handheld/core/utilities.h"

namespace zd {

int AddYukTeslimSatiri(QList<FaturaSatiri>& satirlar, const FaturaSatiri& satir)
{
    if (satir.UrunTipi == 0) {
        for (int row = 0; row < satirlar.size(); ++row) {
            FaturaSatiri& eski = satirlar[row];
            if (eski.UrunTipi == 0 && eski.StokID == satir.StokID && eski.Birimi == satir.Birimi) {
                // Only the three amounts grow; the other fields keep the values of the first
                // record. 2 ADET and then 1.5 ADET give one row of 3.5.
                eski.Miktari += satir.Miktari;
                eski.KoliAdedi += satir.KoliAdedi;
                eski.ToplamAdet += satir.ToplamAdet;
                return row;
            }
        }
    }
    satirlar.append(satir);
    return int(satirlar.size()) - 1;
}

bool KaydetYukTeslim(const QString& girisDepo, const QList<FaturaSatiri>& satirlar)
{
    const std::optional<int> aracDeposu = AyarIntOfRow(CAyar::DepoId);
    CLocalTransaction transaction;
    CLocalDatabase& db = LocalDatabase();
    // With no matching name the Select yields no row, so nothing is inserted and the count is 0.
    // For a name held twice the lowest ID is taken. Without the vehicle setting CIKISDEPO is
    // written as null.
    if (db.ExecDML(QStringLiteral("Insert Into HAREKETBASLIK (GIRISDEPO, CIKISDEPO, ISLEM) Select DBIND, ?, 0 "
                                  "From DEPOLAR Where DEPOADI = ? Order By ID Limit 1"),
                   {aracDeposu ? QVariant(*aracDeposu) : QVariant(), girisDepo})
        == 0)
        return false;
    // Read inside the same transaction, the highest ID is that of the header just inserted.
    const int baslikId = db.ExecQuery(QStringLiteral("Select Max(ID) From HAREKETBASLIK")).GetInt(0);
    for (const FaturaSatiri& satir : satirlar) {
        db.ExecDML(QStringLiteral("Insert Into HAREKETDETAY (BASLIKID, BIRIMEXID, MIKTAR, KOLIADEDI) Values (?, ?, ?, ?)"),
                   {baslikId, satir.BirimExID, RoundToDigits(satir.Miktari, 2), satir.KoliAdedi});
    }
    transaction.Commit();
    return true;
}

} // namespace zd
