/*
 * Gives report scripts their chart pages. CreateChart puts an empty chart in a new front tab, and
 * AddSeries and SetChartTitle then work on whichever chart page is in front, so a script creates
 * the chart before it adds series. DeclareChartAPI exposes the three routines to a script and
 * turns their database errors into script errors.
 */
#include "reports/reportsystem/raporchart.h"

#include "framework/data/basedatamod.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/script/script.h"
#include "platform/ui/dbchart.h"
#include "reports/reportsystem/pagequery.h"
#include "reports/reportsystem/raporex.h"

#include <QTabWidget>
#include <memory>

namespace zd {

namespace {

// Null both when no page is open and when the front page is a grid or pivot; the callers then do
// nothing.
TRaporPage* FrontChartPage(const TraporExFrm& form)
{
    TRaporPage* page = form.FrontPage();
    return page && page->C ? page : nullptr;
}

ChartSeriesKind SeriesKind(int Tip)
{
    switch (Tip) {
    case 1: return ChartSeriesKind::Pie;
    case 2: return ChartSeriesKind::Line;
    default: return ChartSeriesKind::Bar;
    }
}

// A database error reaches the script as its run-time error.
template <class Routine>
ScriptValue AsScriptRoutine(Routine&& routine)
{
    try {
        routine();
    } catch (const DbError& error) {
        throw ScriptError(error.Message());
    }
    return {};
}

}  // namespace

void CreateChart(TraporExFrm& form, const QString& chartTitle)
{
    auto* chart = new TDBChart;
    chart->SetTitle(chartTitle);
    // The page enters the list before its tab exists, because adding or selecting a tab makes the
    // form look up the page at that index. A chart page has no filter and no main query; its
    // series bring their own.
    form.FRaporPageList.AddPage(QString(), form.FCurrentCommand, nullptr, nullptr, nullptr, chart);
    const int index =
        form.raporPage->addTab(chart, form.FCurrentCommand ? form.FCurrentCommand->Caption : QString());
    form.raporPage->setCurrentIndex(index);
}

void AddSeries(TraporExFrm& form, const QString& SQL, const QString& Values, const QString& Titles,
               const QString& seriesName, int Tip, bool showInLegend, bool MarksVisible)
{
    TRaporPage* page = FrontChartPage(form);
    TBaseDataModule* dm = form.GetDataMod();
    if (!page || !dm)
        return;
    // Held here until the series exists, so a select that fails frees the query and leaves the
    // chart as it was.
    auto q = std::make_unique<TQuery>(&dm->conn());
    OpenPageQuery(*dm, *q, SQL);
    page->C->AddDataSetSeries(SeriesKind(Tip), q.get(), Values, Titles, seriesName, showInLegend, MarksVisible);
    // The series was given the bare pointer, so the query moves to the page's list instead of
    // being freed at the end of this function.
    page->QL->Add(q.release());
}

void SetChartTitle(TraporExFrm& form, const QString& chartTitle)
{
    if (TRaporPage* page = FrontChartPage(form))
        page->C->SetTitle(chartTitle);
}

// The routines hold a reference to the form, so the form must outlive the script.
void DeclareChartAPI(Script& script, TraporExFrm& form)
{
    script.AddRoutine(QStringLiteral("procedure CreateChart(chartTitle: String);"), [&form](ScriptCall& call) {
        return AsScriptRoutine([&] { CreateChart(form, call[0].ToString()); });
    });
    script.AddRoutine(QStringLiteral("procedure AddSeries(SQL, Values, Titles, seriesName: String; Tip: Integer; "
                                     "showInLegend: Boolean = True; MarksVisible: Boolean = True);"),
                      [&form](ScriptCall& call) {
                          return AsScriptRoutine([&] {
                              AddSeries(form, call[0].ToString(), call[1].ToString(), call[2].ToString(),
                                        call[3].ToString(), call[4].ToInt32(), call[5].ToBool(), call[6].ToBool());
                          });
                      });
    script.AddRoutine(QStringLiteral("procedure SetChartTitle(chartTitle: String);"), [&form](ScriptCall& call) {
        return AsScriptRoutine([&] { SetChartTitle(form, call[0].ToString()); });
    });
}

}  // namespace zd
