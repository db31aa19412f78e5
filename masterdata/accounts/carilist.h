#pragma once

#include "framework/forms/minidialog.h"

class QButtonGroup;
class QGroupBox;

namespace zd {

class TQuery;

// "Cari Kartlar Listesi": every live account with its card details and its stored balance
// split into debit and credit, filtered on the loaded rows by the sign of the balance.
class TcariListFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TcariListFrm(QWidget* parent = nullptr);
    ~TcariListFrm() override;

    // 0 every account, 1 balance zero, 2 debtors, 3 creditors.
    void SetListeleme(int index);

    TQuery* cariQ;
    TcxGrid* cariGrid;
    QGroupBox* listelemeRG;
    QButtonGroup* listelemeButtons;

protected:
    void FormShow() override;
};

void ShowCariList();

}  // namespace zd
