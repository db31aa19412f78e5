#pragma once

#include "framework/forms/minidialog.h"

class QLabel;

namespace zd {

class TcxGrid;
class TQuery;

// The movements of one stock card in date order with the running stock, with every
// account or with one.
class TstokHareketFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TstokHareketFrm(QWidget* parent = nullptr);

    // The card's code and name and the account's, where they are found.
    void ShowLabels();

    int FStokKartNo = -1;
    int FCariID = -1;  // -1: every account

    QLabel* sLabel;
    QLabel* cLabel;
    TQuery* stQ;
    TcxGrid* stGrid;

protected:
    void FormShow() override;
};

// The history of the card with the account (-1 every account), modally.
void ShowStokHareket(int stokKartNo, int cariId);

}  // namespace zd
