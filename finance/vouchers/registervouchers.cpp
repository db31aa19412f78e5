/*
 * Fills the shared operation hooks with the functions that open the voucher windows and registers
 * the window classes under their names, so that other code can reach both without including the
 * voucher headers.
 */
#include "finance/vouchers/registervouchers.h"

#include "finance/vouchers/carikartvirman.h"
#include "finance/vouchers/cariforms.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationhooks.h"

namespace zd {

void RegisterVouchers()
{
    // Held by reference: a copy would be filled and lost at the end of the function, while the
    // shared hooks stayed as they were.
    OperationRoutines& hooks = OperationHooks();
    hooks.EditCariGiris = EditCariGiris;
    hooks.EditCariCikis = EditCariCikis;
    hooks.EditTahsilatTahsil = EditTahsilatTahsil;
    hooks.EditTahsilatIade = EditTahsilatIade;
    hooks.EditOdemeTahsilat = EditOdemeTahsilat;
    hooks.EditOdemeIade = EditOdemeIade;
    hooks.EditCariKartVirman = EditCariKartVirman;
    // The new-voucher command opens the kind's window by its class.
    RegisterFormClass<TcariGirisForm>(QStringLiteral("TcariGirisForm"));
    RegisterFormClass<TcariCikisForm>(QStringLiteral("TcariCikisForm"));
    RegisterFormClass<TtahsilatIadeFrm>(QStringLiteral("TtahsilatIadeFrm"));
    RegisterFormClass<TodemeIadeFrm>(QStringLiteral("TodemeIadeFrm"));
    RegisterFormClass<TtahsilatTahsilFrm>(QStringLiteral("TtahsilatTahsilFrm"));
    RegisterFormClass<TodemeTahsilatFrm>(QStringLiteral("TodemeTahsilatFrm"));
    RegisterFormClass<TcariKartVirmanFrm>(QStringLiteral("TcariKartVirmanFrm"));
}

}  // namespace zd
