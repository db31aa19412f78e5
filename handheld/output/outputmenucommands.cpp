/*
 * Defines an empty registration function, so calling it registers nothing.
 */
#include "handheld/output/outputmenucommands.h"

namespace zd {

void RegisterOutputMenuCommands()
{
}

} // namespace zd
