#include "handheld/output/onlinesendcommands.h"

#include "handheld/core/menucommands.h"
#include "handheld/core/menuresources.h"
#include "handheld/core/messagesink.h"
#include "handheld/output/autosenddialog.h"
#include "handheld/output/onlinebilgigonder.h"
#include "handheld/sales/faturadialog.h"
#include "handheld/sales/tahsilatkaydi.h"

namespace zd {

void RegisterOnlineSendCommands()
{
    MenuCommands().insert(kCmdBilgileriGonder, [](QWidget* parent) {
        COnlineBilgiGonder dialog(parent);
        RunHandheldDialog(dialog);
    });
    TahsilatHooks().otomatikGonder = StartAutoSend;
    // The hook after a document's commit also prints it: the send goes first, then what was there.
    FaturaDialogHooks().kaydedildi = [sonra = FaturaDialogHooks().kaydedildi](CFaturaDialog& dialog) {
        StartAutoSend();
        if (sonra)
            sonra(dialog);
    };
}

} // namespace zd
