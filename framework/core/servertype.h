#pragma once

namespace zd {

// Ordinals matter: the options file stores the ordinal less one.
enum sserverType { ssNone, ssMSSQL, ssMYSQL, ssSQLite, ssFirebird, ssPostgre };

}  // namespace zd
