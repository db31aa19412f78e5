/*
 * Makes the three device windows available by class name and installs the command that runs the
 * hand-over dialog modally.
 */
#include "masterdata/pos/registerpos.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/messages/presenter.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/pos/posedit.h"
#include "masterdata/pos/poslist.h"
#include "masterdata/pos/posteslim.h"

namespace zd {

void RegisterPos()
{
    RegisterFormClass<TposCihazListFrm>(QStringLiteral("TposCihazListFrm"));
    // The device list asks for its editor by this string, so the two have to stay equal.
    RegisterFormClass<TPOSCihazEditFrm>(QStringLiteral("TPOSCihazEditFrm"));
    RegisterFormClass<TposTeslimEtFrm>(QStringLiteral("TposTeslimEtFrm"));
    OperationHooks().ShowPosTeslimEt = [] {
        // The dialog is built anew for each call and lives until RunDialog returns.
        TposTeslimEtFrm dialog(MainForm());
        Presenter().RunDialog(dialog);
    };
}

}  // namespace zd
