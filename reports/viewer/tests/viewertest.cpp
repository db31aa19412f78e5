/*
 * Runs the report viewer's commands by triggering its named actions and checking what the preview,
 * the shared report and the scripted presenter show afterwards. The fixture gives each test its
 * own data module, whose shared report is built and prepared in advance, and viewers that read
 * from that module. Dialogs are answered by handlers registered with the presenter before the
 * action that opens them is triggered. Several tests concern the shared report's hand-over: it is
 * attached to one viewer at a time, and a viewer shown without a loaded report empties it. Tests
 * that change application-wide state, such as the hooks or the style sheet, put it back
 * themselves.
 */
#include "reports/viewer/tests/viewertestsupport.h"

#include "framework/mainwindow/mainwindowhooks.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"
#include "reports/designer/reportdesigner.h"
#include "reports/designer/designdocument.h"
#include "reports/exports/tests/samplereport.h"
#include "reports/viewer/registerreports.h"
#include "testsupport/programfolderfixture.h"
#include "testsupport/scriptedpresenter.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QToolBar>
#include <gtest/gtest.h>
#include <utility>

using namespace zd;
using namespace zd::test;

namespace {

// Counts the redraw requests the preview receives.
class RedrawCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Returning false lets the preview go on to handle the event, so counting does not change
        // how it behaves.
        if (event->type() == TraporForm::RedrawEventType())
            ++count;
        return false;
    }
};

// Gives the zero-based index of the first prepared page with an item containing the text, or -1
// when there is none. It matches substrings, so a short text can also be found inside a longer
// one; the earliest page wins. The report must be prepared first, as only Prepared() is searched.
int PageOf(const TReport& report, const QString& text)
{
    const auto& pages = report.Prepared().pages;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const PreparedItem& item : pages[p].items)
            if (item.text.contains(text))
                return int(p);
    return -1;
}

// Holds the data module and the presenter for one test. m_scope is declared after m_presenter and
// so is destroyed before it, which keeps the scope from outliving the presenter it refers to.
// Viewers are locals of the test bodies and are gone before m_dataModule, to which they hold a
// reference.
class ViewerTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        BuildSampleReport(m_dataModule.report(), 120);
        ASSERT_TRUE(m_dataModule.report().Prepare());
        // The paging test walks from page 0 to page 2 and back to 1, which needs at least three
        // pages.
        ASSERT_GE(m_dataModule.report().Prepared().pages.size(), 3u);
    }

    // A viewer that brings the prepared shared report, shown.
    std::unique_ptr<ViewerOn<TraporForm>> ShownViewer()
    {
        auto viewer = std::make_unique<ViewerOn<TraporForm>>(m_dataModule);
        // Must be set before show(): a viewer shown with this flag false empties the shared report
        // that SetUp prepared.
        viewer->FReportLoaded = true;
        viewer->show();
        return viewer;
    }

    TBaseDataModule m_dataModule;
    ScriptedPresenter m_presenter;
    ScopedPresenter m_scope{m_presenter};
};

TEST_F(ViewerTest, PagesForwardAndBackWithinTheReport)
{
    auto viewer = ShownViewer();
    TReportPreview* preview = viewer->preview();
    const int pages = int(m_dataModule.report().Prepared().pages.size());
    ASSERT_EQ(preview->PageCount(), pages);
    // The steps build on each other, each starting on the page where the one before ended. The
    // last two go past the ends: with 3 pages, six steps forward from page 1 must stop at page 2,
    // and six back must stop at page 0.
    const struct {
        const char* action;
        int times;
        int expected;
    } steps[] = {
        {"cmdPrevPage", 1, 0}, {"cmdNextPage", 1, 1}, {"cmdNextPage", 1, 2}, {"cmdPrevPage", 1, 1},
        {"cmdNextPage", pages + 3, pages - 1}, {"cmdPrevPage", pages + 3, 0},
    };
    for (const auto& s : steps) {
        for (int i = 0; i < s.times; ++i)
            viewer->Action(QString::fromLatin1(s.action))->trigger();
        EXPECT_EQ(preview->CurrentPage(), s.expected) << s.action << " x" << s.times;
    }
}

