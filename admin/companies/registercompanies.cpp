/*
 * Ties kFirmalarClass to TfirmalarFrm, so that the window can be created by class name.
 */
#include "admin/companies/registercompanies.h"

#include "admin/companies/firmalar.h"
#include "admin/shell/adminmain.h"
#include "framework/mainwindow/formclasses.h"

namespace zd {

void RegisterCompanyForms()
{
    RegisterFormClass<TfirmalarFrm>(kFirmalarClass);
}

}  // namespace zd
