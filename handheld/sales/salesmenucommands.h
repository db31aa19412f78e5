#pragma once

namespace zd {

// The steps of handheld/sales in the main menu's flows: the currency dialog 10043, the
// document entry dialog 10004 with its opening and its save, the collection dialog 10023 and
// the assigned documents 10034; and the main menu's new-document and collection commands
// and its lists of documents and collections.
void RegisterSalesMenuCommands();

} // namespace zd
