/*
 * Picks one of three registered document views by kind and passes it the record id.
 */
#include "framework/operations/evrakdetay.h"

#include "framework/operations/operationhooks.h"

namespace zd {

void ShowEvrakDetay(int islem, int evrakId)
{
    const OperationRoutines& hooks = OperationHooks();
    const std::function<void(int, bool)>* const views[] = {&hooks.ShowCekBilgi, &hooks.ShowSenetBilgi,
                                                           &hooks.ShowVISABilgi};
    if (islem < 1 || islem > 6)
        return;
    // Kind 5 gives (5 - 1) % 3 = 1, ShowSenetBilgi, with true.
    if (const auto& view = *views[(islem - 1) % 3])
        view(evrakId, islem > 3);
}

}  // namespace zd
