#pragma once

#include "framework/lists/baselistform.h"

class QMenu;

namespace zd {

class TQuery;

// "Bankalar": the live bank-account cards with the chosen card, its movements with the
// running balance and the portfolio documents lying at the bank. Cards are edited with
// the bank card editor.
class TBankalarFrm : public TBaseListForm {
    Q_OBJECT
public:
    enum Page { pgHareket, pgEvrak };

    explicit TBankalarFrm(QWidget* parent = nullptr);

    void LocateNewRecord() override;
    bool DeleteRecordData(const QVariant& keyValue) override;
    void ShowDetailDocument() override;
    void CancelDetailDocument() override;
    void ReFreshTables() override;
    TDataSet* GetDetailDataSet() override;
    TcxGrid* GetDetailGrid() override;
    void ActionList1Update() override;

    // "Evrak Detayları": the chosen document read-only by its kind.
    void ShowEvrakDetay();
    // "code, name" of the card shown.
    QString CardCaption() const;
    // The movements of the card shown, read again with their running balance.
    void OpenHareketler();

    TcxGrid* bankaGrid;
    TcxGrid* hareketGrid;
    TcxGrid* evrakGrid;
    TQuery* hareketQ;
    TQuery* evrakQ;
    QMenu* hareketlerMenu;
    QAction* cmdEvrakDetay;

protected:
    void FormShow() override;

private:
    void BuildMasterRows();
    void BuildPages();
    void BuildQueries() override;
    void masterDSDataChange();
};

}  // namespace zd
