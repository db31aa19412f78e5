/*
 * Starts the VIRAZIV administration program. The application object is built and titled first,
 * then the period functions, the forms, the set-up wizard and the stock picker are registered.
 * RunAdminProgram comes last, so they are in place when it starts, and its result is the exit
 * code.
 */
#include "admin/carryover/registercarryover.h"
#include "admin/companies/registercompanies.h"
#include "admin/counts/registercounts.h"
#include "admin/openings/registeropenings.h"
#include "admin/perioddb/registerperioddb.h"
#include "admin/remote/registerremote.h"
#include "admin/shell/adminprogram.h"
#include "admin/users/registerusers.h"
#include "admin/wizard/registerwizard.h"
#include "framework/mainwindow/zdapplication.h"
#include "masterdata/stock/registerstock.h"
#include "platform/text/localzone.h"
#include "schema/functions/sqlitefunctions.h"

int main(int argc, char** argv)
{
    zd::CacheLocalZone();
    zd::TZdApplication application(argc, argv);
    application.SetTitle(QStringLiteral("VIRAZIV"));
    zd::RegisterPeriodFunctions();
    zd::RegisterCompanyForms();
    zd::RegisterPeriodDatabaseForms();
    zd::RegisterOpeningForms();
    zd::RegisterCountForms();
    zd::RegisterCarryOverForms();
    zd::RegisterRemoteForms();
    zd::RegisterUserForms();
    zd::RegisterSetupWizard();
    zd::RegisterStockPicker();
    return zd::RunAdminProgram(application);
}
