/*
 * Forwards one call to the registration routines of the five finance areas, so that callers need
 * just this one function.
 */
#include "finance/registerfinance.h"

#include "finance/bank/registerbank.h"
#include "finance/cash/registercash.h"
#include "finance/lists/registerlists.h"
#include "finance/portfolio/registerportfolio.h"
#include "finance/vouchers/registervouchers.h"

namespace zd {

void RegisterFinance()
{
    RegisterBank();
    RegisterCash();
    RegisterLists();
    RegisterPortfolio();
    RegisterVouchers();
}

}  // namespace zd
