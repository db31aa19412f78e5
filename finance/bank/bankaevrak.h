#pragma once

#include "finance/bank/bankahareketform.h"
#include "finance/portfolio/belgetipi.h"

#include <QList>

namespace zd {

class TPortfoyDurumlari;

// A bank document whose lines are portfolio documents chosen from the portfolio, not typed
// amounts. Saving moves each added document to the document's state and each removed one
// back to the state it had before; only the lines added or removed in this window move.
class TbankaEvrakBaseFrm : public TbankaHareketBaseFrm {
    Q_OBJECT
public:
    explicit TbankaEvrakBaseFrm(QWidget* parent = nullptr);

    void OpenDocument() override;
    void AddDetayFields() override;
    void DisableDetayFields(TBaseTable& builder) override;
    void LoadDocument() override;
    void BeforeSaveDocument() override;
    void AfterSaveDocument() override;

    // Shows the kind chooser and adds the chosen documents; true when it closed with OK.
    virtual bool AddEvrakLines() = 0;
    // The state this document gives its documents.
    virtual int GetNewStatus() = 0;

    void AddEvrak();
    // Offers the documents of the kind in one of the states that are not on this document
    // yet; the chosen one becomes a new line.
    void SelectEvrak(int islem, const QList<int>& durumlar, const QString& kosul, bool tumBankalar);
    static QString EvrakTableName(int islem);
    QString CariDetayTableName() const;

    int FLineCount = 0;

protected:
    // The chooser's position gives the kind and the state offered.
    struct TEvrakSecimi {
        int islem;
        int durum;
    };
    bool ChooseAndSelect(TEvrakTipi evrakTipi, const QList<TEvrakSecimi>& secimler, bool tumBankalar);

private:
    bool detayQBeforeInsert(TDataSet& dataSet);
    void PostStatuses(const QString& kosul, bool geriAl);

    bool FIntercept = false;
};

// Cheques and bonds in clearing at this bank and card vouchers collected through it (41).
class TbankaTahsilatFrm : public TbankaEvrakBaseFrm {
    Q_OBJECT
public:
    explicit TbankaTahsilatFrm(QWidget* parent = nullptr);

    int GetModulNo() override { return 41; }
    bool AddEvrakLines() override;
    int GetNewStatus() override { return 1; }
};

// The company's own cheques, bonds and card payments paid by this bank (42).
class TbankaOdemeFrm : public TbankaEvrakBaseFrm {
    Q_OBJECT
public:
    explicit TbankaOdemeFrm(QWidget* parent = nullptr);

    int GetModulNo() override { return 42; }
    bool AddEvrakLines() override;
    int GetNewStatus() override { return 1; }
};

// Portfolio cheques and bonds handed to a bank for clearing (79).
class TbankaTakasFrm : public TbankaEvrakBaseFrm {
    Q_OBJECT
public:
    explicit TbankaTakasFrm(QWidget* parent = nullptr);

    int GetModulNo() override { return 79; }
    bool AddEvrakLines() override;
    int GetNewStatus() override { return 7; }
    // A document the bank has collected since stays on its clearing document.
    bool CanDeleteLine() override;
};

}  // namespace zd
