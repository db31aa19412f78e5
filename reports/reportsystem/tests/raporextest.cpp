/*
 * Drives the report window with scripts written to disk and checks pages and tabs, totals and
 * summaries, refiltering, layouts, pivot pages and account statements. A test usually writes a
 * script, runs it through the command list and then reads the page list, the tab widget and the
 * recorded message boxes. Some tests rewrite the script between the run and a later command,
 * because the commands of a page work from the report file as it is then. Page list and tabs share
 * one index, which many checks rely on.
 */
#include "reports/reportsystem/tests/raporexfixture.h"

#include "framework/mainwindow/formclasses.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "reports/reportsystem/registerreportsystem.h"
#include "reports/scripting/zdfrxlibrary.h"
#include "testsupport/officefixture.h"
#include "testsupport/screenshot.h"

#include "framework/forms/formhooks.h"
#include "platform/report/report.h"
#include "platform/report/reportobjects.h"
#include "platform/ui/pivotgrid.h"
#include "platform/ui/verticalgrid.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QTabWidget>

using namespace zd;

namespace {

// Each routine creates one page with its own letter as first argument, so the letters in page
// order tell in which order the routines were called. The last number picks the view: 0 a table, 1
// cards, and 5 leaves the page without a grid.
const char kFourRoutines[] =
    "procedure Start; begin CreateReport('S', 'SELECT * FROM SEHIRLER', 'AD;TUTAR', 'Şehir;Tutar', 0); end;\n"
    "procedure Execute; begin CreateReport('E', 'SELECT * FROM SEHIRLER', 'AD', '', 1); end;\n"
    "procedure Finish; begin CreateReport('F', 'SELECT * FROM SEHIRLER', 'AD', '', 0); end;\n"
    "procedure OnCreateReport; begin CreateReport('O', 'SELECT * FROM SEHIRLER', 'AD', '', 5); end;\n"
    "begin end.\n";

TEST_F(RaporExTest, ARunCallsItsRoutinesInTurnAndEachPageGetsAFrontTab)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ZEPO - ZANDREL Raporlama Sistemi"));
    // The commands that act on a page wait until there is one.
    EXPECT_FALSE(form->cmdYeniRapor->isEnabled());
    // The script lies in a subfolder, yet its tab is named after the file alone.
    Report(QStringLiteral("Satış/Liste.zdr"), QString::fromUtf8(kFourRoutines));
    Run(QStringLiteral("Liste.zdr"));
    EXPECT_EQ(Filters(), (QStringList{"S", "E", "F", "O"}));
    ASSERT_EQ(form->raporPage->count(), 4);
    // The page created last stands in front.
    EXPECT_EQ(form->raporPage->currentIndex(), 3);
    EXPECT_EQ(form->raporPage->tabText(0), QStringLiteral("Liste"));
    for (QAction* action : {form->cmdYeniRapor, form->cmdRaporDizayn, form->cmdViewRapor, form->cmdYeniFiltre,
                            form->cmdPrintScreen})
        EXPECT_TRUE(action->isEnabled());
    TcxGrid* grid = form->FRaporPageList[0]->G;
    ASSERT_TRUE(grid);
    // The script's second list names the columns in the order of the fields, so AD appears as
    // 'Şehir'.
    EXPECT_EQ(grid->View().columns[0].caption, QStringLiteral("Şehir"));
    EXPECT_EQ(grid->DataSet()->RecordCount(), 4);
    EXPECT_EQ(grid->DataSet()->FieldByName(QStringLiteral("TUTAR")).DisplayFormat(), QStringLiteral("#,#0.#0"));
    EXPECT_EQ(form->FRaporPageList[1]->G->ViewKind(), GridViewKind::Card);
    // Even a page without a grid gets its tab and stays tied to the command that made it.
    EXPECT_FALSE(form->FRaporPageList[3]->G);
    EXPECT_EQ(form->FRaporPageList[3]->PCmd, form->FRaporCommand.CommandByTag(0));
}

