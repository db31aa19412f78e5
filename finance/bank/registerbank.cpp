/*
 * Makes the bank forms known to the rest of the program in two ways: by class name in the form
 * registry, and through two operation hooks. Code elsewhere can thus open a bank form without
 * including its header. RegisterBank has to run before any of these names or hooks is used.
 */
#include "finance/bank/registerbank.h"

#include "finance/bank/bankabelgeleri.h"
#include "finance/bank/bankaedit.h"
#include "finance/bank/bankaevrak.h"
#include "finance/bank/bankalar.h"
#include "finance/bank/bankaodemetalimat.h"
#include "finance/bank/bankahareketlist.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationhooks.h"

namespace zd {

void RegisterBank()
{
    // The string is the lookup key, so a renamed class needs its name changed here and wherever it
    // is opened by name.
    RegisterFormClass<TbankaNakitGirisiFrm>(QStringLiteral("TbankaNakitGirisiFrm"));
    RegisterFormClass<TbankaNakitCikisiFrm>(QStringLiteral("TbankaNakitCikisiFrm"));
    RegisterFormClass<TgelenHavaleFrm>(QStringLiteral("TgelenHavaleFrm"));
    RegisterFormClass<TgidenHavaleFrm>(QStringLiteral("TgidenHavaleFrm"));
    RegisterFormClass<TbankaVirmanFrm>(QStringLiteral("TbankaVirmanFrm"));
    RegisterFormClass<TbankaTahsilatFrm>(QStringLiteral("TbankaTahsilatFrm"));
    RegisterFormClass<TbankaOdemeFrm>(QStringLiteral("TbankaOdemeFrm"));
    RegisterFormClass<TbankaTakasFrm>(QStringLiteral("TbankaTakasFrm"));
    RegisterFormClass<TbankaHareketListFrm>(QStringLiteral("TbankaHareketListFrm"));
    RegisterFormClass<TBankaEditFrm>(QStringLiteral("TBankaEditFrm"));
    RegisterFormClass<TBankalarFrm>(QStringLiteral("TBankalarFrm"));
    RegisterFormClass<TbankaOdemeTalimatFrm>(QStringLiteral("TbankaOdemeTalimatFrm"));
    // The lambdas capture nothing, so the hooks depend on no object's lifetime.
    OperationHooks().EditBankaKarti = [](int kartNo, TEditType editType) { return EditBankaKarti(kartNo, editType); };
    OperationHooks().ShowBankaOdemeTalimat = [](int bankaKartNo, int cariKartNo) {
        ShowBankaOdemeTalimat(bankaKartNo, cariKartNo);
    };
}

}  // namespace zd
