/*
 * Checks how TmainDM finds, loads, changes and previews report layouts. The fixture writes two
 * small layouts below the test's program folder and points sReportdir at them. The tests load a
 * layout by name, change it through the data module's helpers and read the result back from
 * dm->report(). Messages and dialogs are captured by the ScriptedPresenter, a layout that cannot
 * be parsed shows up in the log, and the install and viewer hooks are lambdas that record their
 * calls.
 */
#include "framework/data/dm.h"
#include "testsupport/appservicesfixture.h"
#include "testsupport/scriptedpresenter.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// The data module's report helpers over layouts in a report folder of the test's own.
class DataModuleReportsTest : public AppServicesTest {
protected:
    // The base fixture goes first because options() and programFolder() are used right after it,
    // and the options are set before the data module is constructed. mkpath creates RAPOR on the
    // way to Stok, so both layouts have a folder to be saved in.
    void SetUp() override
    {
        AppServicesTest::SetUp();
        options().SetServerType(ssSQLite);
        options().SetFirmaDatabase(QStringLiteral("DONEM"));
        dm = std::make_unique<TmainDM>();
        QDir(programFolder()).mkpath(QStringLiteral("RAPOR/Stok"));
        dm->sReportdir = programFolder() + QStringLiteral("/RAPOR/");
        WriteLayout(QStringLiteral("RAPOR/Etiket.fr3"), QStringLiteral("Etiket"));
        WriteLayout(QStringLiteral("RAPOR/Stok/Deger.fr3"), QStringLiteral("Deger"));
    }
    // The data module is destroyed by hand because members outlive TearDown; without the reset it
    // would still exist after the base fixture has been torn down.
    void TearDown() override
    {
        dm.reset();
        AppServicesTest::TearDown();
    }

    // The title is what tells one loaded layout from another. The names stokQ, KARTNO and
    // headerView are looked up by the tests below, so renaming one here breaks them. A failed save
    // leaves this helper, not SetUp, because ASSERT_TRUE returns from the enclosing void function.
    void WriteLayout(const QString& relative, const QString& title)
    {
        TReport layout;
        ReportQuery* q = layout.CreateQuery(QStringLiteral("stokQ"));
        q->SetSql(QStringLiteral("SELECT 1 AS KARTNO WHERE 1 = :KARTNO"));
        ReportBand* band = layout.AddPage(QStringLiteral("Sayfa"))->AddBand(ReportBand::ReportTitle, QStringLiteral("T"));
        band->Add<ReportMemo>(QStringLiteral("headerView"))->text = title;
        ASSERT_TRUE(layout.SaveToFile(pathInProgramFolder(relative)));
    }
    // Gives an empty text when the report has no headerView, so a cleared report fails a
    // comparison instead of dereferencing null.
    QString Title() const
    {
        const ReportMemo* memo = dm->report().FindMemo(QStringLiteral("headerView"));
        return memo ? memo->text : QString();
    }

    ScriptedPresenter presenter;
    // Must stay below presenter: members are destroyed in reverse order, so the scope ends while
    // the presenter it refers to still exists.
    ScopedPresenter scoped{presenter};
    std::unique_ptr<TmainDM> dm;
};