TEST_F(RaporExTest, ClosingTheMiddleTabOfThreeKeepsTabsAndPagesInStep)
{
    Report(QStringLiteral("Liste.zdr"), QString::fromUtf8(kFourRoutines));
    Run(QStringLiteral("Liste.zdr"));
    // Indexes shift with each closing. After tab 3 is gone, 0 to 2 are S, E and F, so closing 1
    // removes E.
    emit form->raporPage->tabCloseRequested(3);  // the page without a view
    emit form->raporPage->tabCloseRequested(1);
    EXPECT_EQ(Filters(), (QStringList{"S", "F"}));
    ASSERT_EQ(form->raporPage->count(), 2);
    // Counts alone would not show a mix-up, so each tab is checked to contain the grid of the page
    // with the same index.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(form->raporPage->widget(i)->isAncestorOf(form->FRaporPageList[i]->G));
    // Index 0 twice: after the first closing the remaining page has moved there.
    emit form->raporPage->tabCloseRequested(0);
    emit form->raporPage->tabCloseRequested(0);
    EXPECT_EQ(form->raporPage->count(), 0);
    EXPECT_FALSE(form->cmdPrintScreen->isEnabled());
}

TEST_F(RaporExTest, LineTotalAndNewDataWorkOnTheFrontPage)
{
    // CalcLineTotal adds TUTAR row by row into BAKIYE, which the select supplies as a column of
    // zeros. In ID order the sums run 10.5, 13.5, 20.5 and 21.5.
    Report(QStringLiteral("Toplam.zdr"),
           QStringLiteral("procedure Execute; begin\n"
                          "  CreateReport('A', 'SELECT ID, TUTAR, 0.0 AS BAKIYE FROM SEHIRLER ORDER BY ID', 'ID;TUTAR;BAKIYE', '', 0);\n"
                          "  CalcLineTotal(';TUTAR;BAKIYE');\n"
                          "end;\nbegin end.\n"));
    Run(QStringLiteral("Toplam.zdr"));
    TQuery* q = form->FRaporPageList[0]->Q;
    ASSERT_TRUE(q);
    q->Last();
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("BAKIYE")).AsFloat(), 21.5);
    // The new select leaves the rows with ID 1 and 2. The pointer taken above is used again, so
    // the page must refill the query it has and not put another in its place.
    form->SetReportData(QStringLiteral("B"), QStringLiteral("SELECT ID, TUTAR, 0.0 AS BAKIYE FROM SEHIRLER WHERE ID < 3"));
    EXPECT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(form->FRaporPageList[0]->F, QStringLiteral("B"));
}

