#pragma once

class QWidget;

namespace zd {

class TReport;

// The layout designer, modally through the dialog seam, on the report as it stands;
// the report holds the edited layout afterwards, saved or not.
void DesignReport(TReport& report, QWidget* owner);

// Puts the designer into the form root's hook, so every caller reaches it.
void RegisterReportDesigner();

} // namespace zd
