/*
 * Registers the protocol list and editor under their class names, which the list uses to request
 * its editor.
 */
#include "masterdata/prices/registerprices.h"

#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/prices/protokoledit.h"
#include "masterdata/prices/protokollist.h"

namespace zd {

void RegisterPrices()
{
    RegisterFormClass<TprotokolListForm>(QStringLiteral("TprotokolListForm"));
    RegisterFormClass<TprotokolEditDlg>(QStringLiteral("TprotokolEditDlg"));
    // Kind 1 opens purchases; any other number opens sales.
    OperationHooks().ShowProtokolList = [](int kind) { ShowProtokolList(kind == 1 ? ptAlis : ptSatis); };
}

}  // namespace zd
