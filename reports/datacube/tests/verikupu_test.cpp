/*
 * Drives the cube window through its actions against a small sales table and checks the pivot, the
 * page shown and the files written. The fixture builds the table and a first window for each test.
 * File dialogs are answered by a presenter, whose answer has to be registered before the command
 * that opens the dialog is triggered. Round trips read a saved pair back in a second window, so
 * state left in the first cannot make them pass.
 */
#include "reports/datacube/cubefiles.h"
#include "reports/datacube/registerdatacube.h"
#include "reports/datacube/verikupu.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/formclasses.h"
#include "platform/db/query.h"
#include "platform/ui/pivotgrid.h"
#include "platform/ui/synsqledit.h"
#include "testsupport/officefixture.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QColor>
#include <QPixmap>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace zd;

// Google Test finds this by argument lookup, so it has to stand in the global namespace with
// QString and not in the anonymous one below.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// The order of the columns matters: new fields are expected in the filter area as
// "BOLGE,URUN,TUTAR".
const char kSql[] = "SELECT BOLGE, URUN, TUTAR FROM SATIS";

// The cube over a table of sales by region and product; file dialogs answered with the
// path a test names.
class VeriKupuTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        OfficeMainTest::SetUp();
        Conn().Execute(QStringLiteral("CREATE TABLE SATIS (BOLGE VARCHAR(20), URUN VARCHAR(20), TUTAR DOUBLE)"));
        // Ege and Çay occur together twice, with 10 and 2, so a cell of 12 shows that rows are
        // summed and not overwritten.
        Conn().Execute(QStringLiteral("INSERT INTO SATIS VALUES ('Ege', 'Çay', 10), ('Ege', 'Şeker', 5), "
                                      "('İç Anadolu', 'Çay', 7), ('İç Anadolu', 'Şeker', 3), ('Ege', 'Çay', 2)"));
        form = NewCube();
    }
    void TearDown() override
    {
        // The cube is a Qt child of main but owned by this pointer. It has to go before main does,
        // or both would delete it.
        form.reset();
        OfficeMainTest::TearDown();
    }
    std::unique_ptr<TveriKupu> NewCube()
    {
        // A test may hold several cubes at once; each is shown and given a round of events before
        // the test looks at it.
        auto cube = std::make_unique<TveriKupu>(main.get());
        cube->show();
        QCoreApplication::processEvents();
        return cube;
    }
    void AnswerFileDialog(const QString& path)
    {
        // This only registers the answer. The path is captured by value because the lambda runs
        // later, when a command opens its dialog.
        presenter.OnDialog(QStringLiteral("QFileDialog"), [path](QDialog& dialog) {
            static_cast<QFileDialog&>(dialog).selectFile(path);
            return int(QDialog::Accepted);
        });
    }
    void Run(TveriKupu& cube, const QString& sql)
    {
        // The query goes through the editor and the action, the same way a user's run does, so the
        // page change and any error message are part of what is tested.
        cube.sqlMemo->setPlainText(sql);
        cube.cmdRunSQL->trigger();
    }
    // A run with BOLGE in the rows, URUN in the columns and TUTAR summed.
    void RunArranged(TveriKupu& cube)
    {
        Run(cube, QString::fromLatin1(kSql));
        // A run leaves the three fields in the filter area. They are moved one by one, and a
        // single LayoutChanged follows for all the moves.
        cube.vkGrid->MoveField(QStringLiteral("BOLGE"), PivotArea::Row);
        cube.vkGrid->MoveField(QStringLiteral("URUN"), PivotArea::Column);
        cube.vkGrid->MoveField(QStringLiteral("TUTAR"), PivotArea::Data);
        cube.vkGrid->LayoutChanged();
    }
    static QStringList Areas(TveriKupu& cube)
    {
        // The result has one entry per area in the order filter, row, column, data, with field
        // names joined by commas. The arrangement above gives "", "BOLGE", "URUN", "TUTAR".
        QStringList areas;
        for (PivotArea area : {PivotArea::Filter, PivotArea::Row, PivotArea::Column, PivotArea::Data})
            areas << cube.vkGrid->Pivot().AreaFields(area).join(u',');
        return areas;
    }
    static QByteArray Contents(const QString& path)
    {
        // A file that cannot be opened reads as empty, so a test that relies on the contents also
        // needs a known text or a least size to compare with.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void Save(TveriKupu& cube, const QString& path)
    {
        AnswerFileDialog(path);
        cube.cmdSave->trigger();
    }
    void Open(TveriKupu& cube, const QString& path)
    {
        AnswerFileDialog(path);
        cube.cmdOpen->trigger();
    }

    std::unique_ptr<TveriKupu> form;
};

