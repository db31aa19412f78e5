/*
 * Runs short report scripts through the report window and checks the chart pages they leave:
 * series, titles, printing to PDF and the commands a chart page refuses. Each test writes one
 * script to disk, lets the window read the folder and execute the first command, then inspects the
 * front page and the message boxes the presenter recorded. Script errors arrive as such boxes and
 * not as exceptions, so many tests look at the presenter before the page. The printer factory
 * outlives a single test, so SetUp saves it and TearDown puts it back.
 */
#include "reports/reportsystem/raporchart.h"
#include "reports/reportsystem/raporex.h"

#include "framework/forms/formhooks.h"
#include "platform/report/report.h"
#include "platform/report/reportdataset.h"
#include "platform/ui/dbchart.h"
#include "reports/scripting/zdfrxlibrary.h"
#include "testsupport/officefixture.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>

using namespace zd;

// GoogleTest finds this overload by argument-dependent lookup, so it stands in the global
// namespace beside QString and not in the anonymous one below. With it a failed comparison shows
// readable UTF-8 text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// The report-system window over a report folder of one script and a table of sales by city.
class RaporChartTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first: the table is created through its connection and the window
        // is built on its main window.
        OfficeMainTest::SetUp();
        CreateRoutineLibrary();
        Conn().Execute(QStringLiteral("CREATE TABLE SATIS (ID INTEGER, SEHIR VARCHAR(20), TUTAR DOUBLE, ADET INTEGER)"));
        // The cities are not in alphabetical order, so a chart that sorted its labels would differ
        // from one that keeps the order of the select.
        Conn().Execute(QStringLiteral("INSERT INTO SATIS VALUES (1, 'Ankara', 1250.5, 12), (2, 'İzmir', 300, 4), "
                                      "(3, 'Bursa', 720.25, 9)"));
        form = std::make_unique<TraporExFrm>(main.get());
        savedPrinter = RaporExChartPrinter();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the shared printer factory is put back, then the window
        // goes while the base fixture is still up.
        RaporExChartPrinter() = savedPrinter;
        form.reset();
        OfficeMainTest::TearDown();
    }
    // Runs an Execute routine of this body as the folder's only report "Grafik", the
    // script's other routines after it.
    void RunExecute(const QString& body, const QString& routines = QString())
    {
        const QString path = pathInProgramFolder(QStringLiteral("ZEPO/Grafik.zdr"));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // A fatal assertion leaves only this helper, not the test that called it, so the tests
        // check the outcome again themselves.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((QStringLiteral("procedure Execute; begin\n") + body + QStringLiteral("\nend;\n") + routines +
                    QStringLiteral("begin end.\n"))
                       .toUtf8());
        // Closing flushes the script to disk before the window reads the folder.
        file.close();
        form->ReadRaporFolder();
        // The folder holds a single report, so its command has tag 0.
        form->ExecuteRaporTag(0);
    }
    // Null when there is no page in front or the front page holds no chart, so tests assert on it
    // before using it.
    TDBChart* FrontChart() const
    {
        TRaporPage* page = form->FrontPage();
        return page ? page->C : nullptr;
    }

    // "Ekran Yazdır" prints into this PDF file from now on.
    void PrintInto(const QString& pdf)
    {
        // The path is captured by value because the factory runs later, when the print command is
        // triggered. No orientation is set here, so a landscape page in the output has to come
        // from the printing code.
        RaporExChartPrinter() = [pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setPageSize(QPageSize(QPageSize::A4));
            return printer;
        };
    }

    std::unique_ptr<TraporExFrm> form;
    TChartPrinter savedPrinter;
};

// The single quotes belong to the text, so it can be put into a script as a finished string
// literal. ORDER BY ID fixes the order in which labels and values are compared.
const char kSelect[] = "'SELECT SEHIR, TUTAR, ADET FROM SATIS ORDER BY ID'";