TEST_F(RaporExTest, AFailingNewSelectIsTheScriptsErrorAndThePageKeepsItsRowsAndFilter)
{
    // The last CreateReport would add a second page if the script went on after the failed
    // SetReportData.
    Report(QStringLiteral("Yeni.zdr"),
           QStringLiteral("procedure Execute; begin\n"
                          "  CreateReport('A', 'SELECT * FROM SEHIRLER', 'AD;TUTAR', '', 0);\n"
                          "  SetReportData('B', 'SELECT * FROM YOK');\n"
                          "  CreateReport('sonra', 'SELECT * FROM SEHIRLER', 'AD', '', 0);\n"
                          "end;\nbegin end.\n"));
    Run(QStringLiteral("Yeni.zdr"));
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hata"));
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("YOK")));
    ASSERT_EQ(Filters(), QStringList{QStringLiteral("A")});
    TRaporPage* page = form->FRaporPageList[0];
    // The failed select must not have closed the old data: the query is still active with its four
    // rows and the number format of its amount field.
    ASSERT_TRUE(page->Q->Active());
    EXPECT_EQ(page->Q->RecordCount(), 4);
    EXPECT_EQ(page->Q->FieldByName(QStringLiteral("TUTAR")).DisplayFormat(), QStringLiteral("#,#0.#0"));

    // A refilter whose select fails says so and leaves the page as it was.
    Report(QStringLiteral("Yeni.zdr"),
           QStringLiteral("function ReadFilter(var F: String): Boolean; begin F := 'yeni'; Result := True; end;\n"
                          "function ReadSQL(F: String): String; begin Result := 'SELECT * FROM YOK'; end;\n"
                          "procedure OnCreateReport; begin CreateSummary('AD', skCount); end;\n"
                          "begin end.\n"));
    form->raporPage->setCurrentIndex(0);
    // The command takes up the rewritten script without a new run. ReadFilter accepts, so the
    // failure comes only with the select of ReadSQL.
    form->cmdYeniFiltre->trigger();
    ASSERT_EQ(presenter.Shown().size(), 2);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hata"));
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("YOK")));
    // The new filter 'yeni' was already answered, but is not kept because its select failed.
    EXPECT_EQ(page->F, QStringLiteral("A"));
    EXPECT_EQ(page->Q->RecordCount(), 4);
    // A count in the footer would mean that OnCreateReport had run although there was no new data.
    EXPECT_NE(page->G->FooterSummaryKind(QStringLiteral("AD")), GridSummaryKind::Count);

    // Called from the window the same; a select that runs still replaces the rows.
    EXPECT_THROW(form->SetReportData(QStringLiteral("C"), QStringLiteral("SELECT YOKALAN FROM SEHIRLER")), DbError);
    EXPECT_EQ(page->F, QStringLiteral("A"));
    EXPECT_EQ(page->Q->RecordCount(), 4);
    // The earlier failures leave the page usable: a good select replaces rows and filter, and the
    // grid still shows the page's own query.
    form->SetReportData(QStringLiteral("D"), QStringLiteral("SELECT * FROM SEHIRLER WHERE ID = 2"));
    EXPECT_EQ(page->F, QStringLiteral("D"));
    EXPECT_EQ(page->Q->RecordCount(), 1);
    EXPECT_EQ(page->G->DataSet(), page->Q);
}

TEST_F(RaporExTest, FailuresAreReportedAndMakeNoPage)
{
    struct Case {
        const char* file;
        const char* text;  // nullptr: the file is missing
        const char* remark;
    };
    // The first script compiles and fails while running, the second does not compile at all. The
    // two are told apart by the remark of the box.
    const Case cases[] = {
        {"Bozuk.zdr", "procedure Execute; begin CreateReport('A', 'SELECT * FROM YOK', 'AD', '', 0); end;\nbegin end.\n",
         "Hata"},
        {"Kod.zdr", "procedure Execute; begin x := ; end;\nbegin end.\n", "Hatalı Kod"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Report(QString::fromLatin1(c.file), QString::fromUtf8(c.text));
        Run(QString::fromLatin1(c.file));
        ASSERT_FALSE(presenter.Shown().isEmpty());
        EXPECT_EQ(presenter.Last().remark, QString::fromUtf8(c.remark));
        EXPECT_EQ(form->FRaporPageList.Count(), 0);
        EXPECT_EQ(form->raporPage->count(), 0);
    }
    // A folder scan lists only files that exist, so the command for a missing one is built by
    // hand, with the full path in Aciklama.
    TCommand missing;
    missing.Aciklama = pathInProgramFolder(QStringLiteral("ZEPO/Yok.zdr"));
    form->RunRapor(&missing);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı Rapor Dosyası"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Rapor Dosyası Bulunamadı\r\n\r\nKontrol Edip Tekrar Deneyin"));
}

