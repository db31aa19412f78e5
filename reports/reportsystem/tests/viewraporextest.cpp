/*
 * Checks the result viewer of report-system reports: a stored layout is loaded, the script's
 * RaporLoad may change its queries, and the prepared pages are shown. SetUp stores one layout
 * listing the cities and registers a handler that copies the viewer's title, status, page count
 * and text into members while the dialog runs. ViewWith then makes a page and opens the viewer on
 * it, after which a test reads those members. Two tests build the viewer by hand instead, setting
 * its fields before show.
 */
#include "reports/reportsystem/viewraporex.h"

#include "reports/reportsystem/tests/raporexfixture.h"

#include "framework/data/basedatamod.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"
#include "reports/querybuilder/queryreport.h"
#include "reports/scripting/scriptform.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>

namespace {

// Items are joined with a bar so that two neighbouring texts cannot run together into a false
// match.
QString PreparedText(const TReport& report)
{
    QString text;
    for (const auto& page : report.Prepared().pages)
        for (const auto& item : page.items)
            text += item.text + u'|';
    return text;
}

// A report "Liste" whose layout lists the cities; the result viewer is looked at while the
// presenter runs it.
class ViewRaporExTest : public RaporExTest {
protected:
    void SetUp() override
    {
        RaporExTest::SetUp();
        TReport layout;
        // The layout lists all cities, with no filter of its own, so a shorter list in the viewer
        // has to come from RaporLoad.
        BuildQueryReport(layout, Conn(), QStringLiteral("SELECT AD FROM SEHIRLER ORDER BY ID"),
                         {QStringLiteral("Şehir Listesi"), QStringLiteral("alt"), true, true});
        layoutFile = pathInProgramFolder(QStringLiteral("ZEPO/liste.fr3"));
        QDir().mkpath(QFileInfo(layoutFile).path());
        ASSERT_TRUE(layout.SaveToFile(layoutFile));
        presenter.OnDialog(QStringLiteral("TviewRaporExFrm"), [this](QDialog& dialog) {
            auto& viewer = static_cast<TviewRaporExFrm&>(dialog);
            viewer.show();
            // Events posted by show are worked off before the viewer is read.
            QCoreApplication::processEvents();
            caption = viewer.windowTitle();
            status = viewer.statusPanel->text();
            pages = viewer.preview()->PageCount();
            text = viewer.ShownReport() ? PreparedText(*viewer.ShownReport()) : QString();
            if (!screenshot.isEmpty())
                EXPECT_FALSE(SaveScreenshot(viewer, screenshot).isEmpty());
            return int(QDialog::Accepted);
        });
    }
    // The window with one page of the report made with that filter, the viewer opened on it.
    void ViewWith(const QString& script, const QString& filter = QStringLiteral("ID > 1"))
    {
        // The filter is pasted into a quoted script string, so it must not hold a single quote.
        // The extra script text lands between RaporFileName and the main block, where procedures
        // are declared.
        Report(QStringLiteral("Liste.zdr"),
               QStringLiteral("procedure Execute; begin CreateReport('") + filter
                   + QStringLiteral("', 'SELECT * FROM SEHIRLER', 'AD', '', 0); end;\n"
                                    "function RaporFileName: String; begin Result := ZEPODIR + 'liste.fr3'; end;\n")
                   + script + QStringLiteral("\nbegin end.\n"));
        Run(QStringLiteral("Liste.zdr"));
        ASSERT_EQ(form->FRaporPageList.Count(), 1);
        form->cmdViewRapor->trigger();
    }

    QString layoutFile;
    QString caption, status, text, screenshot;
    // Stays -1 when the viewer never ran, which differs from a viewer with 0 pages.
    int pages = -1;
};

TEST_F(ViewRaporExTest, AReportWithoutRaporLoadShowsItsLayoutAsStored)
{
    screenshot = QStringLiteral("viewraporex");
    ViewWith(QString());
    EXPECT_TRUE(presenter.Shown().isEmpty());
    EXPECT_EQ(caption, QStringLiteral("ZEPO - liste.fr3"));
    EXPECT_EQ(status, layoutFile);
    EXPECT_EQ(pages, 1);
    // Ankara is in the list although the page's filter is ID > 1: without RaporLoad nothing
    // applies the filter to the layout.
    for (const char* city : {"Şehir Listesi", "Ankara", "İzmir", "Bursa", "Adana"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(city))) << city;
}

TEST_F(ViewRaporExTest, RaporLoadPreparesTheLayoutWithThePageFilter)
{
    // The new SQL replaces that of the layout's KullaniciQ query and carries the page's filter, so
    // ID IN (2, 4) leaves İzmir and Adana.
    ViewWith(QStringLiteral("procedure RaporLoad; begin\n"
                            "  if READFILTERONLY then SetQuerySQL('KullaniciQ', 'SELECT AD FROM SEHIRLER WHERE ' + FFilter + ' ORDER BY ID');\n"
                            "end;"),
             QStringLiteral("ID IN (2, 4)"));
    EXPECT_TRUE(presenter.Shown().isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("İzmir")));
    EXPECT_TRUE(text.contains(QStringLiteral("Adana")));
    EXPECT_FALSE(text.contains(QStringLiteral("Ankara")));
}

