/*
 * Ties both dialog classes to their class-name constants, which lets the main window create them
 * by name.
 */
#include "admin/remote/registerremote.h"

#include "admin/remote/onlinesiparis.h"
#include "admin/shell/adminmain.h"
#include "framework/mainwindow/formclasses.h"

namespace zd {

void RegisterRemoteForms()
{
    RegisterFormClass<TremoteConnFrm>(kRemoteConnClass);
    RegisterFormClass<TonlineSiparisFrm>(kOnlineSiparisClass);
}

}  // namespace zd
