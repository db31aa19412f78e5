#pragma once

#include "exchange/online/onlineconnection.h"

#include <QList>

namespace zd {

struct DataFileTable;

// The office's data that the handheld reads through the server's functions: DEPOSTOK (a
// stock's quantity per depot), ONLINESIPARIS and ONLINESIPARISSATIR (open orders and their
// lines), ONLINESERINO (serial numbers per stock and depot). The office fills them; the
// handheld's own statements never read or write them directly.
const QList<DataFileTable>& OnlineReadTableDefinitions();

// ReadBakiye, ReadEnvanter, ReadDepoEnvanter, ReadFiat, ReadSiparisID, ReadSiparis,
// ReadSiparisSatir and ReadSeriNo. A call about a customer, stock, unit or depot the file does
// not know fails, so its query brings no row.
TOnlineServerFunctions OnlineReadFunctions();

} // namespace zd
