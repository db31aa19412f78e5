#pragma once

namespace zd {

// The exchange libraries' register function: one call per inner library that fills the
// registries. main() calls it once at start.
void RegisterExchange();

}  // namespace zd
