#pragma once

#include "framework/forms/minidialog.h"

class QComboBox;
class QDateEdit;

namespace zd {

// "POS Cihaz Teslim Etme": a device in stock handed over to a customer on a day. OK hands
// the chosen device over and closes; without a device nothing is written.
class TposTeslimEtFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TposTeslimEtFrm(QWidget* parent = nullptr);

    QDateEdit* tarihEdit;
    QComboBox* cihazCB;
    QComboBox* firmaCB;

protected:
    void FormShow() override;
    void cmdOKExecute() override;
};

}  // namespace zd