TEST_F(ViewerTest, EveryZoomTagSetsItsZoomAndEveryTagRedraws)
{
    auto viewer = ShownViewer();
    TReportPreview* preview = viewer->preview();
    RedrawCounter counter;
    preview->installEventFilter(&counter);
    // The tag decides the zoom, whatever the action is called: cmdZoomPageWidth carries tag 7 and
    // is expected to give WholePage, while tag 6 gives PageWidth. The last three rows are tags
    // without a zoom; they must leave the 1.3 set before each case and still cause a redraw. The 0
    // in the PageWidth and WholePage rows is not compared.
    const struct {
        int tag;
        const char* action;  // nullptr: the tag is called directly
        const char* caption;
        TReportPreview::ZoomMode mode;
        double zoom;  // fixed zoom only
    } cases[] = {
        {0, "cmdZoom25", "%25 Küçült", TReportPreview::FixedZoom, 0.25},
        {1, "cmdZoom50", "%50 Küçült", TReportPreview::FixedZoom, 0.5},
        {2, "cmdZoom75", "%75 Küçült", TReportPreview::FixedZoom, 0.75},
        {3, "cmdZoom100", "Tam Boy", TReportPreview::FixedZoom, 1.0},
        {4, "cmdZoom150", "%150 Büyült", TReportPreview::FixedZoom, 1.5},
        {5, "cmdZoom200", "%200 Büyült", TReportPreview::FixedZoom, 2.0},
        {6, "cmdZoomScreenSize", "Ekrana Sığdır", TReportPreview::PageWidth, 0},
        {7, "cmdZoomPageWidth", "Sayfa Boyu", TReportPreview::WholePage, 0},
        {8, nullptr, nullptr, TReportPreview::FixedZoom, 1.3},
        {-1, nullptr, nullptr, TReportPreview::FixedZoom, 1.3},
        {250, nullptr, nullptr, TReportPreview::FixedZoom, 1.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // Starting each case from 1.3 keeps a command that does nothing from passing on the zoom
        // left by the row before.
        preview->SetZoom(1.3);  // a zoom no command sets
        const int before = counter.count;
        if (c.action) {
            QAction* action = viewer->Action(QString::fromLatin1(c.action));
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
            EXPECT_EQ(action->data().toInt(), c.tag);
            action->trigger();
        } else {
            viewer->zoomexecute(c.tag);
        }
        // No event loop runs here, so events posted to the preview are delivered by hand; a posted
        // redraw request would otherwise still be waiting when the count is compared.
        QCoreApplication::sendPostedEvents(preview);
        EXPECT_EQ(preview->Mode(), c.mode);
        if (c.mode == TReportPreview::FixedZoom) {
            EXPECT_DOUBLE_EQ(preview->Zoom(), c.zoom);
        }
        // Exactly one redraw is expected per case, so both a missing request and a doubled one
        // fail.
        EXPECT_EQ(counter.count, before + 1);
    }
    EXPECT_EQ(viewer->Action(QStringLiteral("cmdZoomPageWidth"))->toolTip(), QStringLiteral("Sayfa GEnişliğine Sığdır"));
}

TEST_F(ViewerTest, FindMovesToThePageHoldingTheText)
{
    auto viewer = ShownViewer();
    const TReport& report = m_dataModule.report();
    const int pageOf80 = PageOf(report, SampleName(80));
    const int pageOf3 = PageOf(report, SampleName(3));
    // The text must lie beyond the first page, or the first search would pass without moving. This
    // also catches the -1 of a text that was not found.
    ASSERT_GT(pageOf80, 0);
    // One viewer runs through the steps in order, so each search starts where the last one ended.
    // The missing text must leave the page alone, which is why its row repeats pageOf3. The title,
    // present on every page, tells a new search from a repeated one: the first time it stays on
    // the current page, the second time it moves one page on.
    const struct {
        QString text;
        bool found;
        int page;  // after the search
    } steps[] = {
        {SampleCode(80), true, pageOf80},
        {QStringLiteral("çağ ışık ürün 3"), true, pageOf3},  // Turkish case ignored, searched from the current page
        {QStringLiteral("Bulunmayan metin"), false, pageOf3},
        {SampleTitle(), true, pageOf3},      // on every page: the current one first
        {SampleTitle(), true, pageOf3 + 1},  // the same text again: the next page
    };
    for (const auto& s : steps) {
        EXPECT_EQ(viewer->FindText(s.text), s.found) << s.text.toStdString();
        EXPECT_EQ(viewer->preview()->CurrentPage(), s.page) << s.text.toStdString();
    }
}

TEST_F(ViewerTest, TheFindCommandAsksForTheText)
{
    auto viewer = ShownViewer();
    // The handler plays the user: it fills in the text and its return value becomes the dialog's
    // result. The cast relies on the dialog named findDialog being a QInputDialog.
    m_presenter.OnDialog(QStringLiteral("findDialog"), [](QDialog& dialog) {
        static_cast<QInputDialog&>(dialog).setTextValue(SampleCode(100));
        return int(QDialog::Accepted);
    });
    viewer->Action(QStringLiteral("cmdFind"))->trigger();
    EXPECT_EQ(viewer->preview()->CurrentPage(), PageOf(m_dataModule.report(), SampleCode(100)));
    // A successful search shows no message.
    EXPECT_TRUE(m_presenter.Shown().isEmpty());
}

TEST_F(ViewerTest, PrinterSetUpChoosesWherePrintSendsTheSharedReport)
{
    auto viewer = ShownViewer();
    const QString pdf = pathInProgramFolder(QStringLiteral("yazici.pdf"));
    // The printer set up here has to be the one cmdPrint uses later. Sending it to a PDF file
    // makes the printed pages readable without a real printer.
    m_presenter.OnDialog(QStringLiteral("QPrintDialog"), [&](QDialog& dialog) {
        QPrinter* printer = static_cast<QPrintDialog&>(dialog).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    viewer->Action(QStringLiteral("cmdPrinterSetup"))->trigger();
    EXPECT_EQ(m_presenter.DialogsRun(), QStringList({"QPrintDialog"}));
    // Setting up the printer must not print by itself.
    EXPECT_FALSE(QFile::exists(pdf));
    viewer->Action(QStringLiteral("cmdPrint"))->trigger();
    EXPECT_EQ(m_presenter.DialogsRun().size(), 1);  // printing asks nothing more
    QProcess process;
    // The "-" makes pdftotext write to standard output. The tool has to be installed: if it cannot
    // start, waitForFinished returns false and the test stops at the assertion.
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    // The sample was built with 120, so finding this code shows that printing went on past the
    // first page's rows.
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardOutput()).contains(SampleCode(120)));
}

// Runs set-up and print for a PDF printer with and without a file name. Without one there must be
// a single error naming the printer; with one the file must appear and no message may be shown.
TEST_F(ViewerTest, PrintingWithNowhereToPrintTellsTheUser)
{
    const struct {
        const char* name;
        QPrinter::OutputFormat format;
        const char* printer;  // as the set-up left it
        bool told;
    } cases[] = {
        {"a PDF destination without a file", QPrinter::PdfFormat, "", true},
        {"a PDF file", QPrinter::PdfFormat, "yazici.pdf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new viewer, so the printer set-up of one does not carry over to the
        // next.
        auto viewer = ShownViewer();
        const QString pdf = QString::fromLatin1(c.printer).isEmpty() ? QString()
                                                                    : pathInProgramFolder(QString::fromLatin1(c.printer));
        m_presenter.OnDialog(QStringLiteral("QPrintDialog"), [&](QDialog& dialog) {
            QPrinter* printer = static_cast<QPrintDialog&>(dialog).printer();
            printer->setOutputFormat(c.format);
            printer->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        viewer->Action(QStringLiteral("cmdPrinterSetup"))->trigger();
        // The presenter lives through both cases and still holds the first one's message, so only
        // the difference is checked.
        const int shownBefore = m_presenter.Shown().size();
        viewer->Action(QStringLiteral("cmdPrint"))->trigger();
        // This has to be an assertion that stops the test, because Last() below needs a message to
        // be there.
        ASSERT_EQ(m_presenter.Shown().size(), shownBefore + (c.told ? 1 : 0));
        if (c.told) {
            EXPECT_EQ(m_presenter.Last().instruction, QStringLiteral("Hata"));
            EXPECT_TRUE(m_presenter.Last().text.contains(QStringLiteral("Yazıcı"))) << m_presenter.Last().text.toStdString();
        } else {
            EXPECT_TRUE(QFile::exists(pdf));
        }
    }
}

// The report is handed over built but not prepared, so the page count also proves that showing the
// form prepares it. It is declared before the viewer, which keeps only a pointer to it, and so
// outlives it.
TEST_F(ViewerTest, TheModalViewerPreparesAndShowsTheReportItIsHanded)
{
    TReport handed;
    BuildSampleReport(handed, 10);
    ViewerOn<TviewRaporFrm> viewer(m_dataModule);
    viewer.FReport = &handed;
    // The constructor sets the flag, which keeps the base form from emptying the shared report
    // when this viewer is shown.
    EXPECT_TRUE(viewer.FReportLoaded);
    viewer.show();
    EXPECT_TRUE(viewer.isMaximized());
    EXPECT_FALSE(viewer.navBar()->isVisible());
    EXPECT_EQ(viewer.ShownReport(), &handed);
    ASSERT_EQ(handed.Prepared().pages.size(), 1u);
    EXPECT_EQ(viewer.preview()->PageCount(), 1);
    // The shared report was not emptied: this viewer brings its own.
    EXPECT_FALSE(m_dataModule.report().Prepared().pages.empty());
}

TEST_F(ViewerTest, TheDataModulesInWindowPreviewOpensTheModalViewer)
{
    RegisterReports();
    // RegisterReports() has to fill the hook first. The hook is then moved into the data module
    // and left empty, so MainHooks() does not keep it after this test.
    ASSERT_TRUE(MainHooks().showReportViewer);
    // What the office program's main window hands its data module.
    m_dataModule.ShowReportViewer = std::exchange(MainHooks().showReportViewer, {});
    // Stays -1 if the dialog never opens, which fails both checks at the end.
    int pagesShown = -1;
    m_presenter.OnDialog(QStringLiteral("TviewRaporFrm"), [&](QDialog& dialog) {
        // Showing the form prepares the report and fills the preview, so the page count can only
        // be read after it.
        dialog.show();
        pagesShown = static_cast<TraporForm&>(dialog).preview()->PageCount();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Stoklar"));
        return int(QDialog::Accepted);
    });
    m_dataModule.PreviewReport(false, true, QStringLiteral("Stoklar"));
    EXPECT_EQ(pagesShown, int(m_dataModule.report().Prepared().pages.size()));
    // Without this, a preview of no pages would match a report of no pages.
    EXPECT_GT(pagesShown, 0);
}

// Showing the second viewer clears both the shared report's definition and its prepared pages, and
// takes the report away from the first, which then shows nothing. Attaching it to the first again
// works the other way round.
TEST_F(ViewerTest, AViewerWithoutALoadedReportEmptiesTheSharedOne)
{
    auto first = ShownViewer();
    ASSERT_GT(first->preview()->PageCount(), 0);
    ViewerOn<TraporForm> second(m_dataModule);
    EXPECT_FALSE(second.FReportLoaded);
    second.show();
    EXPECT_TRUE(m_dataModule.report().Prepared().pages.empty());
    EXPECT_TRUE(m_dataModule.report().Pages().empty());
    EXPECT_EQ(second.preview()->PageCount(), 0);
    EXPECT_EQ(TraporForm::SharedReportViewer(), &second);
    EXPECT_EQ(first->ShownReport(), nullptr);

    // Made active again, the first viewer shows what the shared report now holds.
    BuildSampleReport(m_dataModule.report(), 10);
    // The emptied report has to be built and prepared again before it is attached; ten rows make
    // one page, unlike the three or more of SetUp, so the count shows that the new content is
    // displayed.
    ASSERT_TRUE(m_dataModule.report().Prepare());
    first->AttachSharedReport();
    EXPECT_EQ(first->preview()->PageCount(), 1);
    EXPECT_EQ(second.ShownReport(), nullptr);
}

TEST_F(ViewerTest, TheMainWindowHooksMoveTheSharedReportBetweenViewers)
{
    auto first = ShownViewer();
    ViewerOn<TraporForm> second(m_dataModule);
    second.FReportLoaded = true;
    RegisterReports();
    QWidget plain;
    // A widget that is not a report viewer is turned down with false and does not disturb the
    // current holder.
    EXPECT_FALSE(MainHooks().attachSharedReport(plain));
    EXPECT_TRUE(MainHooks().attachSharedReport(second));
    EXPECT_EQ(TraporForm::SharedReportViewer(), &second);
    EXPECT_EQ(first->ShownReport(), nullptr);
    MainHooks().detachSharedReport();
    EXPECT_EQ(TraporForm::SharedReportViewer(), nullptr);
    EXPECT_EQ(second.ShownReport(), nullptr);
    // The hooks live outside the fixture, so they are cleared here to keep them from reaching
    // later tests.
    MainHooks().attachSharedReport = nullptr;
    MainHooks().detachSharedReport = nullptr;
}

TEST_F(ViewerTest, TheBarAndTheSaveMenuHoldTheCommandsInTheirOrder)
{
    auto viewer = ShownViewer();
    QStringList bar;
    // Drop-down buttons such as btnSave sit in the bar as widgets. Their actions have no object
    // name, so the name is read from the widget itself.
    for (QAction* action : viewer->bar()->actions())
        bar << (action->objectName().isEmpty() ? viewer->bar()->widgetForAction(action)->objectName()
                                                : action->objectName());
    EXPECT_EQ(bar, QStringList({"cmdPrinterSetup", "cmdPrint", "btnSave", "cmdFind", "btnZoom", "cmdPrevPage",
                                "cmdNextPage", "cmdDesign"}));
    EXPECT_EQ(viewer->Action(QStringLiteral("cmdDesign"))->text(), QStringLiteral("Dizayn"));
    EXPECT_EQ(viewer->Action(QStringLiteral("cmdDesign"))->toolTip(), QStringLiteral("Rapor Tasarla"));

    // Menus flattened: submenus by title, separators as "-".
    std::function<QStringList(QMenu*)> flatten = [&](QMenu* menu) {
        // The lambda calls itself for submenus, which is why it is held in a std::function and
        // captured by reference. A submenu becomes its title with its entries in brackets, as in
        // "Open Ofis[cmdSaveAsODS,cmdSaveAsODT]".
        QStringList items;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                items << QStringLiteral("-");
            else if (action->menu())
                items << action->text() + u'[' + flatten(action->menu()).join(u',') + u']';
            else
                items << action->objectName();
        }
        return items;
    };
    // cmdSaveAsCSV is not in this menu, although the action exists. The text export is listed but
    // hidden, as the next check shows.
    EXPECT_EQ(flatten(viewer->saveMenu()),
              QStringList({"cmdSaveAsXML", "cmdSaveAsJPG", "cmdSaveAsPDF", "cmdSaveAsText", "-",
                           "HTML (WEB Sayfası)[cdmSaveAsHTML,cmdHTML4Export,cmdHTML5Export]", "-",
                           "Microsoft Ofis[Microsoft Excel[cmdSaveAsXLS,cmdXLSXExport,cmdBIFFExport],"
                           "Microsoft Word[cmdSaveAsRTF,cmdDOCXExport],cmdPPTXExport]",
                           "Open Ofis[cmdSaveAsODS,cmdSaveAsODT]", "-", "cmdSaveAsDBF", "-", "cmdSendMail"}));
    EXPECT_FALSE(viewer->Action(QStringLiteral("cmdSaveAsText"))->isVisible());
    EXPECT_EQ(flatten(viewer->zoomMenu()),
              QStringList({"cmdZoom25", "cmdZoom50", "cmdZoom75", "-", "cmdZoom100", "-", "cmdZoom150", "cmdZoom200",
                           "-", "cmdZoomScreenSize", "cmdZoomPageWidth"}));
}

TEST_F(ViewerTest, DesignOpensTheDesignerOnTheSharedReportInTheNativeStyleAndPutsTheSkinBack)
{
    const QString skin = QStringLiteral("QWidget { background: #203040; }");
    qApp->setStyleSheet(skin);
    auto viewer = ShownViewer();
    TReport* designed = nullptr;
    // Starts as the skin, not empty, so the check for an empty style sheet fails if the designer
    // never opens.
    QString styleWhileDesigning = skin;
    // The handler is registered under the plain class name, while DialogsRun() reports it with its
    // namespace.
    m_presenter.OnDialog("TReportDesigner", [&](QDialog& dialog) {
        designed = &static_cast<TReportDesigner&>(dialog).Document().Report();
        styleWhileDesigning = qApp->styleSheet();
        return int(QDialog::Rejected);
    });
    viewer->Action(QStringLiteral("cmdDesign"))->trigger();
    EXPECT_EQ(qApp->styleSheet(), skin);
    // The style sheet belongs to the whole application, so it is cleared once the comparison is
    // done, or later tests would run with this skin.
    qApp->setStyleSheet(QString());
    EXPECT_EQ(designed, &m_dataModule.report());
    EXPECT_TRUE(styleWhileDesigning.isEmpty());
    EXPECT_EQ(m_presenter.DialogsRun(), QStringList{QStringLiteral("zd::TReportDesigner")});
}

TEST_F(ViewerTest, ExportActionsCarryTheirTagsAndWriteTheChosenFile)
{
    auto viewer = ShownViewer();
    // Tags 0 to 17 each appear once. Captions are compared exactly, including their double spaces
    // and spelling.
    const struct {
        const char* name;
        int tag;
        const char* caption;
    } actions[] = {
        {"cdmSaveAsHTML", 0, "HTML (WEB Sayfası) olarak Sakla"}, {"cmdSaveAsXML", 1, "XML olarak Sakla"},
        {"cmdSaveAsXLS", 2, "XLS (Excel)  olarak Sakla"},        {"cmdSaveAsJPG", 3, "Resim (JPG) olarak Sakla"},
        {"cmdSaveAsText", 4, "Text Dosyası olarak Sakla"},       {"cmdSaveAsRTF", 5, "RTF (Word) olarak Sakla"},
        {"cmdSaveAsPDF", 6, "PDF olarak Sakla"},
        {"cmdSaveAsCSV", 7, "Virglle ayrılmış dosya (CSV) Olarak Sakla"},
        {"cmdSaveAsODS", 8, "Calc (ODS) Olarak Sakla"},          {"cmdSaveAsODT", 9, "Text (ODT) Olarak Sakla"},
        {"cmdSaveAsDBF", 10, "DBF Dosyası olarak sakla"},        {"cmdSendMail", 11, "Mail Gönder"},
        {"cmdPPTXExport", 12, "Power Point Dosyası Olarak Sakla"},
        {"cmdDOCXExport", 13, "DOCX (Microsoft Word) Dosyası Olarak Sakla"},
        {"cmdXLSXExport", 14, "XLSX (Excel)  olarak Sakla"},     {"cmdBIFFExport", 15, "BIFF (Excel)  olarak Sakla"},
        {"cmdHTML4Export", 16, "HTML4 (WEB Sayfası) olarak Sakla"},
        {"cmdHTML5Export", 17, "HTML5 (WEB Sayfası) olarak Sakla"},
    };
    for (const auto& a : actions) {
        QAction* action = viewer->Action(QString::fromLatin1(a.name));
        ASSERT_NE(action, nullptr) << a.name;
        EXPECT_EQ(action->data().toInt(), a.tag) << a.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(a.caption)) << a.name;
        EXPECT_EQ(action->isEnabled(), action->isVisible()) << a.name;  // only the hidden text export is off
    }

    const QString chosen = pathInProgramFolder(QStringLiteral("liste.csv"));
    m_presenter.OnDialog(QStringLiteral("QFileDialog"), [&](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(chosen);
        return int(QDialog::Accepted);
    });
    viewer->Action(QStringLiteral("cmdSaveAsCSV"))->trigger();
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(SampleCode(120).toLatin1()));

    // A cancelled file dialog writes nothing; an unknown tag does nothing.
    const QString other = pathInProgramFolder(QStringLiteral("iptal.pdf"));
    m_presenter.OnDialog(QStringLiteral("QFileDialog"), [](QDialog&) { return int(QDialog::Rejected); });
    viewer->Action(QStringLiteral("cmdSaveAsPDF"))->trigger();
    // 18 is one past the highest tag in the table above.
    viewer->reportExport(18);
    EXPECT_FALSE(QFile::exists(other));
    // Neither the cancelled dialog nor the unknown tag may bring up a message.
    EXPECT_TRUE(m_presenter.Shown().isEmpty());
}

}  // namespace
