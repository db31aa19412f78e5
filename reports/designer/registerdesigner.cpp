/*
 * Runs the designer as a modal dialog on the caller's own report, and hooks that same call up with
 * the active window as owner.
 */
#include "reports/designer/registerdesigner.h"

#include "framework/forms/formhooks.h"
#include "framework/messages/presenter.h"
#include "reports/designer/reportdesigner.h"

#include <QApplication>

namespace zd {

void DesignReport(TReport& report, QWidget* owner)
{
    TReportDesigner designer(report, owner);
    Presenter().RunDialog(designer);
}

void RegisterReportDesigner()
{
    FormHooks().designReport = [](TReport& report) { DesignReport(report, QApplication::activeWindow()); };
}

} // namespace zd
