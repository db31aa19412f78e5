#include "handheld/sales/salesmenucommands.h"

namespace zd {

// The document and collection entries register their commands here as they arrive.
void RegisterSalesMenuCommands() {}

} // namespace zd
