#pragma once

#include "reports/mail/mailsender.h"

#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QProgressBar;
class QToolBar;

namespace zd {

class TBaseDataModule;
class TReport;
class TReportPreview;

// The report viewer: the pages of a prepared report with paging, zoom, print, search,
// export and mail. It owns no report: its preview shows the data module's shared report
// while the shared report is attached to it.
class TraporForm : public QDialog {
    Q_OBJECT
public:
    explicit TraporForm(QWidget* parent = nullptr);
    ~TraporForm() override;

    // True when a descendant brings a prepared report; otherwise showing empties the
    // shared report and the preview.
    bool FReportLoaded = false;

    // The data module whose report and exports the window uses; none without a main window.
    virtual TBaseDataModule* GetDataMod();
    TReport* SharedReport();
    // The report the preview shows: paging, zoom, find, export and mail act on it.
    TReport* ShownReport() const { return FShownReport; }

    // Puts the shared report into this window's preview and takes it from any other
    // viewer's; the main window calls it for the viewer that becomes active.
    void AttachSharedReport();
    // Takes the shared report out of whichever viewer shows it.
    static void DetachSharedReport();
    static TraporForm* SharedReportViewer();

    // The shown report's prepared pages into the preview (after a new Prepare).
    void ShowPreparedReport();

    // Tag 0-7: the zoom table; any other tag changes nothing. Every call asks the
    // preview to redraw.
    void zoomexecute(int tag);
    // Tag 0-17 but 11: export in that format to a file chosen by the user; 11 mails the
    // report as PDF; any other tag does nothing.
    void reportExport(int tag);
    void MailReportAsPDF();
    // Moves to the first page from the current one (the next one when the same text is
    // searched again) that holds the text, Turkish case ignored; false when none does.
    bool FindText(const QString& text);

    TReportPreview* preview() const { return FPreview; }
    QWidget* navBar() const { return FNavBar; }
    QToolBar* bar() const { return FBar; }
    QMenu* saveMenu() const { return FSaveMenu; }
    QMenu* zoomMenu() const { return FZoomMenu; }
    // Actions by name: cmdPrint, cmdZoom25, cdmSaveAsHTML ...
    QAction* Action(const QString& name) const { return FActions.value(name); }
    bool MailOnItsWay() const { return FMailSender->Busy(); }

    // The event the preview gets after every zoom command.
    static QEvent::Type RedrawEventType();

protected:
    void showEvent(QShowEvent* event) override;
    virtual void FormShow();
    // Shows the report (or nothing) in the preview.
    void ShowInPreview(TReport* report);

private:
    QAction* AddAction(const QString& name, const QString& caption, const QString& icon);
    void BuildExportActions();
    void BuildZoomActions();
    void BuildBar();
    void PrinterSetup();
    void Print();
    void Find();
    void Design();
    void MailFinished(const MailResult& result);

    TReportPreview* FPreview;
    QWidget* FNavBar;
    QToolBar* FBar;
    QMenu* FSaveMenu;
    QMenu* FZoomMenu;
    QWidget* FMailStatus;
    QHash<QString, QAction*> FActions;
    TReport* FShownReport = nullptr;
    std::unique_ptr<QPrinter> FPrinter;
    TMailSender* FMailSender;
    QString FMailAddr;
    QString FLastSearch;
};

}  // namespace zd
