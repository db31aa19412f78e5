#include "finance/registerfinance.h"

#include "finance/portfolio/registerportfolio.h"
#include "finance/vouchers/registervouchers.h"

namespace zd {

void RegisterFinance()
{
    RegisterPortfolio();
    RegisterVouchers();
}

}  // namespace zd
