/*
 * Ties the class name TfirmaDevirFrm to its dialog, so CreateFormOfClass can build it.
 */
#include "admin/carryover/registercarryover.h"

#include "admin/carryover/firmadevirfrm.h"
#include "framework/mainwindow/formclasses.h"

namespace zd {

void RegisterCarryOverForms()
{
    RegisterFormClass<TfirmaDevirFrm>(QStringLiteral("TfirmaDevirFrm"));
}

}  // namespace zd
