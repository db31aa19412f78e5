#pragma once

namespace zd {

// Names the system's zone file in TZ when TZ is unset. The zone stays the same (the
// C library's default is that file), but the library then keeps the zone it read
// instead of checking the file again at every local time conversion, which a report
// over tens of thousands of dated rows pays for. Called first in main, before any thread
// reads the environment.
void CacheLocalZone();

} // namespace zd
