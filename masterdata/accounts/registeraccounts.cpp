/*
 * Makes the account windows known to the rest of the program in two ways: as form classes that can
 * be created from their name, and as hooks through which other modules open a window without
 * including its header. It has to run before a form is requested by name or a hook is called.
 */
#include "masterdata/accounts/registeraccounts.h"

#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/accounts/cariedit.h"
#include "masterdata/accounts/cariekstre.h"
#include "masterdata/accounts/carigruplar.h"
#include "masterdata/accounts/carikartayar.h"
#include "masterdata/accounts/carikartlar.h"
#include "masterdata/accounts/carilist.h"
#include "masterdata/accounts/carimutabakat.h"
#include "masterdata/accounts/hesapdetay.h"
#include "masterdata/accounts/istihbarat.h"
#include "masterdata/accounts/cariozet.h"

namespace zd {

void RegisterAccounts()
{
    // The string is the key for the lookup, so renaming one means changing its users too;
    // TcariKartlarOzetFrm, for example, names its editor "TcariKartEditDialog".
    RegisterFormClass<TcariKartEditDialog>(QStringLiteral("TcariKartEditDialog"));
    RegisterFormClass<TcariKartlarOzetFrm>(QStringLiteral("TcariKartlarOzetFrm"));
    RegisterFormClass<TcariKartGrupTanimlariFrm>(QStringLiteral("TcariKartGrupTanimlariFrm"));
    RegisterFormClass<TcariKartEkstreFrm>(QStringLiteral("TcariKartEkstreFrm"));
    RegisterFormClass<TcariKartlarFrm>(QStringLiteral("TcariKartlarFrm"));
    RegisterFormClass<TcariListFrm>(QStringLiteral("TcariListFrm"));
    RegisterFormClass<ThesapDetayForm>(QStringLiteral("ThesapDetayForm"));
    RegisterFormClass<TistihbaratForm>(QStringLiteral("TistihbaratForm"));
    RegisterFormClass<TcariKartAyarForm>(QStringLiteral("TcariKartAyarForm"));
    RegisterFormClass<TcariMutabakatFrm>(QStringLiteral("TcariMutabakatFrm"));
    RegisterFormClass<TbabsFrm>(QStringLiteral("TbabsFrm"));
    // Each hook holds one function, so running the registration again replaces it and does not add
    // a second call.
    OperationHooks().ShowHesapDetay = [](int kartNo, const QString& caption) { ShowHesapDetay(kartNo, caption); };
    // The hook passes no owner, so the dialog is parented to the main window.
    OperationHooks().ShowIstihbarat = [](int kartNo) { ShowIstihbarat(kartNo); };
    OperationHooks().ShowCariList = [] { ShowCariList(); };
    // The result is handed back, so the caller can tell whether the card was saved.
    OperationHooks().EditCariKart = [](int kartNo, TEditType editType) { return EditCariKart(kartNo, editType); };
}

}  // namespace zd
