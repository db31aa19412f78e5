/*
 * Makes the user field and user table windows reachable from code that doesn't include them, by
 * class name through the form registry and by function through the hooks. It has to run before
 * such a window is asked for.
 */
#include "masterdata/userdata/registeruserdata.h"

#include "framework/forms/formhooks.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/userdata/kullanicialanlar.h"
#include "masterdata/userdata/kullanicitablo.h"
#include "masterdata/userdata/userfieldsform.h"
#include "masterdata/userdata/usertablelist.h"

namespace zd {

void RegisterUserData()
{
    RegisterFormClass<TkullaniciAlanlarFrm>(QStringLiteral("TkullaniciAlanlarFrm"));
    RegisterFormClass<TkullaniciTablofrm>(QStringLiteral("TkullaniciTablofrm"));
    RegisterFormClass<TuserFieldsForm>(QStringLiteral("TuserFieldsForm"));
    RegisterFormClass<TuserTableListFrm>(QStringLiteral("TuserTableListFrm"));
    FormHooks().showUserFieldDefs = ShowKullaniciAlanlari;
    FormHooks().showUserTableDefs = ShowKullaniciTablolari;
    // This hook also passes a string, which the list has no use for.
    FormHooks().showUserTableList = [](int modul, const QString&) { ShowUserTableList(modul); };
    OperationHooks().ShowUserFields = ShowUserFields;
    OperationHooks().ShowUserTableList = ShowUserTableList;
}

}  // namespace zd
