/*
 * Makes both export dialogs creatable by class name and puts the opener of the stock list export
 * into the operation hooks, where callers reach it without its header.
 */
#include "reports/textexport/registertextexport.h"

#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationhooks.h"
#include "reports/textexport/exportdata.h"
#include "reports/textexport/stokexporttotext.h"

namespace zd {

void RegisterTextExport()
{
    RegisterFormClass<TexportDataFrm>(QStringLiteral("TexportDataFrm"));
    RegisterFormClass<TstokExportToTextFrm>(QStringLiteral("TstokExportToTextFrm"));
    OperationHooks().ShowStokExportToText = ShowStokExportToText;
}

}  // namespace zd
