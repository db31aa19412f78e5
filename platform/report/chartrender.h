#pragma once

#include "platform/report/reportobjects.h"

#include <QPicture>
#include <functional>
#include <memory>

namespace zd {

class ReportDataset;

// Draws the chart's series, read from their (open) datasets, into a picture of the
// chart's size.
std::shared_ptr<const QPicture> RenderChart(const ReportChart& chart,
                                            const std::function<ReportDataset*(const QString&)>& findDataset);

} // namespace zd