TEST_F(VeriKupuTest, TheWindowWithItsCommandsAndOptions)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Veri Küpü"));
    EXPECT_EQ(form->pageControl->currentWidget(), form->tabSQL);
    EXPECT_EQ(form->pageControl->tabText(0), QStringLiteral("SQL"));
    EXPECT_EQ(form->pageControl->tabText(1), QStringLiteral("Sonuçlar"));
    QStringList bar;
    // cmdSaveExcel is inherited, so its place between save and run shows that the cube has put it
    // on its own bar.
    for (QAction* action : form->barVeriKupu->actions())
        bar << action->objectName() + u'=' + action->text();
    EXPECT_EQ(bar, (QStringList{"cmdOpen=Küp Dosyası Aç", "cmdSave=Küp Dosyası Sakla", "cmdSaveExcel=Excel Olarak Sakla",
                                "cmdRunSQL=Çalıştır", "cmdSecenekler=Seçenekler", "cmdClose=Çıkış"}));
    QStringList options;
    for (QAction* action : form->cmdSecenekler->menu()->actions()) {
        // An entry reads caption, tag, check. The two expanding entries carry no tag property,
        // which reads as empty text and leaves a bare slash at their end.
        options << (action->isSeparator() ? QStringLiteral("-")
                                          : action->text() + u'/' + action->property("tag").toString() +
                                                (action->isCheckable() ? QStringLiteral("/check") : QString()));
    }
    EXPECT_EQ(options, (QStringList{"En İyi Uzunluk/4", "-", "Hepsini Aç/", "Hepsini Kapat/", "-",
                                    "Veri Alanı/0/check", "Sütun Alanı/1/check", "Satır Alanı/2/check",
                                    "Tüm Alanlar/3/check", "Sütun Toplamı/5/check", "Sütun Genel Toplamı/6/check",
                                    "Satır Toplamı/7/check", "Satır Genel Toplamı/8/check"}));
}

TEST_F(VeriKupuTest, TheCommandOpensTheCubeModallyWithItsSqlPage)
{
    RegisterDataCube();
    QString shown;
    // The answer runs while the cube is up as a modal dialog, so what it sees is copied into a
    // string that outlives the window.
    presenter.OnDialog(QStringLiteral("veriKupu"), [&shown](QDialog& dialog) {
        auto& cube = static_cast<TveriKupu&>(dialog);
        shown = cube.windowTitle() + u'/' + cube.pageControl->tabText(cube.pageControl->currentIndex());
        return int(QDialog::Rejected);
    });
    main->ShowModuleModal(-1, QStringLiteral("TveriKupu"), false);
    EXPECT_EQ(shown, QStringLiteral("Veri Küpü/SQL"));
}

TEST_F(VeriKupuTest, TheBarShowsItsSixImagesOfTheMainWindowsLargeList)
{
    // A large list whose every image is a colour of its own index.
    main->tbLarge.Clear();
    // The index is the colour itself: image 272 is filled with 0x000110, so one pixel tells which
    // image it came from. 400 images cover the highest index expected, 346.
    for (int i = 0; i < 400; ++i) {
        QPixmap picture(32, 32);
        picture.fill(QColor::fromRgb(QRgb(0xFF000000u | uint(i))));
        main->tbLarge.Add(picture);
    }
    main->MainImages32 = &main->tbLarge;
    // Images are copied while a cube is built, so the one from SetUp came too early and a new one
    // is made after the list is in place.
    const auto cube = NewCube();
    ASSERT_EQ(cube->largeImages.Count(), 6);
    const int expected[] = {194, 191, 272, 152, 346, 309};
    QAction* const bar[] = {cube->cmdOpen, cube->cmdSave, cube->cmdSaveExcel, cube->cmdRunSQL, cube->cmdSecenekler,
                            cube->cmdClose};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // The mask drops the alpha byte and leaves the index. The copied list is checked first,
        // then the button's icon, which pins each command to its image.
        EXPECT_EQ(cube->largeImages.Image(i).toImage().pixel(16, 16) & 0xFFFFFFu, uint(expected[i]));
        EXPECT_EQ(bar[i]->icon().pixmap(32, 32).toImage().pixel(16, 16) & 0xFFFFFFu, uint(expected[i]));
    }
}

