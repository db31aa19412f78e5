#include "handheld/output/printcommands.h"

#include "handheld/core/messagesink.h"
#include "handheld/output/yazdirmaayarlaridialog.h"
#include "handheld/sales/faturadialog.h"

namespace zd {

void RegisterPrintCommands()
{
    // Whatever else runs after a save (the automatic send) runs first; the print comes last.
    FaturaDialogHooks().kaydedildi = [before = FaturaDialogHooks().kaydedildi](CFaturaDialog& belge) {
        if (before)
            before(belge);
        CYazdirmaAyarlariDialog dialog(&belge);
        dialog.SetFaturaID(belge.FaturaId());
        dialog.SetAraIslem(belge.AraIslem());
        dialog.SetAdres(belge.Root().Adres);
        RunHandheldDialog(dialog);
    };
}

} // namespace zd
