/*
 * Ties class names to form types; "TkullanciEditFrm" must match the name the list gives to
 * SetEditDialogClass.
 */
#include "admin/users/registerusers.h"

#include "admin/shell/adminmain.h"
#include "admin/users/kullanciedit.h"
#include "admin/users/kullanicilist.h"
#include "framework/mainwindow/formclasses.h"

namespace zd {

void RegisterUserForms()
{
    RegisterFormClass<TkullaniciListFrm>(kKullaniciListClass);
    RegisterFormClass<TkullanciEditFrm>(QStringLiteral("TkullanciEditFrm"));
}

}  // namespace zd