TEST_F(DataModuleReportsTest, LoadReportFindsLayoutsByNameAndFolder)
{
    int installs = 0;
    dm->InstallReportLibrary = [&](TReport&) { ++installs; };
    const struct {
        const char* name;
        const char* title;
    } cases[] = {
        {"Etiket", "Etiket"},          // bare name: the report folder and ".fr3"
        {"ETIKET.FR3", "Etiket"},      // the case of the name does not matter
        {"Stok\\Deger", "Deger"},      // a stored "\" separates folders
    };
    for (const auto& c : cases) {
        QString name = QString::fromUtf8(c.name);
        // Turns the third name into a full path written with backslashes. With a program folder of
        // /tmp/x it becomes \tmp\x\RAPOR\Stok\Deger, which must still open on a system whose
        // separator is "/".
        if (name.contains(QLatin1Char('\\')))
            name = QDir::toNativeSeparators(programFolder() + QStringLiteral("/RAPOR/")).replace(QLatin1Char('/'), QLatin1Char('\\')) + name;
        EXPECT_TRUE(dm->LoadReport(name)) << c.name;
        EXPECT_EQ(Title(), QString::fromUtf8(c.title)) << c.name;
    }
    // One hook call for each of the three loads.
    EXPECT_EQ(installs, 3);
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST_F(DataModuleReportsTest, MissingOrEmptyNamesClearTheReport)
{
    // A layout is loaded first so that zero pages afterwards proves the failed load cleared it; on
    // a fresh report the check would pass for nothing.
    ASSERT_TRUE(dm->LoadReport(QStringLiteral("Etiket")));
    EXPECT_FALSE(dm->LoadReport(QStringLiteral("Yok")));
    EXPECT_EQ(dm->report().Pages().size(), 0u);
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı İşlem"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Rapor Dosyası Bulunamadı"));

    ASSERT_TRUE(dm->LoadReport(QStringLiteral("Etiket")));
    EXPECT_FALSE(dm->LoadReport(QString()));
    EXPECT_EQ(dm->report().Pages().size(), 0u);
    // Still the one message from the missing file above, since the presenter keeps its list
    // through the whole test.
    EXPECT_EQ(presenter.Shown().size(), 1) << "an empty name shows nothing";

    dm->FAdministration = true;
    EXPECT_FALSE(dm->LoadReport(QStringLiteral("Yok")));
    EXPECT_EQ(presenter.Shown().size(), 1) << "the administration program shows nothing";
}

