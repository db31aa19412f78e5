#pragma once

#include "framework/lists/baselistform.h"

class QMenu;

namespace zd {

class TcxEditorRow;

// "Personel": the live personnel cards with the selected person's details, staff ledger with
// its running balance, the account movements in which the person is the salesman and the
// cheques and bonds entrusted to the person. Cards are edited with the personnel card.
//
// The salesman list derives from it: after this constructor it sets its own module number,
// action caption, editor class and mainQ text (same columns); the slots and grids stay.
class TpersonelListFrm : public TBaseListForm {
    Q_OBJECT
public:
    enum Page { pgHareket, pgIslemGecmisi, pgZimmet };

    explicit TpersonelListFrm(QWidget* parent = nullptr);

    void LocateNewRecord() override;
    bool DeleteRecordData(const QVariant& keyValue) override;
    void ReFreshTables() override;
    TDataSet* GetDetailDataSet() override;
    TcxGrid* GetDetailGrid() override;
    void ActionList1Update() override;

    // The selected person's text: "AD SOYAD ( GOREVI )".
    QString CardCaption() const;
    void RowButtonClicked(TcxEditorRow* row);

    TcxGrid* perGrid;
    TcxGrid* hareketGrid;
    TcxGrid* zimmetGrid;
    TQuery* pHareketQ;
    TQuery* zimmetQ;
    QMenu* hareketlerMenu;

protected:
    void FormShow() override;

private:
    void BuildMasterRows();
    void BuildPages();
    void BuildQueries() override;
    void masterDSDataChange();
    // Each ledger row's DURUM: the balance up to it as BakiyeToText writes it.
    void pHareketQAfterGetRecords();
};

// Soft delete of a personnel card: the card stays with DELETED = 1, its ledger rows stay.
bool DeletePersonelKart(const QVariant& kartNo);
// The "Personel" command group of the main window under the menu.
void AddPersonelCommands(QMenu& menu);

}  // namespace zd
