#pragma once

#include "documents/faturaforms.h"

#include <QDate>
#include <QDateTime>

class QLineEdit;
class QToolBar;

namespace zd {

class Connection;

// The payment of one cash sale: what its collection voucher, line and card record take.
struct TTahsilatBilgisi {
    int kartNo = 0;      // the voucher's KARTNO
    int cariId = -1;
    int bankaId = 0;
    int kasaId = 0;
    int personelId = 0;
    int odeme = 0;       // 0 cash, 1 card
    QString belgeNo;
    QDate tarih;         // the invoice's date
    double tutar = 0;    // paid, in the document's currency
    double cariDovizTutari = 0;  // the same in the account's currency
    int dovizId = 0;
    double kur = 1;
    QString ozelKod[5];
};

// "B" and the number padded to 15 digits: a card record's portfolio number.
QString KartPortfoyNo(qint64 number);
// The SQL Server batch of the payment: voucher, line, card record and balance; the card
// number is taken on the server from the highest one, under the batch's lock.
QString TahsilatBatchText(const TBaseTable& builder, const TTahsilatBilgisi& tahsilat);
// The same rows by statements with bound values; the caller holds the write transaction.
void WriteTahsilat(Connection& conn, const TBaseTable& builder, const TTahsilatBilgisi& tahsilat, const QDateTime& now);

// The counter-sale window: a sales invoice to the cash customer (or an account picked)
// paid at once in cash or by card; saving stores the invoice with its payment and starts
// the next sale in the same window.
class TpesinSatisFaturasi : public TFaturaForm {
    Q_OBJECT
public:
    TpesinSatisFaturasi(QWidget* parent, const TFaturaFormKind& kind);

    void DoBaslikDataChange(TDataSet& sender, TField* field) override;
    void AddBaslikFields() override;
    void DisableBaslikFields(bool flag) override;
    void NewDocument() override;
    void InsertDocument() override;
    int GetModulNo() override { return 12; }

    void ResetDocument();
    // Inside the save's transaction: raising stores neither the invoice nor the payment.
    void SaveTahsilat();

    void cmdSaveExecute();
    void cmdPrintExecute();
    void cmdTemizleExecute();

    TQuery* bankaQ;
    TQuery* kasaQ;
    QAction* cmdTemizle;
    QToolBar* ozel1;
    QLineEdit* cxDBLabel1;

protected:
    void FormShow() override;

private:
    void BuildCashWindow();
    // Empties both work tables and makes the next new sale; with a line to start on or not.
    void StartNextSale(bool withLine);
    TTahsilatBilgisi ReadTahsilat(int kartNo);
};

}  // namespace zd
