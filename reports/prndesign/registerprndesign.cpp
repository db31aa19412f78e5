/*
 * Registers the dialog's form class and installs the hook that opens it by number; numbers outside
 * ftNone to ftSiparis (0 to 6) do nothing.
 */
#include "reports/prndesign/registerprndesign.h"

#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationhooks.h"
#include "reports/prndesign/prndizayn.h"

namespace zd {

void RegisterPrnDesign()
{
    RegisterFormClass<TprnDizaynFrm>(QStringLiteral("TprnDizaynFrm"));
    OperationHooks().ShowPrnDizayn = [](int kind) {
        if (kind >= ftNone && kind <= ftSiparis)
            ShowPrnDizayn(static_cast<TDizaynType>(kind));
    };
}

}  // namespace zd
