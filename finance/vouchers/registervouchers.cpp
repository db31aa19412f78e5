#include "finance/vouchers/registervouchers.h"

namespace zd {

void RegisterVouchers() {}

}  // namespace zd
