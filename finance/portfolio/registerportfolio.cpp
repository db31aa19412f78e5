/*
 * Fills three slots of the shared OperationHooks() with the viewer functions, so callers can open
 * these dialogs without including their headers.
 */
#include "finance/portfolio/registerportfolio.h"

#include "finance/portfolio/cekbilgi.h"
#include "finance/portfolio/senetbilgi.h"
#include "finance/portfolio/visabilgi.h"
#include "framework/operations/operationhooks.h"

namespace zd {

void RegisterPortfolio()
{
    OperationRoutines& hooks = OperationHooks();
    hooks.ShowCekBilgi = ShowCekBilgi;
    hooks.ShowSenetBilgi = ShowSenetBilgi;
    hooks.ShowVISABilgi = ShowVISABilgi;
}

}  // namespace zd
