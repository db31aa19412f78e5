#include "finance/bank/registerbank.h"

#include "finance/bank/bankabelgeleri.h"
#include "finance/bank/bankahareketlist.h"
#include "framework/mainwindow/formclasses.h"

namespace zd {

void RegisterBank()
{
    RegisterFormClass<TbankaNakitGirisiFrm>(QStringLiteral("TbankaNakitGirisiFrm"));
    RegisterFormClass<TbankaNakitCikisiFrm>(QStringLiteral("TbankaNakitCikisiFrm"));
    RegisterFormClass<TgelenHavaleFrm>(QStringLiteral("TgelenHavaleFrm"));
    RegisterFormClass<TgidenHavaleFrm>(QStringLiteral("TgidenHavaleFrm"));
    RegisterFormClass<TbankaVirmanFrm>(QStringLiteral("TbankaVirmanFrm"));
    RegisterFormClass<TbankaHareketListFrm>(QStringLiteral("TbankaHareketListFrm"));
}

}  // namespace zd
