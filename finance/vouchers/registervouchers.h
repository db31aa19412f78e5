#pragma once

namespace zd {

// The voucher windows join here as they are built; the voucher base is never opened by name.
void RegisterVouchers();

}  // namespace zd
