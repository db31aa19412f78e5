/*
 * Registers both count windows under their class names, so that CreateFormOfClass can create them
 * from a string.
 */
#include "admin/counts/registercounts.h"

#include "admin/counts/halisayimfisi.h"
#include "admin/counts/sayimfisi.h"
#include "framework/mainwindow/formclasses.h"

namespace zd {

void RegisterCountForms()
{
    RegisterFormClass<TsayimFisiDlg>(QStringLiteral("TsayimFisiDlg"));
    RegisterFormClass<ThaliSayimFisiFrm>(QStringLiteral("ThaliSayimFisiFrm"));
}

}  // namespace zd