TEST_F(VeriKupuTest, ExpandingCollapsingAndFittingActOnTheWholePivot)
{
    Run(*form, QString::fromLatin1(kSql));
    form->vkGrid->MoveField(QStringLiteral("BOLGE"), PivotArea::Row);
    // Both text fields go into the rows so that each region has products to open.
    form->vkGrid->MoveField(QStringLiteral("URUN"), PivotArea::Row);
    form->vkGrid->MoveField(QStringLiteral("TUTAR"), PivotArea::Data);
    form->vkGrid->LayoutChanged();
    form->cmdViewCollapseAll->trigger();
    // Only differences from this count are checked, so the number of header and total rows need
    // not be known.
    const int collapsed = form->vkGrid->RowCount();
    form->cmdViewExpandAll->trigger();
    // Each region's row opens on its two products, its total after them.
    EXPECT_EQ(form->vkGrid->RowCount(), collapsed + 2 * 2);
    form->cmdViewCollapseAll->trigger();
    EXPECT_EQ(form->vkGrid->RowCount(), collapsed);

    QTableWidget* table = form->vkGrid->Table();
    // Three pixels is too narrow for the captions, so a column that best fit passed over would
    // show below.
    for (int column = 0; column < table->columnCount(); ++column)
        table->setColumnWidth(column, 3);
    form->cmdViewBestFit->trigger();
    for (int column = 0; column < table->columnCount(); ++column)
        EXPECT_GT(table->columnWidth(column), 3) << column;
    // Best fit has to reach the field as well as the table; BOLGE is the first row field and
    // stands in column 0.
    EXPECT_EQ(form->vkGrid->FieldByName(QStringLiteral("BOLGE"))->width, table->columnWidth(0));
}

TEST_F(VeriKupuTest, RunningFillsThePivotAndShowsTheResults)
{
    Run(*form, QString::fromLatin1(kSql));
    EXPECT_EQ(form->pageControl->currentWidget(), form->tabSonuclar);
    EXPECT_EQ(Areas(*form), (QStringList{"BOLGE,URUN,TUTAR", "", "", ""}));
    // The fields are spread over the areas first, so one that survived the next run would show up
    // outside the filter area.
    RunArranged(*form);
    // Running again makes the fields afresh from the query.
    Run(*form, QStringLiteral("SELECT URUN, SUM(TUTAR) AS TOPLAM FROM SATIS GROUP BY URUN"));
    EXPECT_EQ(Areas(*form), (QStringList{"URUN,TOPLAM", "", "", ""}));
}

TEST_F(VeriKupuTest, AFailingQueryLeavesThePivotWithoutFields)
{
    RunArranged(*form);
    // The run above ended on the results page. Going back to the query lets the last check show
    // that a failed run does not turn the page.
    form->pageControl->setCurrentWidget(form->tabSQL);
    Run(*form, QStringLiteral("SELECT * FROM YOKTABLO"));
    EXPECT_FALSE(presenter.Shown().isEmpty());
    EXPECT_TRUE(form->vkGrid->Pivot().fields.isEmpty());
    EXPECT_EQ(form->pageControl->currentWidget(), form->tabSQL);
}

