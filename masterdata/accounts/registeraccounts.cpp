#include "masterdata/accounts/registeraccounts.h"

#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/accounts/cariedit.h"
#include "masterdata/accounts/cariekstre.h"
#include "masterdata/accounts/carigruplar.h"
#include "masterdata/accounts/cariozet.h"

namespace zd {

void RegisterAccounts()
{
    RegisterFormClass<TcariKartEditDialog>(QStringLiteral("TcariKartEditDialog"));
    RegisterFormClass<TcariKartlarOzetFrm>(QStringLiteral("TcariKartlarOzetFrm"));
    RegisterFormClass<TcariKartGrupTanimlariFrm>(QStringLiteral("TcariKartGrupTanimlariFrm"));
    RegisterFormClass<TcariKartEkstreFrm>(QStringLiteral("TcariKartEkstreFrm"));
    OperationHooks().EditCariKart = [](int kartNo, TEditType editType) { return EditCariKart(kartNo, editType); };
}

}  // namespace zd
