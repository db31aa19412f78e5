/*
 * Supplies the table, the movement count query and the refusal texts for deleting an account card,
 * and leaves the work to DeleteUnusedCard.
 */
#include "masterdata/accounts/carisil.h"

#include "masterdata/sqlbase/kartsil.h"

namespace zd {

void DeleteCariKart(int kartNo)
{
    DeleteUnusedCard({QStringLiteral("TBLCARI"),
                      QStringLiteral("Select COUNT(*) AS SAYAC from CARIDOKUM WHERE CARIID = :KARTNO"),
                      QStringLiteral("Cari Kart İşlem Görmüş"), QStringLiteral("İşlem Gören Cari Silinemez")},
                     kartNo);
}

}  // namespace zd