TEST_F(RaporChartTest, SeriesComeFromTheirOwnSelectsByKind)
{
    const QString select = QString::fromLatin1(kSelect);
    // Kinds 0, 1 and 2 give bar, pie and line, and 7, which has no kind of its own, falls back to
    // a bar. The two optional flags cover legend and marks and count as true when left out:
    // 'Çizgi' passes one and still shows both. A single arg call is enough because QString
    // replaces every occurrence of %1.
    RunExecute(QStringLiteral("CreateChart('Satışlar');\n"
                              "AddSeries(%1, 'TUTAR', 'SEHIR', 'Tutar', 0);\n"
                              "AddSeries(%1, 'ADET', 'SEHIR', 'Adet', 1, False, False);\n"
                              "AddSeries(%1, 'ADET', 'SEHIR', 'Çizgi', 2, True);\n"
                              "AddSeries(%1, 'TUTAR', 'SEHIR', 'Başka', 7);")
                   .arg(select));
    // The streamed text is evaluated only when the assertion fails, that is, when there is a box
    // for Last() to return.
    ASSERT_TRUE(presenter.Shown().isEmpty()) << presenter.Last().text.toStdString();
    ASSERT_EQ(form->FRaporPageList.Count(), 1);
    const TRaporPage* page = form->FrontPage();
    ASSERT_TRUE(page && page->C);
    EXPECT_FALSE(page->Q);
    // Four AddSeries calls must give four entries, although they all pass the same select.
    EXPECT_EQ(page->QL->Count(), 4);
    EXPECT_EQ(form->raporPage->widget(0), page->C);
    EXPECT_EQ(form->raporPage->tabText(0), QStringLiteral("Grafik"));
    EXPECT_EQ(page->C->TitleLines(), QStringList{QStringLiteral("Satışlar")});

    struct Expected {
        ChartSeriesKind kind;
        const char* title;
        bool inLegend, marks;
        QList<double> values;
    };
    // Rows follow the order of the AddSeries calls. 'Adet' and 'Çizgi' read the same ADET column,
    // so their values match while kind and flags differ.
    const Expected expected[] = {
        {ChartSeriesKind::Bar, "Tutar", true, true, {1250.5, 300, 720.25}},
        {ChartSeriesKind::Pie, "Adet", false, false, {12, 4, 9}},
        {ChartSeriesKind::Line, "Çizgi", true, true, {12, 4, 9}},
        {ChartSeriesKind::Bar, "Başka", true, true, {1250.5, 300, 720.25}},
    };
    // Fatal, because the loop below indexes exactly four series.
    ASSERT_EQ(page->C->DataSetSeriesCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ChartSeriesInfo info = page->C->DataSetSeries(i);
        EXPECT_EQ(info.kind, expected[i].kind);
        EXPECT_EQ(info.title, QString::fromUtf8(expected[i].title));
        EXPECT_EQ(info.inLegend, expected[i].inLegend);
        EXPECT_EQ(info.marksVisible, expected[i].marks);
        EXPECT_EQ(info.labels, (QStringList{"Ankara", "İzmir", "Bursa"}));
        EXPECT_EQ(info.values, expected[i].values);
    }
    // Emitting the signal stands in for a click on the tab's close button. The window handles it
    // at once, so the count can be checked without running the event loop.
    emit form->raporPage->tabCloseRequested(0);
    EXPECT_EQ(form->FRaporPageList.Count(), 0);
}

TEST_F(RaporChartTest, ALineBreakInTheTitleGivesTwoTitleLines)
{
    // #13#10 is the script's carriage return and line feed. The pair must split the title once and
    // leave no empty line between the parts.
    RunExecute(QStringLiteral("CreateChart('Bir');\nSetChartTitle('Satışlar' + #13#10 + '2026 Yılı');"));
    ASSERT_TRUE(FrontChart());
    EXPECT_EQ(FrontChart()->TitleLines(), (QStringList{"Satışlar", "2026 Yılı"}));
    // The same routine called straight from C++ replaces the whole title: two lines become one.
    SetChartTitle(*form, QStringLiteral("Tek"));
    EXPECT_EQ(FrontChart()->TitleLines(), QStringList{QStringLiteral("Tek")});
}

