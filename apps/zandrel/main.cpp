/*
 * Starts the BRUMELKA program. Once the application object exists and has its title, the period
 * functions, reports, operations, lists, master data, documents, exchange, finance and settings
 * forms are registered. RunProgram comes last, so it starts with all of them in place.
 */
#include "documents/registerdocuments.h"
#include "exchange/registerexchange.h"
#include "finance/registerfinance.h"
#include "framework/mainwindow/zdapplication.h"
#include "framework/lists/registerlists.h"
#include "framework/operations/registeroperations.h"
#include "framework/settingsforms/settingsforms.h"
#include "framework/zdmain/programstart.h"
#include "masterdata/registermasterdata.h"
#include "platform/text/localzone.h"
#include "reports/viewer/registerreports.h"
#include "schema/functions/sqlitefunctions.h"

int main(int argc, char** argv)
{
    zd::CacheLocalZone();
    zd::TZdApplication application(argc, argv);
    application.SetTitle(QStringLiteral("BRUMELKA"));
    zd::RegisterPeriodFunctions();
    zd::RegisterReports();
    zd::RegisterOperations();
    zd::RegisterLists();
    zd::RegisterMasterData();
    zd::RegisterDocumentForms();
    zd::RegisterExchange();
    zd::RegisterFinance();
    zd::RegisterSettingsForms();
    return zd::RunProgram(application);
}