TEST_F(RaporExTest, TheFindPanelFiltersItsGridPage)
{
    Report(QStringLiteral("Liste.zdr"), QString::fromUtf8(kFourRoutines));
    Run(QStringLiteral("Liste.zdr"));
    form->raporPage->setCurrentIndex(0);
    // The find panel and its grid are looked up by object name, which ends in 0 for this first
    // page.
    auto* rows = form->raporPage->widget(0)->findChild<TcxVerticalGrid*>(QStringLiteral("FINDGRID_0"));
    ASSERT_TRUE(rows);
    ASSERT_TRUE(form->raporPage->widget(0)->findChild<QWidget*>(QStringLiteral("FINDPANEL_0")));
    auto* button = form->raporPage->widget(0)->findChild<QPushButton*>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QStringLiteral("Filtrele"));
    TcxGrid* grid = form->FRaporPageList[0]->G;
    struct Case {
        const char* city;
        const char* amount;
        int rows;
    };
    // The city matches anywhere in the name and without regard to case: "a" finds Ankara, Bursa
    // and Adana. ">5" keeps Ankara with 10.5 and Bursa with 7, and the plus sign means or, so
    // ">5+<2" brings back Adana with 1. Empty fields do not filter.
    const Case cases[] = {{"ANK", "", 1}, {"a", "", 3}, {"a", ">5", 2}, {"a", ">5+<2", 3}, {"", "<5", 2}, {"", "", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.city) + " / " + c.amount);
        // The rows of the panel follow the report's field list: AD first, then TUTAR.
        rows->Rows()[0]->SetValue(QString::fromUtf8(c.city));
        rows->Rows()[1]->SetValue(QString::fromUtf8(c.amount));
        // Each click replaces the filter before it. Were they combined, the rows could not grow
        // from two to three between cases.
        button->click();
        EXPECT_EQ(grid->View().ViewRecords().size(), c.rows);
    }
}

TEST_F(RaporExTest, AnAverageSummaryStandsInTheFooterAndEveryGroupFooter)
{
    // The second summary names a column that the report does not have. It must be skipped without
    // an error and without a footer entry.
    Report(QStringLiteral("Ortalama.zdr"),
           QStringLiteral("procedure Execute; begin\n"
                          "  CreateReport('', 'SELECT AD, TUTAR FROM SEHIRLER', 'AD;TUTAR', '', 0);\n"
                          "  CreateSummary('TUTAR', skAverage);\n"
                          "  CreateSummary('YOK', skSum);\n"
                          "end;\nbegin end.\n"));
    Run(QStringLiteral("Ortalama.zdr"));
    TcxGrid* grid = form->FRaporPageList[0]->G;
    ASSERT_TRUE(grid);
    EXPECT_TRUE(grid->ShowFooter());
    EXPECT_EQ(grid->FooterSummaryKind(QStringLiteral("TUTAR")), GridSummaryKind::Average);
    // The average is 21.5 / 4 = 5.375, shown with two decimals and a decimal comma.
    EXPECT_EQ(grid->FooterText(QStringLiteral("TUTAR")), QStringLiteral("5,38"));
    // One CreateSummary call sets both the grid footer and the footer of groups, even though
    // nothing is grouped here.
    ASSERT_EQ(grid->View().groupSummaries.size(), 1);
    EXPECT_EQ(grid->View().groupSummaries[0].kind, GridSummaryKind::Average);
    EXPECT_EQ(grid->View().footerSummaries.size(), 1);
}

// A report whose ReadFilter answers as the script's FFilter says and whose ReadSQL narrows
// the rows to the ids below the filter.
const char kRefilter[] =
    "procedure Execute; begin CreateReport('4', 'SELECT * FROM SEHIRLER', 'AD', '', 0); end;\n"
    "function ReadFilter(var F: String): Boolean; begin F := '3'; Result := FFilter = 'yes'; end;\n"
    "function ReadSQL(F: String): String; begin Result := 'SELECT * FROM SEHIRLER WHERE ID < ' + F; end;\n"
    "procedure OnCreateReport; begin if FFilter = '3' then CreateSummary('AD', skCount); end;\n"
    "function RaporFileName: String; begin Result := ZEPODIR + 'yok.fr3'; end;\n"
    "begin end.\n";

