#include "finance/registerfinance.h"

#include "finance/cash/registercash.h"
#include "finance/portfolio/registerportfolio.h"
#include "finance/vouchers/registervouchers.h"

namespace zd {

void RegisterFinance()
{
    RegisterCash();
    RegisterPortfolio();
    RegisterVouchers();
}

}  // namespace zd
