#include "finance/registerfinance.h"

#include "finance/bank/registerbank.h"
#include "finance/cash/registercash.h"
#include "finance/portfolio/registerportfolio.h"
#include "finance/vouchers/registervouchers.h"

namespace zd {

void RegisterFinance()
{
    RegisterBank();
    RegisterCash();
    RegisterPortfolio();
    RegisterVouchers();
}

}  // namespace zd
