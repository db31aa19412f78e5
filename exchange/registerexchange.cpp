/*
 * Passes the single start-up call on to the terminal library's register function.
 */
#include "exchange/registerexchange.h"

#include "exchange/terminal/registerterminal.h"

namespace zd {

void RegisterExchange()
{
    RegisterTerminal();
}

}  // namespace zd
