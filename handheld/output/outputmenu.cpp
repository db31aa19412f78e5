#include "handheld/output/outputmenu.h"

#include "handheld/output/onlinereadcommands.h"
#include "handheld/output/reportcommands.h"

namespace zd {

void RegisterOutputMenuCommands()
{
    RegisterReportCommands();
    RegisterOnlineReadCommands();
}

} // namespace zd
