#pragma once

#include "masterdata/accounts/carimutabakat.h"

class QComboBox;

namespace zd {

class TcxCalcEdit;

// "Banka Ödeme Talimatı": the printed order to a bank to pay a current account, from the
// layout "BANKAODEMETALIMATI.FR3" of the report folder; OK prints it and closes.
class TbankaOdemeTalimatFrm : public TcariRaporDialog {
    Q_OBJECT
public:
    explicit TbankaOdemeTalimatFrm(QWidget* parent = nullptr);

    int FBanka = 0;
    TSelectBanka FBankaData;

    QLineEdit* bankaEdit;
    TcxCalcEdit* tutarEdit;
    QLineEdit* aciklamaEdit;
    // The account's bank accounts, each with its ID as data; the first is preselected.
    QComboBox* cariBankaCB;

    void SelectCariKart() override;
    void SelectBankaKart();
    void LoadCariBankalar();

protected:
    void FormShow() override;
    QString LayoutName() const override;
    void SetVariables() override;
};

// The payment order of the bank (0: none chosen) to the account (0: none chosen).
void ShowBankaOdemeTalimat(int bankaKartNo, int cariKartNo);

}  // namespace zd
