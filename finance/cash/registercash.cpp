/*
 * Makes the cash windows known by class name and puts the cash editing routines into the operation
 * hooks. It has to run before a window is opened by name or a hook is called.
 */
#include "finance/cash/registercash.h"

#include "finance/cash/carigelirgider.h"
#include "finance/cash/kasaedit.h"
#include "finance/cash/kasahareketfrm.h"
#include "finance/cash/kasaislemlist.h"
#include "finance/cash/kasalist.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationhooks.h"

namespace zd {

void RegisterCash()
{
    // The names of the two edit forms must match what kasalist.cpp passes to SetEditDialogClass.
    RegisterFormClass<TkasaEditFrm>(QStringLiteral("TkasaEditFrm"));
    RegisterFormClass<TkasaIslemEditFrm>(QStringLiteral("TkasaIslemEditFrm"));
    RegisterFormClass<TkasaListForm>(QStringLiteral("TkasaListForm"));
    RegisterFormClass<TkasaIslemleriList>(QStringLiteral("TkasaIslemleriList"));
    RegisterFormClass<TkasaIslemListFrm>(QStringLiteral("TkasaIslemListFrm"));
    OperationHooks().EditKasaHareket = EditKasaHareket;
    OperationHooks().EditCariGelirGider = EditCariGelirGider;
}

}  // namespace zd
