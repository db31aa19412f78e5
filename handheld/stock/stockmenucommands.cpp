/*
 * Binds the stock command numbers to functions that open the matching dialogs.
 * RegisterStockMenuCommands has to run before these commands can be found in MenuCommands().
 */
#include "handheld/stock/stockmenucommands.h"

#include "handheld/core/menucommands.h"
#include "handheld/core/messagesink.h"
#include "handheld/stock/aracenvanteridialog.h"
#include "handheld/stock/stokfisdialoglari.h"
#include "handheld/stock/yuklemeirsaliyeleridialog.h"
#include "handheld/stock/yuklemeirsaliyesidialog.h"
#include "handheld/stock/yuklemeraporudialog.h"
#include "handheld/stock/yukteslimdialog.h"

namespace zd {

namespace {

// Each instantiation yields a captureless function. The dialog is built on the stack when the
// command runs, so every run starts with fresh state, and its result is not passed on.
template <class Dialog>
CMenuCommand RunDialog()
{
    return [](QWidget* parent) {
        Dialog dialog(parent);
        RunHandheldDialog(dialog);
    };
}

} // namespace

void RegisterStockMenuCommands()
{
    MenuCommands().insert(kCmdSayim, RunDialog<CSayimDialog>());
    MenuCommands().insert(kCmdDepoHareketFisi, RunDialog<CDepoHareketDialog>());
    MenuCommands().insert(kCmdTalepFormu, RunDialog<CTalepDialog>());
    MenuCommands().insert(kCmdYuklemeRaporu, RunDialog<CYuklemeRaporu>());
    MenuCommands().insert(kCmdAracEnvanteri, RunDialog<CAracEnvanteriDialog>());
    MenuCommands().insert(kCmdYuklemeIrsaliyesi, RunDialog<CYuklemeIrsaliyesi>());
    MenuCommands().insert(kCmdYukTeslimFisi, RunDialog<CYukTeslimDialog>());
    MenuCommands().insert(kCmdYuklemeIrsaliyeleri, RunDialog<CYuklemeIrsaliyeleri>());
}

} // namespace zd
