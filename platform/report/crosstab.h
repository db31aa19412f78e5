#pragma once

#include "platform/report/reportdataset.h"
#include "platform/report/reportobjects.h"

#include <vector>

namespace zd {

struct CrossTabCell {
    QString text;
    double x = 0, width = 0; // from the cross-tab's left edge
    bool header = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

struct CrossTabRow {
    std::vector<CrossTabCell> cells;
    bool header = false; // repeated at the top of a continued page
};

// The cross-tab of the dataset's rows laid out as rows of cells over `width` pixels:
// column headers (one row per column field, plus the cell field names when there are
// several), then one row per distinct row key, then the grand total row; the last
// column holds the row totals. Keys are ordered in Turkish alphabetical order, numbers
// by value.
std::vector<CrossTabRow> LayoutCrossTab(const ReportCrossTab& crossTab, const ReportDataset& dataset, double width);

} // namespace zd
