/*
 * Makes the personnel windows available to the rest of the program in two ways: by class name for
 * code that creates forms from a string, and through operation hooks that run a dialog modally.
 * RegisterPersonnel has to run before either is used.
 */
#include "masterdata/personnel/registerpersonnel.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/messages/presenter.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/personnel/bordroforms.h"
#include "masterdata/personnel/maasbordo.h"
#include "masterdata/personnel/personeledit.h"
#include "masterdata/personnel/personellist.h"
#include "masterdata/personnel/personelozet.h"

#include <functional>

namespace zd {

namespace {

// The window owned by the main window, shown modally and freed.
template <class Window>
void RunModal(const std::function<void(Window&)>& prepare = {})
{
    // The window lives on the stack, so it is destroyed when the dialog ends, and its settings
    // must be applied by prepare before it runs.
    Window window(MainForm());
    if (prepare)
        prepare(window);
    Presenter().RunDialog(window);
}

}  // namespace

void RegisterPersonnel()
{
    // The lists pass this same string to SetEditDialogClass, so the two spellings must stay equal.
    RegisterFormClass<TpersonelEditFrm>(QStringLiteral("TpersonelEditFrm"));
    RegisterFormClass<TpersonelListFrm>(QStringLiteral("TpersonelListFrm"));
    RegisterFormClass<TpersonelOzetFrm>(QStringLiteral("TpersonelOzetFrm"));
    RegisterFormClass<TperCalismaaatleriFrm>(QStringLiteral("TperCalismaaatleriFrm"));
    RegisterFormClass<TmaasBordrosuFrm>(QStringLiteral("TmaasBordrosuFrm"));
    RegisterFormClass<TmaasOdemeFrm>(QStringLiteral("TmaasOdemeFrm"));
    RegisterFormClass<TpersonelAvansFrm>(QStringLiteral("TpersonelAvansFrm"));
    RegisterFormClass<TpersonelIzinRaporFrm>(QStringLiteral("TpersonelIzinRaporFrm"));
    OperationRoutines& hooks = OperationHooks();
    // A kind other than pitRapor is treated as pitYillikIzin, so the window receives one of these
    // two values whatever number is passed.
    hooks.ShowPersonelIzinRapor = [](int kind) {
        RunModal<TpersonelIzinRaporFrm>(
            [kind](TpersonelIzinRaporFrm& w) { w.SetIslemTip(kind == pitRapor ? pitRapor : pitYillikIzin); });
    };
    hooks.ShowPersonelAvans = [] { RunModal<TpersonelAvansFrm>(); };
    hooks.ShowMaasOdeme = [] { RunModal<TmaasOdemeFrm>(); };
    hooks.ShowPersonelMaasBordo = [] { RunModal<TpersonelMaasBordoFrm>(); };
}

}  // namespace zd