TEST_F(RaporExTest, RefilteringAsksTheReportAndReplacesThePageData)
{
    Report(QStringLiteral("Yeni.zdr"), QString::fromUtf8(kRefilter));
    Run(QStringLiteral("Yeni.zdr"));
    ASSERT_EQ(form->FRaporPageList.Count(), 1);
    TRaporPage* page = form->FRaporPageList[0];
    // The filter is '4', so the script answers False after it has already set F to '3'. That value
    // must be dropped and the page left alone.
    form->cmdYeniFiltre->trigger();  // ReadFilter answers False
    EXPECT_EQ(page->F, QStringLiteral("4"));
    EXPECT_EQ(page->Q->RecordCount(), 4);

    // The script sees the page's filter as FFilter, so this makes ReadFilter answer True.
    page->F = QStringLiteral("yes");
    form->cmdYeniFiltre->trigger();
    EXPECT_EQ(form->FRaporPageList.Count(), 1);
    EXPECT_EQ(page->F, QStringLiteral("3"));
    // The new filter '3' gives "ID < 3", which leaves two rows.
    EXPECT_EQ(page->Q->RecordCount(), 2);
    // The new select returns all the fields of the table, but the grid keeps the single column AD
    // it was created with.
    EXPECT_EQ(page->G->View().columns.size(), 1);
    // OnCreateReport ran on the refreshed page with its new filter.
    EXPECT_EQ(page->G->FooterSummaryKind(QStringLiteral("AD")), GridSummaryKind::Count);
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST_F(RaporExTest, ShowingAgainReadsTheFolderAndThePagesKeepTheirReports)
{
    Report(QStringLiteral("Yeni.zdr"), QString::fromUtf8(kRefilter));
    Run(QStringLiteral("Yeni.zdr"));
    Report(QStringLiteral("Gider.zdr"), QString::fromUtf8(kFourRoutines));
    Run(QStringLiteral("Gider.zdr"));
    // One page from the first report and four from the second.
    ASSERT_EQ(form->FRaporPageList.Count(), 5);
    // Another report comes first now and one is gone, as a new showing of the window finds them.
    Report(QStringLiteral("Alis.zdr"), QString::fromUtf8(kFourRoutines));
    // With Alis added and Gider removed, Yeni moves from the first place to the second, so a page
    // that remembered only its tag would now point to Alis.
    ASSERT_TRUE(QFile::remove(pathInProgramFolder(QStringLiteral("ZEPO/Gider.zdr"))));
    form->ReadRaporFolder();
    ASSERT_EQ(form->FRaporCommand.CommandByTag(1)->Caption, QStringLiteral("Yeni"));
    // The command objects are made anew when the folder is read. The page must point to the new
    // command of its own report, and the four pages of the deleted report to none.
    EXPECT_EQ(form->FRaporPageList[0]->PCmd, form->FRaporCommand.CommandByTag(1));
    for (int i = 1; i < 5; ++i)
        EXPECT_FALSE(form->FRaporPageList[i]->PCmd) << i;
    EXPECT_FALSE(form->FCurrentCommand);

    // The page's commands still ask its own report.
    form->raporPage->setCurrentIndex(0);
    form->cmdRaporDizayn->trigger();
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Dosya Bulunamadı"));
    // The missing layout is the one named by RaporFileName in Yeni, which shows that the command
    // asked the right script.
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("yok.fr3")));
    TRaporPage* page = form->FRaporPageList[0];
    page->F = QStringLiteral("yes");
    form->cmdYeniFiltre->trigger();
    EXPECT_EQ(page->F, QStringLiteral("3"));
    EXPECT_EQ(page->Q->RecordCount(), 2);
    // A page whose report is gone does nothing.
    const qsizetype boxes = presenter.Shown().size();
    // The last page came from the deleted report. Its commands are still triggered but must do
    // nothing, not even show a message.
    form->raporPage->setCurrentIndex(4);
    for (QAction* action : {form->cmdYeniRapor, form->cmdRaporDizayn, form->cmdViewRapor, form->cmdYeniFiltre})
        action->trigger();
    EXPECT_EQ(presenter.Shown().size(), boxes);
    EXPECT_EQ(form->FRaporPageList.Count(), 5);
}

