#include "finance/registerfinance.h"

#include "finance/cash/registercash.h"

namespace zd {

void RegisterFinance()
{
    RegisterCash();
}

}  // namespace zd
