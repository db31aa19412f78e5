#pragma once

#include "handheld/sales/faturakaydi.h"

namespace zd {

class CFaturaDialog;

// What the entry dialog holds, for the save.
CFaturaKaydi FaturaKaydiOf(const CFaturaDialog& dialog);

// The dialog's "Tamam": saves the document and keeps its ID. A failing save is rolled back;
// the user is told that nothing was written and false keeps the dialog open with its lines.
bool KaydetFatura(CFaturaDialog& dialog);

} // namespace zd
