/*
 * Builds the report viewer window and carries out its commands. The constructor creates one named
 * action per command, then arranges the actions in the save menu, the zoom menu and the vertical
 * bar, so registration has to come before any lookup by name. Two static tables drive export and
 * zoom: an action carries a tag, and the handler searches the table for that tag. The window works
 * on a borrowed report pointer, which a file-wide pointer to the currently attached viewer helps
 * move from one window to the next. Mailing exports to a temporary PDF, passes it to the mail
 * sender and comes back through that sender's finished signal.
 */
#include "reports/viewer/rapor.h"

#include "framework/core/tools.h"
#include "framework/data/basedatamod.h"
#include "framework/mailsettings/maildata.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/filedialogs.h"
#include "framework/messages/messages.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"
#include "platform/text/paths.h"
#include "platform/text/turkish.h"
#include "reports/designer/registerdesigner.h"
#include "reports/exports/reportexport.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace zd {

namespace {

// One row per export command. The row is found by its tag, not by its position, so rows may be
// reordered but tags have to stay unique.
struct ExportAction {
    int tag;
    const char* name;
    const char* caption;
    // An empty value is what sends reportExport down the mail path; it also picks the mail icon in
    // BuildExportActions.
    std::optional<ExportFormat> format;  // none: mail
};

// The names are the keys under which the actions are stored, so the menu lists in
// BuildExportActions have to spell them exactly as here, including "cdmSaveAsHTML". Captions hold
// Turkish letters and are read as UTF-8, names as Latin-1.
const ExportAction kExportActions[] = {
    {0, "cdmSaveAsHTML", "HTML (WEB Sayfası) olarak Sakla", ExportFormat::Html},
    {1, "cmdSaveAsXML", "XML olarak Sakla", ExportFormat::XmlSpreadsheet},
    {2, "cmdSaveAsXLS", "XLS (Excel)  olarak Sakla", ExportFormat::Xls},
    {3, "cmdSaveAsJPG", "Resim (JPG) olarak Sakla", ExportFormat::Jpeg},
    {4, "cmdSaveAsText", "Text Dosyası olarak Sakla", ExportFormat::Text},
    {5, "cmdSaveAsRTF", "RTF (Word) olarak Sakla", ExportFormat::Rtf},
    {6, "cmdSaveAsPDF", "PDF olarak Sakla", ExportFormat::Pdf},
    {7, "cmdSaveAsCSV", "Virglle ayrılmış dosya (CSV) Olarak Sakla", ExportFormat::Csv},
    {8, "cmdSaveAsODS", "Calc (ODS) Olarak Sakla", ExportFormat::Ods},
    {9, "cmdSaveAsODT", "Text (ODT) Olarak Sakla", ExportFormat::Odt},
    {10, "cmdSaveAsDBF", "DBF Dosyası olarak sakla", ExportFormat::Dbf},
    {11, "cmdSendMail", "Mail Gönder", std::nullopt},
    {12, "cmdPPTXExport", "Power Point Dosyası Olarak Sakla", ExportFormat::Pptx},
    {13, "cmdDOCXExport", "DOCX (Microsoft Word) Dosyası Olarak Sakla", ExportFormat::Docx},
    {14, "cmdXLSXExport", "XLSX (Excel)  olarak Sakla", ExportFormat::Xlsx},
    {15, "cmdBIFFExport", "BIFF (Excel)  olarak Sakla", ExportFormat::Biff},
    {16, "cmdHTML4Export", "HTML4 (WEB Sayfası) olarak Sakla", ExportFormat::Html4},
    {17, "cmdHTML5Export", "HTML5 (WEB Sayfası) olarak Sakla", ExportFormat::Html5},
};

// One row per zoom command. The factor counts only when the mode is FixedZoom; 1.5 there means 150
// percent.
struct ZoomAction {
    int tag;
    const char* name;
    const char* caption;
    const char* hint;
    double zoom;
    TReportPreview::ZoomMode mode;
};

// The last two rows choose a fitting mode, so zoomexecute does not read their factor of 0. A null
// hint leaves the caption as the tooltip.
const ZoomAction kZoomActions[] = {
    {0, "cmdZoom25", "%25 Küçült", nullptr, 0.25, TReportPreview::FixedZoom},
    {1, "cmdZoom50", "%50 Küçült", nullptr, 0.5, TReportPreview::FixedZoom},
    {2, "cmdZoom75", "%75 Küçült", nullptr, 0.75, TReportPreview::FixedZoom},
    {3, "cmdZoom100", "Tam Boy", nullptr, 1.0, TReportPreview::FixedZoom},
    {4, "cmdZoom150", "%150 Büyült", nullptr, 1.5, TReportPreview::FixedZoom},
    {5, "cmdZoom200", "%200 Büyült", nullptr, 2.0, TReportPreview::FixedZoom},
    {6, "cmdZoomScreenSize", "Ekrana Sığdır", nullptr, 0, TReportPreview::PageWidth},
    {7, "cmdZoomPageWidth", "Sayfa Boyu", "Sayfa GEnişliğine Sığdır", 0, TReportPreview::WholePage},
};

// The one viewer the shared report is attached to, or null. It is held in a function so that it is
// created on first use, and as a QPointer so that it cannot outlast a destroyed window.
QPointer<TraporForm>& AttachedViewer()
{
    static QPointer<TraporForm> viewer;
    return viewer;
}

// Repaints the preview when the redraw event of a zoom command arrives.
class RedrawFilter : public QObject {
public:
    using QObject::QObject;
    // Returns true for the redraw event alone, which ends its delivery there; other events go on
    // to the preview untouched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == TraporForm::RedrawEventType()) {
            // The cast holds because the constructor installs the filter on the preview, a widget,
            // and on nothing else.
            auto* widget = static_cast<QWidget*>(watched);
            widget->update();
            // update() on the parent does not reliably reach child widgets that paint themselves,
            // so descendants at every depth are asked too.
            for (QWidget* child : widget->findChildren<QWidget*>())
                child->update();
            return true;
        }
        return false;
    }
};

}  // namespace

