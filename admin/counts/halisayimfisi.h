#pragma once

#include "admin/counts/countdialog.h"

class QCheckBox;
class QComboBox;

namespace zd {

// The carpet count: the variants of the equivalent codes of one quality (or all) with the
// pieces in the production warehouse at the count moment; the counts typed into "Sayım"
// are posted by "Kaydet" as differences into TBLHALISAYIM. Its count file box is shown
// disabled: the carpet count reads no file.
class ThaliSayimFisiFrm : public TcountDialog {
    Q_OBJECT
public:
    explicit ThaliSayimFisiFrm(QWidget* parent = nullptr);

    QComboBox* kaliteLCB;
    QCheckBox* allCB;
    QCheckBox* faturaCB;
    TQuery kaliteQ;

    // The chosen quality's ID; -1 for every quality.
    int KaliteId() const;

protected:
    void FormShow() override;
    void cmdOKExecute() override;

private:
    void Fill();
    void Compute();
};

}  // namespace zd
