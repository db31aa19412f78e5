#pragma once

#include "framework/forms/minidialog.h"
#include "framework/operations/selectrecords.h"

class QLabel;
class QPushButton;

namespace zd {

class TDataSet;
class TQuery;
class TcxGrid;

// Closing the account's invoices of one direction against its payment documents, one
// chosen pair at a time.
class TfaturaKapatFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TfaturaKapatFrm(QWidget* parent = nullptr);

    int FTip = 0;  // 0 sales, 1 purchase invoices
    TSelectCari FCari;

    QLabel* musLabel;
    TcxGrid* faturaView;
    TcxGrid* odemeView;
    TQuery* faturaQ;
    TQuery* odemeQ;
    QPushButton* cxButton1;  // "Seçimi Kapat"

    // The current invoice closed against the current payment for the smaller remaining
    // amount; both lists reloaded.
    void cxButton1Click();

protected:
    void FormShow() override;

private:
    void OpenLists();
};

// The closings of one invoice.
class TfaturakapatDetayFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TfaturakapatDetayFrm(QWidget* parent = nullptr);
    ~TfaturakapatDetayFrm() override;

    int FTip = 0;
    int FBelgeNo = 0;

    QLabel* firmaLBL;
    QLabel* belgeLBL;
    QLabel* tarihLBL;
    QLabel* VadeLBL;
    QLabel* TutarLBL;
    QLabel* odenenLBL;
    QLabel* kalanLBL;
    TcxGrid* detayView;
    TQuery* detayQ;

protected:
    void FormShow() override;

private:
    void LoadInvoiceHeader();
    void LoadClosingRows();
    void detayQAfterOpen(TDataSet& dataSet);
};

// The closing dialog of the account (0 sales, 1 purchase), modal.
void ShowFaturaKapat(int tip, const TSelectCari& cari);
// The closings of the invoice (closing number 0 sales, 1 purchase), modal.
void ShowKapatmaDetay(int tip, int kartNo);

}  // namespace zd