QEvent::Type TraporForm::RedrawEventType()
{
    // registerEventType() hands out a new number on each call. The static keeps the first one, so
    // the poster in zoomexecute and the filter compare the same value.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// The child widgets are created in the initializer list, since the Build methods called in the
// body fill the menus and the bar.
TraporForm::TraporForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FPreview(new TReportPreview(this)),
      FNavBar(new QWidget(this)),
      FBar(new QToolBar(QStringLiteral("Rapor Komutarı"), this)),
      FSaveMenu(new QMenu(this)),
      FZoomMenu(new QMenu(this)),
      FMailStatus(new QWidget(this)),
      FMailSender(new TMailSender(this))
{
    setObjectName(QStringLiteral("raporForm"));
    FPreview->setObjectName(QStringLiteral("preview"));
    FPreview->SetOutlineVisible(false);
    FPreview->setAutoFillBackground(true);
    QPalette palette = FPreview->palette();
    palette.setColor(QPalette::Window, QColor(250, 250, 250));
    FPreview->setPalette(palette);
    // The filter is a child of the window, which deletes it.
    FPreview->installEventFilter(new RedrawFilter(this));
    FNavBar->setObjectName(QStringLiteral("navBar"));
    FNavBar->setLayout(new QVBoxLayout);
    FBar->setObjectName(QStringLiteral("bar"));
    FBar->setOrientation(Qt::Vertical);
    FBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    FBar->setIconSize(QSize(32, 32));
    FSaveMenu->setObjectName(QStringLiteral("saveMenu"));
    FZoomMenu->setObjectName(QStringLiteral("zoomMenu"));

    FMailStatus->setObjectName(QStringLiteral("mailStatus"));
    auto* statusLayout = new QHBoxLayout(FMailStatus);
    statusLayout->setContentsMargins(4, 2, 4, 2);
    statusLayout->addWidget(new QLabel(QStringLiteral("Mail gönderiliyor..."), FMailStatus));
    auto* progress = new QProgressBar(FMailStatus);
    progress->setObjectName(QStringLiteral("mailProgress"));
    progress->setRange(0, 0);  // no measure of an SMTP conversation: a busy bar
    statusLayout->addWidget(progress, 1);
    FMailStatus->hide();

    // The zoom and export menus are filled first, then BuildBar hangs them on its drop-down
    // buttons.
    BuildExportActions();
    BuildZoomActions();
    BuildBar();

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(FNavBar);
    body->addWidget(FBar);
    body->addWidget(FPreview, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body, 1);
    layout->addWidget(FMailStatus);

    // The sender reports success and failure through this one signal; MailFinished tells them
    // apart by the result.
    connect(FMailSender, &TMailSender::Finished, this, &TraporForm::MailFinished);
    resize(900, 700);
}

// Clears the attached pointer at once, so that no one reaches this window through it while the
// base classes are being destroyed. When another viewer is attached the pointer is left alone.
TraporForm::~TraporForm()
{
    if (AttachedViewer() == this)
        AttachedViewer() = nullptr;
}

TBaseDataModule* TraporForm::GetDataMod()
{
    TCommonMainForm* main = MainForm();
    return main ? main->DataMod() : nullptr;
}

// Asks GetDataMod() afresh each time, so an override in a descendant takes effect. The result is
// null without a main window or data module, and callers have to test it.
TReport* TraporForm::SharedReport()
{
    TBaseDataModule* dataModule = GetDataMod();
    return dataModule ? &dataModule->report() : nullptr;
}

// Creates an action owned by the window and files it under its name for Action(). A second action
// with the same name would replace the first in the table.
QAction* TraporForm::AddAction(const QString& name, const QString& caption, const QString& icon)
{
    auto* action = new QAction(QIcon::fromTheme(icon), caption, this);
    action->setObjectName(name);
    action->setToolTip(caption);
    FActions.insert(name, action);
    return action;
}

// Creates the actions for the whole table first, then sorts them into the menus by name.
void TraporForm::BuildExportActions()
{
    for (const ExportAction& e : kExportActions) {
        QAction* action = AddAction(QString::fromLatin1(e.name), QString::fromUtf8(e.caption),
                                    e.format ? QStringLiteral("document-save-as") : QStringLiteral("mail-send"));
        action->setData(e.tag);
        // The tag is copied into the lambda, because the loop variable is gone by the time the
        // command is triggered.
        connect(action, &QAction::triggered, this, [this, tag = e.tag] { reportExport(tag); });
    }
    // The action is still placed in the menu below but not displayed; reportExport(4) works all
    // the same.
    Action(QStringLiteral("cmdSaveAsText"))->setVisible(false);

    // Action() gives null for an unknown name, so each name listed below needs its row in
    // kExportActions.
    auto add = [this](QMenu* menu, const char* name) { menu->addAction(Action(QString::fromLatin1(name))); };
    for (const char* name : {"cmdSaveAsXML", "cmdSaveAsJPG", "cmdSaveAsPDF", "cmdSaveAsText"})
        add(FSaveMenu, name);
    FSaveMenu->addSeparator();
    QMenu* html = FSaveMenu->addMenu(QStringLiteral("HTML (WEB Sayfası)"));
    for (const char* name : {"cdmSaveAsHTML", "cmdHTML4Export", "cmdHTML5Export"})
        add(html, name);
    FSaveMenu->addSeparator();
    QMenu* office = FSaveMenu->addMenu(QStringLiteral("Microsoft Ofis"));
    QMenu* excel = office->addMenu(QStringLiteral("Microsoft Excel"));
    for (const char* name : {"cmdSaveAsXLS", "cmdXLSXExport", "cmdBIFFExport"})
        add(excel, name);
    QMenu* word = office->addMenu(QStringLiteral("Microsoft Word"));
    for (const char* name : {"cmdSaveAsRTF", "cmdDOCXExport"})
        add(word, name);
    add(office, "cmdPPTXExport");
    QMenu* open = FSaveMenu->addMenu(QStringLiteral("Open Ofis"));
    for (const char* name : {"cmdSaveAsODS", "cmdSaveAsODT"})
        add(open, name);
    FSaveMenu->addSeparator();
    add(FSaveMenu, "cmdSaveAsDBF");
    FSaveMenu->addSeparator();
    add(FSaveMenu, "cmdSendMail");
}

// Fills the zoom menu in table order, so here the order of the rows is the order the user sees.
void TraporForm::BuildZoomActions()
{
    for (const ZoomAction& z : kZoomActions) {
        QAction* action = AddAction(QString::fromLatin1(z.name), QString::fromUtf8(z.caption), QString());
        action->setData(z.tag);
        if (z.hint)
            action->setToolTip(QString::fromUtf8(z.hint));
        connect(action, &QAction::triggered, this, [this, tag = z.tag] { zoomexecute(tag); });
        FZoomMenu->addAction(action);
        // Separators after tags 2, 3 and 5 give four groups: the reductions, full size, the
        // enlargements and the fitting modes.
        if (z.tag == 2 || z.tag == 3 || z.tag == 5)
            FZoomMenu->addSeparator();
    }
}

// Registers the remaining commands, then lays out the bar in display order, with the save and zoom
// menus between plain actions.
void TraporForm::BuildBar()
{
    connect(AddAction(QStringLiteral("cmdPrinterSetup"), QStringLiteral("Yazıcı Ayarları"),
                      QStringLiteral("document-properties")),
            &QAction::triggered, this, &TraporForm::PrinterSetup);
    connect(AddAction(QStringLiteral("cmdPrint"), QStringLiteral("Yazdır"), QStringLiteral("document-print")),
            &QAction::triggered, this, &TraporForm::Print);
    connect(AddAction(QStringLiteral("cmdFind"), QStringLiteral("Raporda text ara"), QStringLiteral("edit-find")),
            &QAction::triggered, this, &TraporForm::Find);
    connect(AddAction(QStringLiteral("cmdPrevPage"), QStringLiteral("Önceki Sayfa"), QStringLiteral("go-previous")),
            &QAction::triggered, this, [this] { FPreview->PriorPage(); });
    connect(AddAction(QStringLiteral("cmdNextPage"), QStringLiteral("Sonraki Sayfa"), QStringLiteral("go-next")),
            &QAction::triggered, this, [this] { FPreview->NextPage(); });
    QAction* design = AddAction(QStringLiteral("cmdDesign"), QStringLiteral("Dizayn"), QStringLiteral("document-edit"));
    design->setToolTip(QStringLiteral("Rapor Tasarla"));
    connect(design, &QAction::triggered, this, &TraporForm::Design);

    // InstantPopup opens the menu on a simple click, as these buttons have no action of their own.
    // The icon size is copied from the bar to match its neighbours.
    auto dropDown = [this](QMenu* menu, const QString& name, const QString& hint, const QString& icon) {
        auto* button = new QToolButton(FBar);
        button->setObjectName(name);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolTip(hint);
        button->setIcon(QIcon::fromTheme(icon));
        button->setIconSize(FBar->iconSize());
        FBar->addWidget(button);
    };
    FBar->addAction(Action(QStringLiteral("cmdPrinterSetup")));
    FBar->addAction(Action(QStringLiteral("cmdPrint")));
    dropDown(FSaveMenu, QStringLiteral("btnSave"), QStringLiteral("... Olarak Sakla"), QStringLiteral("document-save-as"));
    FBar->addAction(Action(QStringLiteral("cmdFind")));
    dropDown(FZoomMenu, QStringLiteral("btnZoom"), QStringLiteral("Büyüt / Küçült"), QStringLiteral("zoom-in"));
    FBar->addAction(Action(QStringLiteral("cmdPrevPage")));
    FBar->addAction(Action(QStringLiteral("cmdNextPage")));
    FBar->addAction(Action(QStringLiteral("cmdDesign")));
}

// The designer runs in the native style; the skin comes back however it ends.
void TraporForm::Design()
{
    TReport* report = SharedReport();
    if (!report)
        return;
    // The member initializer saves the style sheet before the constructor body empties it. The
    // destructor restores it on every way out of Design(), an exception included.
    struct SkinLifted {
        QString styleSheet = qApp->styleSheet();
        SkinLifted() { qApp->setStyleSheet(QString()); }
        ~SkinLifted() { qApp->setStyleSheet(styleSheet); }
    } lifted;
    DesignReport(*report, this);
    // The designer works on the report itself, so its pages are given to the preview again once it
    // returns.
    ShowPreparedReport();
}

// Spontaneous show events come from the window system, for instance when a minimized window is
// restored. Running FormShow() for them would empty a report the user is still reading.
void TraporForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Attaches first, because ShowPreparedReport() displays whatever FShownReport was set to. Without
// FReportLoaded the report is then cleared and the preview refreshed, so old pages do not appear.
void TraporForm::FormShow()
{
    AttachSharedReport();
    if (!FReportLoaded) {
        if (TReport* report = SharedReport())
            report->Clear();
        ShowPreparedReport();
    }
}

// Keeps FShownReport and the preview in step; changing one without the other would let search and
// export work on pages that are not displayed. Null empties both.
void TraporForm::ShowInPreview(TReport* report)
{
    FShownReport = report;
    FPreview->SetPrepared(report ? &report->Prepared() : nullptr);
}

void TraporForm::AttachSharedReport()
{
    // The previous viewer lets go before this one takes over. The test against this avoids
    // blanking a preview that is about to be filled again.
    if (AttachedViewer() && AttachedViewer() != this)
        AttachedViewer()->ShowInPreview(nullptr);
    AttachedViewer() = this;
    ShowInPreview(SharedReport());
}

// Does nothing harmful when no viewer is attached, so it may be called repeatedly.
void TraporForm::DetachSharedReport()
{
    if (AttachedViewer())
        AttachedViewer()->ShowInPreview(nullptr);
    AttachedViewer() = nullptr;
}

TraporForm* TraporForm::SharedReportViewer()
{
    return AttachedViewer();
}

// Passes the same report once more, for when its pages have changed but the pointer has not.
void TraporForm::ShowPreparedReport()
{
    ShowInPreview(FShownReport);
}

// Tag 1 finds the row with factor 0.5 and calls SetZoom(0.5); tag 6 goes to SetZoomMode instead.
// An unknown tag matches no row and falls through to the redraw.
void TraporForm::zoomexecute(int tag)
{
    for (const ZoomAction& z : kZoomActions) {
        if (z.tag != tag)
            continue;
        if (z.mode == TReportPreview::FixedZoom)
            FPreview->SetZoom(z.zoom);
        else
            FPreview->SetZoomMode(z.mode);
    }
    // Posted rather than sent, so the repaint runs from the event loop after the zoom has been
    // set. Qt takes ownership of the event and deletes it.
    QCoreApplication::postEvent(FPreview, new QEvent(RedrawEventType()));
}

// Tag 6 finds the PDF row, asks for a file name with that format's extension and writes the shown
// report. Cancelling the file dialog ends quietly; a failed export shows its error text.
void TraporForm::reportExport(int tag)
{
    for (const ExportAction& e : kExportActions) {
        if (e.tag != tag)
            continue;
        // Mail branches off before the report test below because MailReportAsPDF makes that test
        // itself.
        if (!e.format) {
            MailReportAsPDF();
            return;
        }
        if (!FShownReport)
            return;
        const ExportFormatInfo& info = FormatInfo(*e.format);
        const QString extension = QString::fromLatin1(info.extension);
        QString fileName;
        if (!RunSaveFileDialog(this, fileName, extension, FileFilterText(extension, QString::fromUtf8(info.description))))
            return;
        QString error;
        if (!ExportReport(*FShownReport, *e.format, fileName, &error))
            ShowErrorBox(QStringLiteral("Rapor Kaydedilemedi"), error);
        return;
    }
}

// Runs in a fixed order: mail settings from the user, PDF into a new folder, then the hand-over to
// the sender. Nothing is written to disk if the user cancels the settings.
void TraporForm::MailReportAsPDF()
{
    // One mail at a time: FMailAddr and the status bar have room for a single sending.
    if (FMailSender->Busy() || !FShownReport)
        return;
    TMailData data;
    if (!GetMailData(data, mtNormal))
        return;
    const QString privateFolder = GetTempDir();
    // The X letters are replaced by random characters, so each mail gets its own folder. It
    // removes itself on return unless the export succeeds.
    QTemporaryDir folder(privateFolder + QStringLiteral("/mailXXXXXX"));
    // The attachment is named after the shared report's layout file when there is one, although
    // the pages come from the shown report.
    TReport* shared = SharedReport();
    const QString path = folder.filePath(MailAttachmentName(shared ? shared->fileName : FShownReport->fileName));
    QString error;
    // An empty temp path is tested separately: the template would then start at the root of the
    // file system, where a folder might still be created.
    if (privateFolder.isEmpty() || !folder.isValid())
        error = QStringLiteral("Geçici klasör oluşturulamadı");
    else if (ExportReport(*FShownReport, ExportFormat::Pdf, path, &error))
        folder.setAutoRemove(false);  // the sending thread removes it once the mail is gone
    if (!error.isEmpty()) {
        ShowErrorBox(MailErrorRemark(), error);
        return;
    }
    // Kept in a member because data is local and the address is needed again for the success
    // message.
    FMailAddr = data.Addr;
    // Disabled before the start, so that MailFinished is what enables it again.
    Action(QStringLiteral("cmdSendMail"))->setEnabled(false);
    FMailStatus->show();
    // The clean-up captures the path as text, since the QTemporaryDir object is destroyed when
    // this method returns.
    FMailSender->Start(data, {{path, QStringLiteral("application/pdf")}}, ReadMailTransport(),
                       [folderPath = folder.path()] { QDir(folderPath).removeRecursively(); });
}

// Restores the window before looking at the result, so the user can send again after a failure as
// well.
void TraporForm::MailFinished(const MailResult& result)
{
    FMailStatus->hide();
    Action(QStringLiteral("cmdSendMail"))->setEnabled(true);
    if (!result.ok) {
        ShowErrorBox(MailErrorRemark(), result.error);
        return;
    }
    ShowMsg(QStringLiteral("Bilgi"), QStringLiteral("Mail Gönderildi"),
            QStringLiteral("Raporunuz ") + FMailAddr + QStringLiteral(" adresine başarıyla gönderildi"), 140);
}

// Looks at one text item at a time, with both sides folded, so a phrase split over two items is
// not found. An empty text is refused, as every item would contain it.
bool TraporForm::FindText(const QString& text)
{
    if (!FShownReport || text.isEmpty())
        return false;
    const auto& pages = FShownReport->Prepared().pages;
    const int count = int(pages.size());
    const QString key = TurkishFold(text);
    // Has to be worked out before FLastSearch is overwritten. With five pages, page index 3
    // current and the same text repeated, the start is 4 and the visits go 4, 0, 1, 2, 3. A new
    // text starts at 3 itself.
    const int start = FPreview->CurrentPage() + (TurkishFold(FLastSearch) == key ? 1 : 0);
    FLastSearch = text;
    // Visits each page once and wraps round at the end. On a repeated search the current page
    // comes last, so a sole match is found again. With no pages the loop does not run, which also
    // avoids a division by zero.
    for (int i = 0; i < count; ++i) {
        const int page = (start + i) % count;
        for (const PreparedItem& item : pages[size_t(page)].items)
            if (item.kind == PreparedItem::Text && TurkishFold(item.text).contains(key)) {
                FPreview->SetPage(page);
                return true;
            }
    }
    return false;
}

// Offers the previous text again; accepting it unchanged makes FindText move on from the current
// page.
void TraporForm::Find()
{
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("findDialog"));
    dialog.setWindowTitle(QStringLiteral("Raporda text ara"));
    dialog.setLabelText(QStringLiteral("Aranacak Metin"));
    dialog.setTextValue(FLastSearch);
    if (Presenter().RunDialog(dialog) != QDialog::Accepted || dialog.textValue().isEmpty())
        return;
    if (!FindText(dialog.textValue()))
        ShowMsg(QStringLiteral("Bilgi"), QStringLiteral("Metin Bulunamadı"),
                QStringLiteral("\"") + dialog.textValue() + QStringLiteral("\" raporda bulunamadı"), 140);
}

void TraporForm::PrinterSetup()
{
    // Created on first need and kept for the life of the window, so choices made here still apply
    // when Print() runs.
    if (!FPrinter)
        FPrinter = std::make_unique<QPrinter>();
    QPrintDialog dialog(FPrinter.get(), this);
    Presenter().RunDialog(dialog);
}

// Works on the shared report, not on FShownReport, and does nothing while there are no prepared
// pages.
void TraporForm::Print()
{
    TReport* report = SharedReport();
    if (!report || report->Prepared().pages.empty())
        return;
    if (!FPrinter)
        FPrinter = std::make_unique<QPrinter>();
    // Without a printer in the system Qt falls back to a PDF file that has no name.
    const bool destination = FPrinter->outputFormat() == QPrinter::NativeFormat ? !FPrinter->printerName().isEmpty()
                                                                                : !FPrinter->outputFileName().isEmpty();
    if (!destination) {
        ShowErrorBox(QStringLiteral("Rapor Yazdırılamadı"),
                     QStringLiteral("Yazıcı bulunamadı: sistemde tanımlı bir yazıcı yok ya da Yazıcı Ayarlarında "
                                    "yazıcı seçilmedi"));
        return;
    }
    report->Print(*FPrinter);
}

}  // namespace zd
