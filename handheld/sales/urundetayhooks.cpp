/*
 * Keeps one shared set of hooks, empty until a part fills it.
 */
#include "handheld/sales/urundetayhooks.h"

namespace zd {

CUrunDetayHooks& UrunDetayHooks()
{
    static CUrunDetayHooks hooks;
    return hooks;
}

} // namespace zd
