#include "handheld/output/outputmenu.h"

#include "handheld/output/printcommands.h"

namespace zd {

void RegisterOutputMenuCommands()
{
    RegisterPrintCommands();
}

} // namespace zd
