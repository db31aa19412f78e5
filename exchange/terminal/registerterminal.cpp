/*
 * Makes the windows of the route exchange known to the rest of the program: each form class is
 * registered under its name, and three of them also get a hook that opens them.
 */
#include "exchange/terminal/registerterminal.h"

#include "exchange/terminal/plasiyeredit.h"
#include "exchange/terminal/plasiyerlist.h"
#include "exchange/terminal/rootedit.h"
#include "exchange/terminal/roottanimlari.h"
#include "exchange/terminal/terminalegonder.h"
#include "exchange/terminal/terminaldenoku.h"
#include "exchange/terminal/verisabitleri.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationhooks.h"

namespace zd {

void RegisterTerminal()
{
    // The string must equal the one TplasiyerlerFrm passes to SetEditDialogClass, since the list
    // names its card only by that text.
    RegisterFormClass<TplasiyerEditFrm>(QStringLiteral("TplasiyerEditFrm"));
    RegisterFormClass<TplasiyerlerFrm>(QStringLiteral("TplasiyerlerFrm"));
    RegisterFormClass<TrootEditFrm>(QStringLiteral("TrootEditFrm"));
    RegisterFormClass<TrootTanimlariFrm>(QStringLiteral("TrootTanimlariFrm"));
    RegisterFormClass<TveriSabitleriFrm>(QStringLiteral("TveriSabitleriFrm"));
    // The hook lets other modules open the window without including its header.
    OperationHooks().ShowVeriSabitleri = &ShowVeriSabitleri;
    RegisterFormClass<TterminalegonderFrm>(QStringLiteral("TterminalegonderFrm"));
    OperationHooks().ShowTerminaleGonder = &ShowTerminaleGonder;
    RegisterFormClass<TterminaldenOkuFrm>(QStringLiteral("TterminaldenOkuFrm"));
    OperationHooks().ShowTerminaldenOku = &ShowTerminaldenOku;
}

}  // namespace zd
