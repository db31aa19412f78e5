#include "handheld/output/outputmenu.h"

#include "handheld/output/onlinesendcommands.h"

namespace zd {

void RegisterOutputMenuCommands()
{
    RegisterOnlineSendCommands();
}

} // namespace zd
