/*
 * Assigns the script dialog and the analysis routines to hooks that other modules declare; until
 * it has run, a call through those hooks doesn't reach these functions, and running it again
 * stores the same ones.
 */
#include "reports/analysis/registeranalysis.h"

#include "framework/operations/operationhooks.h"
#include "reports/analysis/analyses.h"
#include "reports/analysis/scriptdlg.h"
#include "reports/scripting/zdfrxlibrary.h"

namespace zd {

void RegisterAnalysis()
{
    ScriptDialogHook() = ShowScriptDialog;
    OperationRoutines& hooks = OperationHooks();
    hooks.ShowFiatAnaliz = ShowStokFiatAnalizi;
    hooks.ShowStokFiatAnaliziList = ShowStokFiatAnaliziList;
    hooks.ShowFirmaBazliKarlilik = ShowFirmaBazliKarlilik;
    hooks.ShowCariStokIliskisi = ShowCariStokIliskisi;
    hooks.ShowDepoEnvanter = ShowDepoEnvanter;
    hooks.ShowStokDegerRaporu = ShowStokDegerRaporu;
}

}  // namespace zd
