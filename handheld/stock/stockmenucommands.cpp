#include "handheld/stock/stockmenucommands.h"

#include "handheld/core/menucommands.h"
#include "handheld/core/messagesink.h"
#include "handheld/stock/stokfisdialoglari.h"

namespace zd {

namespace {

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
}

} // namespace zd