TEST_F(DataModuleReportsTest, ABrokenLayoutLoadsAsTrueAndIsLogged)
{
    QFile file(pathInProgramFolder(QStringLiteral("RAPOR/Bozuk.fr3")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text stops inside the page tag, so the file exists but is not well-formed XML.
    // LoadReport still returns true, which means callers cannot tell this case from its result;
    // the log entry naming the file is the sign.
    file.write("<zdreport><page");
    file.close();
    EXPECT_TRUE(dm->LoadReport(QStringLiteral("Bozuk")));
    ASSERT_FALSE(log().Entries().isEmpty());
    EXPECT_EQ(log().Entries().last().title, QStringLiteral("Rapor Yüklenemedi"));
    EXPECT_TRUE(log().Entries().last().text.contains(QStringLiteral("Bozuk.fr3")));
}

TEST_F(DataModuleReportsTest, NamedObjectsChangeAndUnknownNamesDoNothing)
{
    ASSERT_TRUE(dm->LoadReport(QStringLiteral("Etiket")));
    // Setting replaces the whole statement, while adding appends one more line, hence the list of
    // two texts below. Query and view names match whatever their case.
    dm->SetQuerySQL(QStringLiteral("STOKQ"), QStringLiteral("Select * from TBLCARI"));
    dm->AddQuerySQL(QStringLiteral("stokQ"), QStringLiteral("ORDER BY FIRMAADI"));
    dm->SetViewCaption(QStringLiteral("HEADERVIEW"), QStringLiteral("ZANDREL Satış Raporu"));
    EXPECT_EQ(dm->report().FindQuery(QStringLiteral("stokQ"))->Sql(),
              (QStringList{QStringLiteral("Select * from TBLCARI"), QStringLiteral("ORDER BY FIRMAADI")}));
    EXPECT_EQ(Title(), QStringLiteral("ZANDREL Satış Raporu"));
    // Comparing the whole report as XML catches a change anywhere in it, not just in the objects
    // named here.
    const QByteArray before = dm->report().SaveToXml();
    dm->SetQuerySQL(QStringLiteral("yokQ"), QStringLiteral("x"));
    dm->AddQuerySQL(QStringLiteral("yokQ"), QStringLiteral("x"));
    dm->SetViewCaption(QStringLiteral("yokView"), QStringLiteral("x"));
    EXPECT_EQ(dm->report().SaveToXml(), before);
}

TEST_F(DataModuleReportsTest, SetQueryParamSetsTheVariableEvenWithoutTheQuery)
{
    ASSERT_TRUE(dm->LoadReport(QStringLiteral("Etiket")));
    // The value goes to two places: a report variable, set even when the query is unknown, and the
    // query's parameter, set when it exists. An undeclared parameter such as OLMAYAN is not added
    // to the query.
    dm->SetQueryParam(QStringLiteral("yokQ"), QStringLiteral("TARIH1"), QStringLiteral("01.01.2024"));
    EXPECT_EQ(dm->report().Variables().Value(QStringLiteral("tarih1")).toString(), QStringLiteral("01.01.2024"));
    dm->SetQueryParam(QStringLiteral("stokQ"), QStringLiteral("kartno"), 1);
    const ReportParam* param = dm->report().FindQuery(QStringLiteral("stokQ"))->FindParam(QStringLiteral("KARTNO"));
    ASSERT_TRUE(param);
    EXPECT_EQ(param->value.toInt(), 1);
    dm->SetQueryParam(QStringLiteral("stokQ"), QStringLiteral("OLMAYAN"), 5);
    EXPECT_FALSE(dm->report().FindQuery(QStringLiteral("stokQ"))->FindParam(QStringLiteral("OLMAYAN")));
    EXPECT_EQ(dm->report().Variables().Value(QStringLiteral("OLMAYAN")).toInt(), 5);
    dm->AddVariableToReport(QStringLiteral("AYADI"), QStringLiteral("'OCAK'"));
    EXPECT_EQ(dm->report().Variables().Value(QStringLiteral("ayadi")).toString(), QStringLiteral("'OCAK'"));
}

TEST_F(DataModuleReportsTest, LayoutsReadTheSpareQueriesAndPreviewInTheViewer)
{
    // The spare query's number is part of its dataset name: SpareQuery(2) is what the layout reads
    // as zdQuery2.
    TQuery& spare = dm->SpareQuery(2);
    spare.SetSQLText(QStringLiteral("SELECT 'Ankara' AS SEHIR UNION ALL SELECT 'İzmir'"));
    ReportBand* band = dm->report().AddPage(QStringLiteral("P"))->AddBand(ReportBand::MasterData, QStringLiteral("M"));
    band->dataset = QStringLiteral("zdQuery2");
    band->height = 20;
    band->Add<ReportMemo>(QStringLiteral("Sehir"))->text = QStringLiteral("[zdQuery2.\"SEHIR\"]");
    QString shownCaption;
    // Starts at -1 and returns to -1 when Prepare fails, so the check for one page also fails if
    // the viewer hook was not called.
    int pages = -1;
    dm->ShowReportViewer = [&](TReport& report, const QString& caption) {
        shownCaption = caption;
        pages = report.Prepare() ? static_cast<int>(report.Prepared().pages.size()) : -1;
    };
    dm->PreviewReport(true, true, QStringLiteral("Şehirler"));
    EXPECT_EQ(shownCaption, QStringLiteral("Şehirler"));
    ASSERT_EQ(pages, 1) << dm->report().LastError().toStdString();
    // The master band prints once per row: item 0 is Ankara and item 1 is İzmir. Two bands of
    // height 20 fit on the single page expected above.
    EXPECT_EQ(dm->report().Prepared().pages[0].items[1].text, QStringLiteral("İzmir"));
    dm->report().Clear();
    EXPECT_TRUE(dm->report().FindDataset(QStringLiteral("zdQuery6"))) << "the spare queries outlive a cleared report";
}

TEST_F(DataModuleReportsTest, TheEnginesOwnPreviewRunsThroughTheDialogSeam)
{
    dm->report().AddPage(QStringLiteral("P"))->AddBand(ReportBand::ReportTitle, QStringLiteral("B"))->height = 20;
    dm->PreviewReport(false, false, QStringLiteral("Önizleme"));
    ASSERT_EQ(presenter.DialogsRun().size(), 1);
    EXPECT_TRUE(presenter.DialogsRun().constFirst().endsWith(QStringLiteral("TReportPreviewWindow")));
}

} // namespace
