/*
 * Connects the report system to the main window at program start. It runs the register functions
 * of the report modules and then fills three main window hooks: showing a report, attaching the
 * shared report to a viewer and detaching it.
 */
#include "reports/viewer/registerreports.h"

#include "framework/mainwindow/mainwindowhooks.h"
#include "reports/analysis/registeranalysis.h"
#include "reports/datacube/registerdatacube.h"
#include "reports/builtin/registerbuiltin.h"
#include "reports/designer/registerdesigner.h"
#include "reports/prndesign/registerprndesign.h"
#include "reports/textexport/registertextexport.h"
#include "reports/scripting/registerscripting.h"
#include "reports/querybuilder/registerquerybuilder.h"
#include "reports/reportsystem/registerreportsystem.h"
#include "reports/viewer/rapor.h"
#include "reports/viewer/viewrapor.h"

namespace zd {

void RegisterReports()
{
    RegisterReportDesigner();
    RegisterTextExport();
    RegisterPrnDesign();
    RegisterScripting();
    RegisterQueryBuilder();
    RegisterAnalysis();
    RegisterReportSystem();
    RegisterDataCube();
    RegisterBuiltinReports();
    // Assigned after the calls above, so these three values stand even if one of those functions
    // had set the same hook.
    MainHooks().showReportViewer = ShowReportInViewer;
    // The main window keeps the data module's shared report in the viewer in front.
    MainHooks().attachSharedReport = [](QWidget& window) {
        // The main window passes in any window; one that is not a report viewer gives null here
        // and is answered with false.
        auto* viewer = qobject_cast<TraporForm*>(&window);
        if (!viewer)
            return false;
        viewer->AttachSharedReport();
        return true;
    };
    MainHooks().detachSharedReport = [] { TraporForm::DetachSharedReport(); };
}

}  // namespace zd
