/*
 * Ties the period database dialog to the key kFirmaDBClass in the form class registry.
 */
#include "admin/perioddb/registerperioddb.h"

#include "admin/companies/firmadbopener.h"
#include "admin/perioddb/firmadb.h"
#include "framework/mainwindow/formclasses.h"

namespace zd {

void RegisterPeriodDatabaseForms()
{
    RegisterFormClass<TfirmaDBFrm>(kFirmaDBClass);
}

}  // namespace zd
