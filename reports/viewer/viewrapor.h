#pragma once

#include "reports/viewer/rapor.h"

namespace zd {

// The plain modal viewer: shows the report it is handed, maximised.
class TviewRaporFrm : public TraporForm {
    Q_OBJECT
public:
    explicit TviewRaporFrm(QWidget* parent = nullptr);

    TReport* FReport = nullptr;  // set by the caller before showing

protected:
    void FormShow() override;
};

// Shows the report in this viewer, modally, owned by the main window: what the data
// module's in-window previews open.
void ShowReportInViewer(TReport& report, const QString& caption);

}  // namespace zd