TEST_F(ViewRaporExTest, AScriptThatDoesNotCompileIsReportedAndPreparesNothing)
{
    const QString script = Report(QStringLiteral("Kirik.zdr"), QStringLiteral("procedure RaporLoad; begin x := ; end;\nbegin end.\n"));
    TviewRaporExFrm viewer(form.get());
    viewer.FScriptName = script;
    viewer.FReportName = layoutFile;
    viewer.show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı Kod"));
    EXPECT_EQ(viewer.preview()->PageCount(), 0);
    // Compilation comes before loading, so the shared report has not received the layout.
    EXPECT_TRUE(form->GetDataMod()->report().Pages().empty());
}

TEST_F(ViewRaporExTest, AMissingLayoutIsReportedAndNoViewerOpens)
{
    Report(QStringLiteral("Yok.zdr"),
           QStringLiteral("procedure Execute; begin CreateReport('', 'SELECT * FROM SEHIRLER', 'AD', '', 0); end;\n"
                          "function RaporFileName: String; begin Result := ZEPODIR + 'yok.fr3'; end;\nbegin end.\n"));
    Run(QStringLiteral("Yok.zdr"));
    form->cmdViewRapor->trigger();
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Dosya Bulunamadı"));
    EXPECT_TRUE(presenter.Last().text.endsWith(QStringLiteral("yok.fr3\r\nBulunamadı")));
    // The missing file is noticed before a viewer is run, so its class is not among the dialogs.
    EXPECT_FALSE(presenter.DialogsRun().contains(QStringLiteral("zd::TviewRaporExFrm")));
}

// The viewer opened by hand on a script with a ".DFM" beside it.
TEST_F(ViewRaporExTest, AFilterFormIsReadWithoutShowingAndAFormWithoutScriptPreparesNothing)
{
    Report(QStringLiteral("F.DFM"), QStringLiteral("object FiltreForm: TForm\r\n"
                                                   "  object Edit1: TEdit\r\n    Text = 'ID < 3'\r\n  end\r\nend\r\n"));
    // FScriptName only leads to the form here: with F.DFM beside it, F.pas itself is not run, and
    // RaporLoad has to come from F.ZDR.
    const QString script = Report(QStringLiteral("F.pas"), QStringLiteral("begin end.\n"));
    struct Case {
        const char* name;
        const char* zdr;  // nullptr: none beside the form
        int pages;
    };
    // The order matters: F.ZDR stays on disk once written, so the case without it has to run
    // first.
    const Case cases[] = {
        {"form without script", nullptr, 0},
        {"form with script",
         "procedure RaporLoad; begin\n"
         "  SetQuerySQL('KullaniciQ', 'SELECT AD FROM SEHIRLER WHERE ' + FFilter + ' AND ' + Edit1.Text);\nend;\n"
         "begin end.\n",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.zdr)
            Report(QStringLiteral("F.ZDR"), QString::fromLatin1(c.zdr));
        TviewRaporExFrm viewer(form.get());
        viewer.FScriptName = script;
        viewer.FReportName = layoutFile;
        // Together with Edit1's ID < 3 this leaves ID 2, İzmir, which shows that both the filter
        // and the hidden form's control reached the query.
        viewer.FFilter = QStringLiteral("ID > 1");
        viewer.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(presenter.Shown().isEmpty());
        EXPECT_EQ(viewer.preview()->PageCount(), c.pages);
        EXPECT_FALSE(ScriptFormSlot::Instance().Window());
        if (c.pages) {
            const QString shown = PreparedText(*viewer.ShownReport());
            EXPECT_TRUE(shown.contains(QStringLiteral("İzmir")));
            EXPECT_FALSE(shown.contains(QStringLiteral("Ankara")));
            EXPECT_FALSE(shown.contains(QStringLiteral("Bursa")));
        }
    }
}

}  // namespace
