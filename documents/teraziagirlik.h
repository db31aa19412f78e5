#pragma once

#include "documents/terazi.h"
#include "framework/forms/minidialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace zd {

// The weighing: the tare and the gross weight as the scale sends them; OK gives the net.
class TteraziAgirlikFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TteraziAgirlikFrm(QWidget* parent = nullptr);

    bool FDara = false;
    double FAgirlik = 0;

    TTeraziPort* cp;
    QLabel* dara;
    QLabel* agirlik;
    QPushButton* cxButton1;
    QPushButton* cxButton2;
    QPushButton* cxButton3;

    void cxButton1Click();
    void cxButton2Click();
    void cxButton3Click();
    void cpRxChar(const QByteArray& batch);

    void done(int result) override;

protected:
    void cmdOKExecute() override;

private:
    void OpenPort();
    bool m_portSaved = false;
};

// The line settings of one weighing: the port's name (typed or one of the machine's) and
// the line's speed, bits, parity, stop bits and flow control.
class TteraziAyarFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TteraziAyarFrm(const TTeraziAyarlari& ayarlar, QWidget* parent = nullptr);

    TTeraziAyarlari Ayarlar() const;

    QComboBox* portCombo;
    QComboBox* hizCombo;
    QComboBox* veriBitiCombo;
    QComboBox* pariteCombo;
    QComboBox* durBitiCombo;
    QComboBox* akisCombo;
};

// Shows the weighing; true with the net weight on OK, false with -1 otherwise.
bool ReadTeraziAgirlik(double& weight);

}  // namespace zd
