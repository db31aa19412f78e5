#pragma once

namespace zd {

// The cheque, bond or card document of a portfolio row in its view, read-only: received
// ones for kinds 1 to 3, own ones for 4 to 6; nothing for another kind or a view not built.
void ShowEvrakDetay(int islem, int evrakId);

}  // namespace zd