TEST_F(VeriKupuTest, ASavedCubeOpensAgainWithItsAreasAndSwitches)
{
    RunArranged(*form);
    form->OnViewCommands(5);  // column totals off
    form->OnViewCommands(1);  // column header area off
    const QString path = pathInProgramFolder(QStringLiteral("satis.SQL"));
    Save(*form, path);
    EXPECT_EQ(Contents(path), QByteArray(kSql));
    EXPECT_TRUE(QFile::exists(pathInProgramFolder(QStringLiteral("satis.zdg"))));

    auto opened = NewCube();
    Open(*opened, path);
    EXPECT_EQ(opened->sqlMemo->toPlainText(), QString::fromLatin1(kSql));
    EXPECT_EQ(Areas(*opened), (QStringList{"", "BOLGE", "URUN", "TUTAR"}));
    // Opening fills the pivot but stays on the query page, unlike a run.
    EXPECT_EQ(opened->pageControl->currentWidget(), opened->tabSQL);
    EXPECT_FALSE(opened->cmdViewColumnTotal->isChecked());
    EXPECT_FALSE(opened->cmdViewColumnField->isChecked());
    // Row totals were never touched, so a restore that simply cleared the switches would fail
    // here.
    EXPECT_TRUE(opened->cmdViewRowTotal->isChecked());
    EXPECT_EQ(opened->vkGrid->RowCount(), form->vkGrid->RowCount());

    // Saving over it replaces both files.
    Run(*opened, QStringLiteral("SELECT URUN, TUTAR FROM SATIS"));
    // TUTAR stays in the filter area this time. All four areas then differ from the first save,
    // and a layout file left over from it would be noticed.
    opened->vkGrid->MoveField(QStringLiteral("URUN"), PivotArea::Row);
    Save(*opened, path);
    auto again = NewCube();
    Open(*again, path);
    EXPECT_EQ(again->sqlMemo->toPlainText(), QStringLiteral("SELECT URUN, TUTAR FROM SATIS"));
    EXPECT_EQ(Areas(*again), (QStringList{"TUTAR", "URUN", "", ""}));
}