TEST_F(RaporChartTest, ChartRoutinesLeaveAPageOfAnotherKindAlone)
{
    const QString select = QString::fromLatin1(kSelect);
    // CreateReport brings a grid page to the front, so the AddSeries and SetChartTitle after it
    // meet a page without a chart. They must neither fail nor reach back to the chart page behind
    // it.
    RunExecute(QStringLiteral("CreateChart('Grafik');\n"
                              "CreateReport('', %1, 'SEHIR;TUTAR', '', 0);\n"
                              "AddSeries(%1, 'TUTAR', 'SEHIR', 'Tutar', 0);\n"
                              "SetChartTitle('Yeni');")
                   .arg(select));
    ASSERT_TRUE(presenter.Shown().isEmpty()) << presenter.Last().text.toStdString();
    ASSERT_EQ(form->FRaporPageList.Count(), 2);
    const TRaporPage* grid = form->FrontPage();
    ASSERT_TRUE(grid && grid->G);
    EXPECT_FALSE(grid->QL);
    // The chart page was created first and keeps index 0. It still has its first title and no
    // series.
    const TRaporPage* chart = form->FRaporPageList[0];
    EXPECT_EQ(chart->C->DataSetSeriesCount(), 0);
    EXPECT_EQ(chart->QL->Count(), 0);
    EXPECT_EQ(chart->C->TitleLines(), QStringList{QStringLiteral("Grafik")});
    // Without any page in front as well.
    form->FRaporPageList.Reset();
    // With the page list emptied, both calls must return quietly and create no page of their own.
    AddSeries(*form, QStringLiteral("SELECT 1"), QStringLiteral("A"), QStringLiteral("B"), QString(), 0, true, true);
    SetChartTitle(*form, QStringLiteral("Yok"));
    EXPECT_EQ(form->FRaporPageList.Count(), 0);
}

TEST_F(RaporChartTest, AFailingSeriesSelectIsTheScriptsErrorAndAddsNoSeries)
{
    // The table YOK does not exist, so the select fails in the middle of the script. The
    // SetChartTitle after it would change the title if the script went on.
    RunExecute(QStringLiteral("CreateChart('Grafik');\nAddSeries('SELECT * FROM YOK', 'A', 'B', 'Yok', 0);\n"
                              "SetChartTitle('Sonra');"));
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hata"));
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("YOK")));
    // The page was created before the error and stays open, only without a series.
    ASSERT_TRUE(FrontChart());
    EXPECT_EQ(FrontChart()->DataSetSeriesCount(), 0);
    EXPECT_EQ(form->FrontPage()->QL->Count(), 0);
    // The script stopped at the error.
    EXPECT_EQ(FrontChart()->TitleLines(), QStringList{QStringLiteral("Grafik")});
}

TEST_F(RaporChartTest, PrintingTheScreenPutsTheChartOnOneLandscapePage)
{
    RunExecute(QStringLiteral("CreateChart('Satışlar' + #13#10 + 'Şehirlere Göre');\n"
                              "AddSeries(%1, 'TUTAR', 'SEHIR', 'Tutar', 0);\n"
                              "AddSeries(%1, 'ADET', 'SEHIR', 'Adet', 2);")
                   .arg(QString::fromLatin1(kSelect)));
    ASSERT_TRUE(FrontChart());
    form->resize(1000, 600);
    form->show();
    // Lets the shown window lay itself out and paint before it is captured.
    QCoreApplication::processEvents();
    EXPECT_FALSE(SaveScreenshot(*form, QStringLiteral("raporex-chart")).isEmpty());
    const QString pdf = pathInProgramFolder(QStringLiteral("grafik.pdf"));
    PrintInto(pdf);
    form->cmdPrintScreen->trigger();
    EXPECT_TRUE(presenter.Shown().isEmpty()) << presenter.Last().text.toStdString();
    // The page goes straight to the printer, with no print dialog in between.
    EXPECT_TRUE(presenter.DialogsRun().isEmpty()) << presenter.DialogsRun().join(u' ').toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to one character, so the binary PDF can be searched as text without
    // losing bytes.
    const QString text = QString::fromLatin1(file.readAll());
    // The character after "/Page" must not be an s, otherwise the "/Type /Pages" node of the page
    // tree would count as a page too.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 1);
    // Captures the width and height of the page box. A4 in landscape is about 842 by 595 points,
    // so the first number must be the larger.
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)")).match(text);
    ASSERT_TRUE(box.hasMatch());
    EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble());
}

