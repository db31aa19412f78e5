/*
 * Appends a band to a page that owns it; the returned pointer survives later additions.
 */
#include "platform/report/reportobjects.h"

namespace zd {

ReportBand* ReportPage::AddBand(ReportBand::Type type, const QString& bandName)
{
    bands.push_back(std::make_unique<ReportBand>(type, bandName));
    return bands.back().get();
}

} // namespace zd
