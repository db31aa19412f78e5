#include "masterdata/personnel/registerpersonnel.h"

#include "framework/mainwindow/formclasses.h"
#include "masterdata/personnel/personeledit.h"
#include "masterdata/personnel/personellist.h"
#include "masterdata/personnel/personelozet.h"

namespace zd {

void RegisterPersonnel()
{
    RegisterFormClass<TpersonelEditFrm>(QStringLiteral("TpersonelEditFrm"));
    RegisterFormClass<TpersonelListFrm>(QStringLiteral("TpersonelListFrm"));
    RegisterFormClass<TpersonelOzetFrm>(QStringLiteral("TpersonelOzetFrm"));
}

}  // namespace zd
