/*
 * Pairs are stored by plain append and searched from the back, so adding needs no lookup; a
 * negative mask, where -1 would test as every bit, reads as 0.
 */
#include "framework/core/userrights.h"

#include <algorithm>

namespace zd {

void TUserRightList::AddRight(int modul, int right)
{
    FItems.append({modul, right});
}

int TUserRightList::ModulRight(int modul) const
{
    if (modul == -1)
        return RightAll;
    const auto found = std::find_if(FItems.crbegin(), FItems.crend(),
                                    [modul](const TUserRight& item) { return item.modul == modul; });
    if (found == FItems.crend())
        return RightAll;
    return found->right <= 0 ? 0 : found->right;
}

void TUserRightList::Reset()
{
    FItems.clear();
}

}  // namespace zd
