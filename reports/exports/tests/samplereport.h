#pragma once

#include "platform/report/report.h"

#include <QString>
#include <QStringList>

namespace zd::test {

// A stock list built in code over an in-memory table: a title on every page, rows
// "STK0001" .. with Turkish names, long enough for several pages.
void BuildSampleReport(TReport& report, int rows = 90);

// The title line and the code and name of row n (1-based).
QString SampleTitle();
QString SampleCode(int row);
QString SampleName(int row);

}  // namespace zd::test
