#include "finance/registerfinance.h"

#include "finance/bank/registerbank.h"

namespace zd {

void RegisterFinance()
{
    RegisterBank();
}

}  // namespace zd
