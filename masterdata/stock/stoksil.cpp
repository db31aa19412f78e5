/*
 * Deletes a stock card by handing DeleteUnusedCard the card table, a count of the card's rows in
 * STOKHAREKET and the refusal texts.
 */
#include "masterdata/stock/stoksil.h"

#include "masterdata/sqlbase/kartsil.h"

namespace zd {

void DeleteStokKart(int kartNo)
{
    DeleteUnusedCard({QStringLiteral("TBLSTOKLAR"),
                      QStringLiteral("Select COUNT(*) AS SAYAC from STOKHAREKET WHERE STOKID = :KARTNO"),
                      QStringLiteral("Stok Kartı İşlem Görmüş"), QStringLiteral("İşlem Gören Stok Kartı Silinemez")},
                     kartNo);
}

}  // namespace zd
