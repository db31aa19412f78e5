#pragma once

#include "framework/forms/minidialog.h"

class QGroupBox;
class QLabel;

namespace zd {

class TQuery;
class TcxDBCheckBox;

// "Cari Kart Ayarları": the account's balances and the switch that stops sales to it. Only
// a user who may edit accounts can change the switch; OK writes it only when changed.
class TcariKartAyarForm : public TminiDialog {
    Q_OBJECT
public:
    explicit TcariKartAyarForm(QWidget* parent = nullptr);

    int FCariID = -1;

    TQuery* ayarQ;
    QLabel* bakiyeLabel;
    QLabel* tlBakiyeLabel;
    QGroupBox* ayarlarGroup;
    TcxDBCheckBox* satisYapilmasinCB;
    QPushButton* istihbaratButton;

protected:
    void FormShow() override;
    void cmdOKExecute() override;
    void FormClose() override;
};

// A balance as this window writes it: "1.250,50 USD A", "2.000,00 GBP B", "0.00 TL".
QString AyarBakiyeText(double value, const QString& symbol);

void ShowCariKartAyar(int cariId);

}  // namespace zd