TEST_F(RaporExTest, DesigningAMissingLayoutReportsItAndLeavesTheReportAsItWas)
{
    Report(QStringLiteral("Yeni.zdr"), QString::fromUtf8(kRefilter));
    Run(QStringLiteral("Yeni.zdr"));
    // Marks the window's report, so that a load begun before the layout was found missing would
    // show as a lost dataset.
    form->frxR->CreateQuery(QStringLiteral("ONCEKI"));
    form->cmdRaporDizayn->trigger();
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Dosya Bulunamadı"));
    // The path is normalised to forward slashes without doubled or trailing ones, so the
    // comparison is exact.
    EXPECT_EQ(presenter.Last().text,
              QDir::cleanPath(pathInProgramFolder(QStringLiteral("ZEPO"))) + QStringLiteral("/yok.fr3\r\nBulunamadı"));
    EXPECT_EQ(form->frxR->Datasets().size(), 1);
}

TEST_F(RaporExTest, AReportThatNoLongerCompilesStopsTheCommandWithItsError)
{
    Report(QStringLiteral("Yeni.zdr"), QString::fromUtf8(kRefilter));
    Run(QStringLiteral("Yeni.zdr"));
    // Replaces the script after the page was created. The refilter command has to compile this
    // text and stops at its error.
    Report(QStringLiteral("Yeni.zdr"), QStringLiteral("function ReadFilter(var F: String): Boolean; begin Result := ; end;\nbegin end.\n"));
    // With this filter the former script would have accepted and left two rows. The four rows at
    // the end show that no earlier compiled version was used.
    form->FRaporPageList[0]->F = QStringLiteral("yes");
    form->cmdYeniFiltre->trigger();
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı Kod"));
    EXPECT_EQ(form->FRaporPageList[0]->Q->RecordCount(), 4);
}

TEST_F(RaporExTest, AQuickLayoutOfTwelveFieldsHasEightColumnsAndOpensTheDesigner)
{
    // RaporDefaultSQL supplies twelve fields, F0 to F11, for the quick layout. The report's own
    // page shows just AD, so the layout cannot have been taken from it.
    Report(QStringLiteral("Hizli.zdr"),
           QStringLiteral("procedure Execute; begin CreateReport('', 'SELECT * FROM SEHIRLER', 'AD', '', 0); end;\n"
                          "function RaporDefaultSQL: String; begin Result := 'SELECT 1 AS F0, 2 AS F1, 3 AS F2, 4 AS F3, "
                          "5 AS F4, 6 AS F5, 7 AS F6, 8 AS F7, 9 AS F8, 10 AS F9, 11 AS F10, 12 AS F11'; end;\n"
                          "begin end.\n"));
    Run(QStringLiteral("Hizli.zdr"));
    const auto saved = FormHooks().designReport;
    int designed = 0;
    // Stands in for the designer and checks that it is handed the window's own report and not a
    // copy.
    FormHooks().designReport = [&](TReport& report) {
        ++designed;
        EXPECT_EQ(&report, form->frxR.get());
    };
    form->cmdYeniRapor->trigger();
    // Put back straight after the trigger, because the lambda refers to the local counter.
    FormHooks().designReport = saved;
    EXPECT_EQ(designed, 1);
    EXPECT_EQ(form->frxR->FindMemo(QStringLiteral("BASLIK"))->text, QStringLiteral("ZANDREL Rapor"));
    EXPECT_EQ(form->frxR->FindMemo(QStringLiteral("FOOTERBASLIK"))->text,
              QStringLiteral("ZANDREL ile [date] Tarihinde Yazdırılmıştır"));
    // Numbering starts at 0, so F7 is the eighth field and the last to get a heading and a value.
    // F8 is left out of the layout altogether.
    EXPECT_TRUE(form->frxR->FindMemo(QStringLiteral("F7VIEW")));
    EXPECT_EQ(form->frxR->FindMemo(QStringLiteral("F7BASLIK"))->left, 735);
    EXPECT_FALSE(form->frxR->FindMemo(QStringLiteral("F8VIEW")));
    EXPECT_FALSE(form->frxR->FindMemo(QStringLiteral("F8BASLIK")));
}

