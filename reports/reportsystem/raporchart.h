#pragma once

#include <QString>

namespace zd {

class Script;
class TraporExFrm;

// A chart page filling a new front tab, titled chartTitle.
void CreateChart(TraporExFrm& form, const QString& chartTitle);
// A series over its own select on the front chart page: Tip 1 pie, 2 line, another bar; the
// values from the column Values, the labels from Titles. Nothing without a chart page in
// front; a failing select raises its DbError.
void AddSeries(TraporExFrm& form, const QString& SQL, const QString& Values, const QString& Titles,
               const QString& seriesName, int Tip, bool showInLegend, bool MarksVisible);
// The front chart's title; a line break starts a new title line.
void SetChartTitle(TraporExFrm& form, const QString& chartTitle);

// The chart routines in the report scripts of the form.
void DeclareChartAPI(Script& script, TraporExFrm& form);

}  // namespace zd
