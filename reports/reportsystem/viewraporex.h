#pragma once

#include "reports/viewer/rapor.h"

#include <QString>
#include <functional>

class QLabel;
class QStatusBar;

namespace zd {

class Script;

// A report-system report through its own printable layout: the layout goes into the data
// module's shared report, the report's script prepares it (RaporLoad) with the filter of
// the page it was opened from, and the prepared pages show here.
class TviewRaporExFrm : public TraporForm {
    Q_OBJECT
public:
    explicit TviewRaporExFrm(QWidget* parent = nullptr);

    // Set by the opener before showing.
    QString FScriptName;
    QString FReportName;
    QString FFilter;
    std::function<void(Script&)> FAddScriptFunc;  // the page routines; may be empty

    // A report with a filter form: its ".ZDR" beside FScriptName's ".DFM" reads the form's
    // controls without showing it. False when there is no ".DFM".
    virtual bool LoadViewForm();
    virtual void LoadViewScript();

    QStatusBar* statusBar;
    QLabel* statusPanel;

protected:
    void FormShow() override;

private:
    // The layout loaded into the shared report, the script's RaporLoad run on it, and the
    // prepared pages shown; false after a run-time error (shown).
    bool LoadAndPrepare(Script& script);
};

}  // namespace zd
