#pragma once

#include "framework/forms/baseeditdialog.h"

#include <memory>

class QTabWidget;

namespace zd {

class TRouteCustomers;
class TcxDBLookupComboBox;
class TcxDBMemo;
class TcxDBTextEdit;

// "Root Detayları": one route with its salesman and customers. The customers are edited in
// the card's own copy EDITBOLGECARILER with a state per row and written back, together with
// the route, in the card's one save transaction.
class TrootEditFrm : public TbaseEditDialog {
    Q_OBJECT
public:
    explicit TrootEditFrm(QWidget* parent = nullptr);
    ~TrootEditFrm() override;

    void SetEditMode(bool editable) override;
    void SetComponentEditMode(QObject*, bool) override {}
    void LoadRecord() override;
    void OpenQueries() override {}
    void SaveRecord() override;
    bool CheckRecord() override;

    TRouteCustomers& Customers() const { return *FCustomers; }

    // "Kart Seç", "Kart Çıkart", "Barkod Üret" and Ctrl+Delete on the current customer.
    void cxButton1Click();
    void cxButton2Click();
    void cxButton3Click();
    void cmdDeleteExecute();

    TQuery* plasiyerQ;
    TQuery* cariQ;
    TcxDBTextEdit* kodEdit;
    TcxDBTextEdit* aciklamaEdit;
    TcxDBLookupComboBox* plasiyerCB;
    TcxDBMemo* detayMemo;
    QTabWidget* pages;
    TcxGrid* cariGrid;
    QPushButton* cxButton1;
    QPushButton* cxButton2;
    QPushButton* cxButton3;
    QAction* cmdDelete;

protected:
    void FormShow() override;

private:
    void BuildCustomerPage();
    bool Editable() const { return EditType() == edAdd || EditType() == edCopy || EditType() == edEdit; }
    void PostCustomers();
    void RefreshCustomers();
    // A statement flag or barcode typed on a stored customer makes it changed.
    void cariQDataChange(TField* field);

    std::unique_ptr<TBaseTable> FBolgeCariDB;
    std::unique_ptr<TRouteCustomers> FCustomers;
};

}  // namespace zd
