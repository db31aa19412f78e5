#include "handheld/output/outputmenu.h"

#include "handheld/output/reportcommands.h"

namespace zd {

void RegisterOutputMenuCommands()
{
    RegisterReportCommands();
}

} // namespace zd
