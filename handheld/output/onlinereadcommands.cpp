/*
 * Connects the online read dialogs to the menu and to the product detail hook; both handlers build
 * their dialog when called, and it lives until RunHandheldDialog returns.
 */
#include "handheld/output/onlinereadcommands.h"

#include "handheld/core/menucommands.h"
#include "handheld/core/menuresources.h"
#include "handheld/core/messagesink.h"
#include "handheld/output/onlinebilgioku.h"
#include "handheld/output/urundepodagilim.h"
#include "handheld/sales/urundetayhooks.h"

namespace zd {

void RegisterOnlineReadCommands()
{
    MenuCommands().insert(kCmdBilgileriOku, [](QWidget* parent) {
        COnlineBilgiOku dialog(parent);
        RunHandheldDialog(dialog);
    });
    UrunDetayHooks().runDepoDagitimi = [](QWidget* parent, const QString& stokKodu, int) {
        // The integer argument is ignored, and an empty stock code opens nothing.
        if (stokKodu.isEmpty())
            return;
        CUrunDepoDagilim dialog(stokKodu, parent);
        RunHandheldDialog(dialog);
    };
}

} // namespace zd
