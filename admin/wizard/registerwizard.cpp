/*
 * Enters TvtmainForm in the form classes under the key kVtMainClass.
 */
#include "admin/wizard/registerwizard.h"

#include "admin/shell/adminmain.h"
#include "admin/wizard/vtmain.h"
#include "framework/mainwindow/formclasses.h"

namespace zd {

void RegisterSetupWizard()
{
    RegisterFormClass<TvtmainForm>(kVtMainClass);
}

}  // namespace zd
