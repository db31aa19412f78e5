#pragma once

#include "framework/lists/baselistform.h"

namespace zd {

// "POS Cihazları Listesi": every device with the account it came from and the customer
// holding it, the selected device's banks and history. Devices are edited with the device
// card; the list deletes nothing and has no documents behind its rows.
class TposCihazListFrm : public TBaseListForm {
    Q_OBJECT
public:
    enum Page { pgBankalar, pgHareketler };

    explicit TposCihazListFrm(QWidget* parent = nullptr);

    void DeleteRecord() override;
    void ReFreshTables() override;
    void ShowDetailDocument() override;
    TDataSet* GetDetailDataSet() override;
    TcxGrid* GetDetailGrid() override;
    void ActionList1Update() override;

    TcxGrid* cihazGrid;
    TcxGrid* hareketGrid;
    TQuery* hareketQ;

protected:
    void FormShow() override;

private:
    void masterDSDataChange();
};

}  // namespace zd