TEST_F(RaporExTest, ShowingSaysSoInTheStatusBarAndIsPictured)
{
    Report(QStringLiteral("Satış/Liste.zdr"), QString::fromUtf8(kFourRoutines));
    form->resize(1100, 600);
    form->show();
    QCoreApplication::processEvents();
    // The text is set by showing the window, not by building it, hence the show() before this
    // check.
    EXPECT_EQ(main->StatusText(), QStringLiteral("ZAndrel Rapor Sistemi"));
    ASSERT_EQ(form->FRaporCommand.Count(), 1);
    // A single report in a subfolder makes one entry at the top of the menu.
    EXPECT_EQ(form->raporMenu->actions().size(), 1);
    Run(QStringLiteral("Liste.zdr"));
    form->raporPage->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(SaveScreenshot(*form, QStringLiteral("raporex-grid-findpanel")).isEmpty());
}

TEST_F(RaporExTest, APivotPageTakesItsFieldsIntoTheAreasNamed)
{
    // Field names match without regard to case, so 'ad' places AD among the rows. YOK is no field
    // of the select and is passed over without an error.
    Report(QStringLiteral("Pivot.zdr"),
           QStringLiteral("procedure Execute; begin\n"
                          "  CreateReport('', 'SELECT AD, TUTAR FROM SEHIRLER', '', '', 2);\n"
                          "  AddRowField('ad'); AddDataField('TUTAR'); AddColumnField('YOK');\n"
                          "end;\nbegin end.\n"));
    Run(QStringLiteral("Pivot.zdr"));
    ASSERT_EQ(form->FRaporPageList.Count(), 1);
    TcxPivotGrid* pivot = form->FRaporPageList[0]->P;
    ASSERT_TRUE(pivot);
    // The pivot grid is itself the widget of the tab, while a grid page has its grid inside a
    // container.
    EXPECT_EQ(form->raporPage->widget(0), pivot);
    EXPECT_EQ(pivot->Pivot().AreaFields(PivotArea::Row), QStringList{QStringLiteral("AD")});
    EXPECT_EQ(pivot->Pivot().AreaFields(PivotArea::Data), QStringList{QStringLiteral("TUTAR")});
    EXPECT_TRUE(pivot->Pivot().AreaFields(PivotArea::Column).isEmpty());
    form->resize(900, 500);
    form->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(SaveScreenshot(*form, QStringLiteral("raporex-pivot")).isEmpty());
    emit form->raporPage->tabCloseRequested(0);
    EXPECT_EQ(form->raporPage->count(), 0);
}

