#pragma once

#include "reports/viewer/rapor.h"

namespace zd {

class TBaseDataModule;

// The plain modal viewer: shows the report it is handed, maximised.
class TviewRaporFrm : public TraporForm {
    Q_OBJECT
public:
    explicit TviewRaporFrm(QWidget* parent = nullptr);

    TReport* FReport = nullptr;  // set by the caller before showing

protected:
    void FormShow() override;
};

// Lets the data module's PreviewReport open the report in this viewer, modally, owned
// by the main window.
void InstallReportViewer(TBaseDataModule& dataModule);

}  // namespace zd
