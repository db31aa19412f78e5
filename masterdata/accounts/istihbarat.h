#pragma once

#include "framework/forms/minidialog.h"

namespace zd {

class TQuery;
class TcxDBCheckBox;
class TcxDBMemo;

// "Cari Kart İstihbaratı": the account's credit-intelligence note and stop-sale flag, for
// reading only; the note is edited on the card.
class TistihbaratForm : public TminiDialog {
    Q_OBJECT
public:
    explicit TistihbaratForm(QWidget* parent = nullptr);

    int FCariID = -1;

    TQuery* istihbaratQ;
    TcxDBMemo* istihbaratMemo;
    TcxDBCheckBox* satisYapilmasinCB;

protected:
    void FormShow() override;
    void FormClose() override;
};

void ShowIstihbarat(int cariId, QWidget* owner = nullptr);

}  // namespace zd
