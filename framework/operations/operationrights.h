#pragma once

namespace zd {

// The module whose rights an operation needs: IslemModulNo, or for the operations it
// leaves without one, the module of their document type; -1 none.
int IslemRightModul(int islemNo);

// The active user's right on the module has the bit (a module -1 has every right).
bool HasModulRight(int modul, int bit);

}  // namespace zd
