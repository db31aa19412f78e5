/*
 * Runs four feature registrations in a fixed order; the print step wraps whatever save hook is set
 * when it runs.
 */
#include "handheld/output/outputmenu.h"

#include "handheld/output/onlinereadcommands.h"
#include "handheld/output/onlinesendcommands.h"
#include "handheld/output/printcommands.h"
#include "handheld/output/reportcommands.h"

namespace zd {

void RegisterOutputMenuCommands()
{
    RegisterPrintCommands();
    RegisterReportCommands();
    RegisterOnlineSendCommands();
    RegisterOnlineReadCommands();
}

} // namespace zd
