#include "finance/vouchers/registervouchers.h"

#include "finance/vouchers/cariforms.h"
#include "framework/operations/operationhooks.h"

namespace zd {

void RegisterVouchers()
{
    OperationRoutines& hooks = OperationHooks();
    hooks.EditCariGiris = EditCariGiris;
    hooks.EditCariCikis = EditCariCikis;
    hooks.EditTahsilatTahsil = EditTahsilatTahsil;
    hooks.EditTahsilatIade = EditTahsilatIade;
    hooks.EditOdemeTahsilat = EditOdemeTahsilat;
    hooks.EditOdemeIade = EditOdemeIade;
}

}  // namespace zd
