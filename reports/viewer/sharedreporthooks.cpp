/*
 * Fills just the attach and detach hooks of the main window, replacing whatever they held before.
 */
#include "reports/viewer/sharedreporthooks.h"

#include "framework/mainwindow/mainwindowhooks.h"
#include "reports/viewer/rapor.h"

namespace zd {

void InstallSharedReportHooks()
{
    // False tells the caller that the window is no report viewer.
    MainHooks().attachSharedReport = [](QWidget& window) {
        auto* viewer = qobject_cast<TraporForm*>(&window);
        if (!viewer)
            return false;
        viewer->AttachSharedReport();
        return true;
    };
    MainHooks().detachSharedReport = [] { TraporForm::DetachSharedReport(); };
}

}  // namespace zd
