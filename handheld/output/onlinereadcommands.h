#pragma once

namespace zd {

// Command 2150 "Bilgileri Oku" and the product line dialog's depot distribution.
void RegisterOnlineReadCommands();

} // namespace zd
