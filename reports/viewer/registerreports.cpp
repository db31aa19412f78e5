#include "reports/viewer/registerreports.h"

#include "framework/mainwindow/mainwindowhooks.h"
#include "reports/viewer/viewrapor.h"

namespace zd {

void RegisterReports()
{
    MainHooks().showReportViewer = ShowReportInViewer;
}

}  // namespace zd