TEST_F(RaporExTest, AnAccountStatementShowsItsRowsWithRunningBalances)
{
    Conn().Execute(QStringLiteral("CREATE TABLE TBLCARI (KARTNO INTEGER, FIRMAADI VARCHAR(40))"));
    Conn().Execute(QStringLiteral(
        "CREATE TABLE CARIDOKUM (ID INTEGER, CARIID INTEGER, KAYITTARIHI TIMESTAMP, KARTNO INTEGER, TARIH TIMESTAMP, "
        "BELGENO VARCHAR(20), ISLEM VARCHAR(20), DOVIZ VARCHAR(5), AY INTEGER, YIL INTEGER, TLDURUM VARCHAR(30), "
        "CARIDURUM VARCHAR(30), TUTARI DOUBLE, ISLEMTIPI INTEGER, KUR DOUBLE, ALACAK DOUBLE, BORC DOUBLE, "
        "TLALACAK DOUBLE, TLBORC DOUBLE, CARIBORC DOUBLE, CARIALACAK DOUBLE)"));
    // The second customer is there to show that the statement leaves out foreign rows: document X
    // belongs to customer 8.
    Conn().Execute(QStringLiteral("INSERT INTO TBLCARI VALUES (7, 'Deniz Gıda'), (8, 'Başka')"));
    // F2 is inserted before F1 although its date is later, so the rows come out right only if the
    // statement sorts them by date.
    Conn().Execute(QStringLiteral(
        "INSERT INTO CARIDOKUM (ID, CARIID, KAYITTARIHI, KARTNO, TARIH, BELGENO, CARIBORC, CARIALACAK, TLBORC, TLALACAK) "
        "VALUES (1, 7, '2024-03-02 10:00:00', 1, '2024-03-02 00:00:00', 'F2', 0, 40, 0, 40), "
        "(2, 7, '2024-03-01 10:00:00', 2, '2024-03-01 00:00:00', 'F1', 100, 0, 100, 0), "
        "(3, 8, '2024-03-01 10:00:00', 3, '2024-03-01 00:00:00', 'X', 5, 0, 5, 0), "
        "(4, 7, '2024-03-03 10:00:00', 4, '2024-03-03 00:00:00', 'F3', 0, 90, 0, 90)"));
    const auto saved = MainHooks().newSQLBase;
    // The statement takes its SQL from the object this hook creates, so the hook is set before the
    // run and put back right after it.
    MainHooks().newSQLBase = [] { return std::make_unique<TSQLBase>(); };
    Report(QStringLiteral("Ekstre.zdr"), QStringLiteral("procedure Execute; begin CreateHesapEkstresi(7); end;\nbegin end.\n"));
    Run(QStringLiteral("Ekstre.zdr"));
    MainHooks().newSQLBase = saved;
    ASSERT_EQ(form->FRaporPageList.Count(), 1);
    TRaporPage* page = form->FRaporPageList[0];
    EXPECT_EQ(page->F, QStringLiteral("KARTNO=7"));
    QStringList rows;
    for (page->Q->First(); !page->Q->Eof(); page->Q->Next())
        rows << page->Q->FieldByName(QStringLiteral("BELGENO")).AsString() + u' '
                    + page->Q->FieldByName(QStringLiteral("CARIDURUM")).AsString();
    // The balance adds CARIBORC and subtracts CARIALACAK: 100, then 100 - 40 = 60, then 60 - 90 =
    // -30. The sign is shown as a letter, B while debit prevails and A for credit, so the last row
    // reads 30,00 A.
    EXPECT_EQ(rows, (QStringList{"F1 100,00 B", "F2 60,00 B", "F3 30,00 A"}));
    const TGridTableView& view = page->G->View();
    EXPECT_EQ(view.columns.last().caption, QStringLiteral(" TLDurum"));
    EXPECT_FALSE(view.columns.last().visible);
    // Alignment is a set of flags that may also hold a vertical part, so the test masks out the
    // right-aligned bit.
    EXPECT_TRUE(view.columns[page->G->ColumnIndex(QStringLiteral("CARIDURUM"))].alignment & Qt::AlignRight);
}

// Needs no fixture, since only the class registry is asked and no window is opened.
TEST(RaporExRegistration, TheZepoCommandFindsItsWindowClass)
{
    // The class is looked up by its name as text, so the registration must use exactly this
    // spelling.
    RegisterReportSystem();
    EXPECT_TRUE(IsFormClassRegistered(QStringLiteral("TraporExFrm")));
}

}  // namespace
