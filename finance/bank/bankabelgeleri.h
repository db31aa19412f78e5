#pragma once

#include "finance/bank/bankahareketform.h"

namespace zd {

// Money from a cash box into the bank account (operation 13, module 37). Its rows are all
// it writes: the cash book and the bank movements read them.
class TbankaNakitGirisiFrm : public TbankaHareketBaseFrm {
    Q_OBJECT
public:
    explicit TbankaNakitGirisiFrm(QWidget* parent = nullptr);

    int GetModulNo() override { return 37; }
    void OpenDocument() override;
    void DropTempTables() override;
    void LoadDocument() override;
    bool ValidateLine() override;

    TQuery* kasaQ;
};

// Money from the bank account into a cash box (operation 14, module 38).
class TbankaNakitCikisiFrm : public TbankaNakitGirisiFrm {
    Q_OBJECT
public:
    explicit TbankaNakitCikisiFrm(QWidget* parent = nullptr);

    int GetModulNo() override { return 38; }
};

// A wire received from current accounts (operation 20, module 39): each line lowers its
// account's balances. An edit takes back what the stored lines posted, then posts the
// lines as they are now.
class TgelenHavaleFrm : public TbankaHareketBaseFrm {
    Q_OBJECT
public:
    explicit TgelenHavaleFrm(QWidget* parent = nullptr);

    int GetModulNo() override { return 39; }
    void OpenDocument() override;
    void DropTempTables() override;
    void LoadDocument() override;
    bool ValidateLine() override;
    void InsertDocument() override;
    void UpdateDocument() override;
    // A stored line an invoice closing names stays.
    bool CanDeleteLine() override;
    virtual void ReverseDocument();
    virtual void PostDocument();

    TQuery* cariQ;

protected:
    int FBakiyeYonu = -1;     // the balances' sign when a line is posted
    int FKapatBelgeTipi = 12; // KAPATBELGETIPI of the invoice closings that pay with a line
};

// A wire sent to current accounts (operation 21, module 40): each line raises its
// account's balances.
class TgidenHavaleFrm : public TgelenHavaleFrm {
    Q_OBJECT
public:
    explicit TgidenHavaleFrm(QWidget* parent = nullptr);

    int GetModulNo() override { return 40; }
};

// Money from the bank account into other bank accounts (operation 92, module 69); a line's
// KUR is the selling rate of its target account's currency on the document date.
class TbankaVirmanFrm : public TbankaHareketBaseFrm {
    Q_OBJECT
public:
    explicit TbankaVirmanFrm(QWidget* parent = nullptr);

    int GetModulNo() override { return 69; }
    void OpenDocument() override;
    void DropTempTables() override;
    void LoadDocument() override;
    bool ValidateLine() override;

    TQuery* bankaQ;

protected:
    void detayDSDataChange(TDataSet& sender, TField* field) override;
};

}  // namespace zd
