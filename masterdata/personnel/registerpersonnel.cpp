#include "masterdata/personnel/registerpersonnel.h"

#include "framework/mainwindow/formclasses.h"
#include "masterdata/personnel/personeledit.h"

namespace zd {

void RegisterPersonnel()
{
    RegisterFormClass<TpersonelEditFrm>(QStringLiteral("TpersonelEditFrm"));
}

}  // namespace zd