TEST_F(RaporChartTest, APrinterThatTakesNothingIsReported)
{
    RunExecute(QStringLiteral("CreateChart('Satışlar');"));
    ASSERT_TRUE(FrontChart());
    // The folders in this path do not exist, so the PDF writer cannot open its file and printing
    // fails to start.
    const QString pdf = pathInProgramFolder(QStringLiteral("yok/klasor/grafik.pdf"));
    PrintInto(pdf);
    form->cmdPrintScreen->trigger();
    // Exactly one box: the script ran without an error and the failed print is reported once.
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hata"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Grafik Yazdırılamadı"));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(RaporChartTest, LayoutAndExportCommandsRefuseAChartPage)
{
    // The report has a layout, so only the chart page stands in the commands' way.
    const QString layout = pathInProgramFolder(QStringLiteral("ZEPO/grafik.fr3"));
    // The folder is needed already here, before RunExecute would create it.
    QDir().mkpath(QFileInfo(layout).path());
    TReport stored;
    // The stored layout has a dataset of another name than the one put into the window's report
    // below, so a command that loaded the layout would show in the final checks of the loop.
    stored.CreateQuery(QStringLiteral("KAYITLI"));
    ASSERT_TRUE(stored.SaveToFile(layout));
    RunExecute(QStringLiteral("CreateChart('Satışlar');\nAddSeries(%1, 'TUTAR', 'SEHIR', 'Tutar', 0);")
                   .arg(QString::fromLatin1(kSelect)),
               QStringLiteral("function RaporFileName: String; begin Result := ZEPODIR + 'grafik.fr3'; end;\n"));
    ASSERT_TRUE(FrontChart());
    ASSERT_TRUE(presenter.Shown().isEmpty()) << presenter.Last().text.toStdString();
    int designed = 0;
    const auto savedDesigner = FormHooks().designReport;
    // Counts the calls instead of opening a designer.
    FormHooks().designReport = [&](TReport&) { ++designed; };
    form->frxR->CreateQuery(QStringLiteral("ONCEKI"));

    struct Case {
        const char* name;
        QAction* command;
        const char* text;
    };
    const char* const unsupported = "Bu İşlem Grafikler İçin Desteklenmiyor";
    const Case cases[] = {
        {"Rapor Dizayn", form->cmdRaporDizayn, "Grafik İşlemi Raporu Dizayn Edilemez"},
        {"Rapor Göster", form->cmdViewRapor, "Grafik İşlemi Raporu Gösterilemez"},
        {"xls", form->cmdSaveExcel, unsupported},
        {"xml", form->cmdSaveXML, unsupported},
        {"txt", form->cmdSaveText, unsupported},
        {"html", form->cmdSaveHTML, unsupported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes pile up over the cases, so each case compares with the number before its own
        // trigger.
        const qsizetype boxes = presenter.Shown().size();
        // The commands stay enabled on a chart page. The refusal comes as a message when they are
        // triggered.
        ASSERT_TRUE(c.command->isEnabled());
        c.command->trigger();
        ASSERT_EQ(presenter.Shown().size(), boxes + 1);
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hata"));
        EXPECT_EQ(presenter.Last().text, QString::fromUtf8(c.text));
        // No designer, viewer or file dialog, and the window's report as it was.
        EXPECT_EQ(designed, 0);
        EXPECT_TRUE(presenter.DialogsRun().isEmpty()) << presenter.DialogsRun().join(u' ').toStdString();
        ASSERT_EQ(form->frxR->Datasets().size(), 1);
        EXPECT_EQ(form->frxR->Datasets().front()->Name(), QStringLiteral("ONCEKI"));
    }
    FormHooks().designReport = savedDesigner;
    // The refused commands must leave the chart page and its one series in place.
    EXPECT_EQ(form->FRaporPageList.Count(), 1);
    EXPECT_EQ(FrontChart()->DataSetSeriesCount(), 1);
}

}  // namespace