TEST_F(VeriKupuTest, AQueryFileAloneOpensWithTheFieldsOfTheQuery)
{
    const QString path = pathInProgramFolder(QStringLiteral("yalniz.SQL"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kSql);
    file.close();
    // There is no ".zdg" beside this file. The fields then stay where a run puts them, and no
    // message is due.
    Open(*form, path);
    EXPECT_EQ(Areas(*form), (QStringList{"BOLGE,URUN,TUTAR", "", "", ""}));
    EXPECT_EQ(form->pageControl->currentWidget(), form->tabSQL);
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST_F(VeriKupuTest, ASaveThatFailsHalfWayLeavesTheOldCubeWhole)
{
    RunArranged(*form);
    const QString path = pathInProgramFolder(QStringLiteral("eski.SQL"));
    Save(*form, path);
    const QByteArray oldSql = Contents(path);
    const QByteArray oldLayout = Contents(CubeLayoutFileName(path));
    // The old layout has to be well above the limit of 100 bytes set below, or the comparison at
    // the end would say little about a save cut short.
    ASSERT_GT(oldLayout.size(), 200);

    // The new query fits under the file size limit, its layout does not.
    Run(*form, QStringLiteral("SELECT URUN FROM SATIS"));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an ordinary error that the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The new query has 22 bytes and fits. Only the soft limit is lowered, so the process may
    // raise it again without special rights.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Save(*form, path);
    // The limit and the handler go back before the checks, because a failing ASSERT returns at
    // once and would leave them set for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Küp Dosyası Saklanamadı"));
    EXPECT_EQ(Contents(path), oldSql);
    EXPECT_EQ(Contents(CubeLayoutFileName(path)), oldLayout);
    // The pattern also matches temporaries named after the query file, so this shows that none
    // stayed behind.
    EXPECT_EQ(QDir(programFolder()).entryList({QStringLiteral("eski.*")}, QDir::Files),
              (QStringList{"eski.SQL", "eski.zdg"}));
}

TEST_F(VeriKupuTest, EachSwitchGoesOffAndOnWithItsCheckButton)
{
    RunArranged(*form);
    // Pairs a button with the pivot setting it drives. The setting is read from the grid, so a
    // check mark that moves without the pivot is caught.
    struct Case {
        QAction* TveriKupu::*action;
        std::function<bool(TcxPivotGrid&)> state;
    };
    const Case cases[] = {
        {&TveriKupu::cmdViewDataField, [](TcxPivotGrid& p) { return p.ShowHeaders(PivotArea::Data); }},
        {&TveriKupu::cmdViewColumnField, [](TcxPivotGrid& p) { return p.ShowHeaders(PivotArea::Column); }},
        {&TveriKupu::cmdViewRowField, [](TcxPivotGrid& p) { return p.ShowHeaders(PivotArea::Row); }},
        {&TveriKupu::cmdViewAlanlar, [](TcxPivotGrid& p) { return p.ShowHeaders(PivotArea::Filter); }},
        {&TveriKupu::cmdViewColumnTotal, [](TcxPivotGrid& p) { return p.ShowTotals(PivotArea::Column); }},
        {&TveriKupu::cmdViewColumnGrandTotal, [](TcxPivotGrid& p) { return p.ShowGrandTotals(PivotArea::Column); }},
        {&TveriKupu::cmdViewRowTotal, [](TcxPivotGrid& p) { return p.ShowTotals(PivotArea::Row); }},
        {&TveriKupu::cmdViewRowGrandTotal, [](TcxPivotGrid& p) { return p.ShowGrandTotals(PivotArea::Row); }},
    };
    const int rows = form->vkGrid->RowCount();
    for (const Case& c : cases) {
        QAction* action = (*form).*(c.action);
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_TRUE(action->isChecked());
        action->trigger();
        EXPECT_FALSE(c.state(*form->vkGrid));
        EXPECT_FALSE(action->isChecked());
        action->trigger();
        EXPECT_TRUE(c.state(*form->vkGrid));
        EXPECT_TRUE(action->isChecked());
    }
    // Each switch has been flipped twice by now, so the count has to be back at its start; the
    // grand total of the rows then accounts for exactly one line.
    EXPECT_EQ(form->vkGrid->RowCount(), rows);
    form->cmdViewRowGrandTotal->trigger();
    EXPECT_EQ(form->vkGrid->RowCount(), rows - 1);
}

TEST_F(VeriKupuTest, TheExcelFileHoldsThePivotsCells)
{
    RunArranged(*form);
    // The name is given without an extension, and the command is expected to add ".xls".
    const QString path = pathInProgramFolder(QStringLiteral("kup"));
    AnswerFileDialog(path);
    form->cmdSaveExcel->trigger();
    const QString xls = path + QStringLiteral(".xls");
    ASSERT_TRUE(QFile::exists(xls));
    // That the file exists has been checked already; only the reading of its cells depends on
    // LibreOffice.
    const QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QProcess convert;
    convert.setWorkingDirectory(programFolder());
    // A profile of its own inside the program folder keeps the conversion apart from the user's
    // settings and from a LibreOffice already running.
    convert.start(office, {QStringLiteral("-env:UserInstallation=file://") + pathInProgramFolder(QStringLiteral("lo")),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                           QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                           QStringLiteral("--outdir"), programFolder(), xls});
    // The wait is in milliseconds: two minutes, which leaves room for the first start with a new
    // profile.
    ASSERT_TRUE(convert.waitForFinished(120000));
    const QString csv = QString::fromUtf8(Contents(pathInProgramFolder(QStringLiteral("kup.csv"))));
    ASSERT_FALSE(csv.isEmpty()) << convert.readAllStandardError().toStdString();
    // Ege and Çay give 10 + 2 = 12, and with 5 for Şeker the row comes to 17. The column totals 19
    // and 8 and the row totals 17 and 10 both add up to 27.
    EXPECT_EQ(csv.trimmed().split(u'\n'),
              (QStringList{"BOLGE,URUN,,", ",Çay,Şeker,Genel Toplam", ",TUTAR,TUTAR,TUTAR", "Ege,12,5,17",
                           "İç Anadolu,7,3,10", "Genel Toplam,19,8,27"}));
}

TEST_F(VeriKupuTest, PicturedWithAPivot)
{
    RunArranged(*form);
    form->vkGrid->BestFit();
    form->resize(900, 500);
    QCoreApplication::processEvents();
    // Only a non-empty result is asked for; the look of the picture is not compared with anything.
    EXPECT_FALSE(SaveScreenshot(*form, QStringLiteral("verikupu-pivot")).isEmpty());
}

}  // namespace
