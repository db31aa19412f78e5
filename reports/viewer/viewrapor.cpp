/*
 * Specialises the report form into a maximised window for one report that the caller owns.
 * ShowReportInViewer sets the report before running the dialog, and FormShow prepares and displays
 * it.
 */
#include "reports/viewer/viewrapor.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "platform/report/report.h"

namespace zd {

TviewRaporFrm::TviewRaporFrm(QWidget* parent) : TraporForm(parent)
{
    setObjectName(QStringLiteral("viewRaporFrm"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    navBar()->hide();
    // Keeps the base form from emptying the data module's shared report on show.
    FReportLoaded = true;
}

void TviewRaporFrm::FormShow()
{
    TraporForm::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
    if (!FReport)
        return;
    // A report that cannot be prepared shows nothing; the engine has logged why.
    ShowInPreview(FReport->Prepare() ? FReport : nullptr);
}

void ShowReportInViewer(TReport& report, const QString& caption)
{
    TviewRaporFrm viewer(MainForm());
    viewer.setWindowTitle(caption);
    // Only the pointer is kept, so the report must outlive the dialog.
    viewer.FReport = &report;
    Presenter().RunDialog(viewer);
}

}  // namespace zd
