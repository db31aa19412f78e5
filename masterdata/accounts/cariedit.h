#pragma once

#include "masterdata/sqlbase/cardeditdialog.h"

class QCheckBox;
class QLineEdit;

namespace zd {

class TPictureEdit;
class TcxDBCalcEdit;
class TcxDBCheckBox;
class TcxDBComboBox;
class TcxDBImageComboBox;
class TcxDBLookupComboBox;
class TcxDBMemo;
class TcxDBTextEdit;
class TcxImageComboBox;

// "Müşteri Blgileri": one current account card with its bank accounts, edited in two work
// tables of the dialog and written back in the save's transaction. The web password box
// never shows what is stored: left empty, the stored password stays; a typed one is stored
// as its hash.
class TcariKartEditDialog : public TcardEditDialog {
    Q_OBJECT
public:
    explicit TcariKartEditDialog(QWidget* parent = nullptr);

    // The account type a new card gets; the opening list sets it from its card type.
    int FirmaTipi() const { return FFirmaTipi; }
    void SetFirmaTipi(int firmaTipi) { FFirmaTipi = firmaTipi; }
    const QString& BankaTempTableName() const { return FBankaTempTableName; }

    void SetEditMode(bool editable) override;
    void SetComponentEditMode(QObject* component, bool editable) override;
    void LoadRecord() override;
    void SaveRecord() override;
    bool CheckRecord() override;
    void PrepareNewRecord() override;
    bool SelectOldRecord(QVariant& keyValue) override;
    // The FIRMATIPI code of the type combo's item; 0 when none is chosen.
    int GetFirmaTipi() const;

    // The handlers of the card's buttons.
    void SelectAnaHesap();
    void ClearAnaHesap();
    // kefil false: the reference, true: the guarantor.
    void SelectReferans(bool kefil);
    void CopyInvoiceAddress();
    void GrupBilgisiAl();
    void LoadPicture(const QString& fileName);
    // The bank grid's delete: a new row goes, a stored one is marked for deletion on save.
    void DeleteBankRow();

    TQuery* dovizQ;
    TQuery* personelQ;
    TQuery* sevkQ;
    TQuery* bankaQ;
    TcxImageComboBox* firmaTipiCB;
    TcxDBTextEdit* firmaKoduEdit;
    TcxDBTextEdit* firmaAdiEdit;
    TcxDBTextEdit* firmaUnvaniEdit;
    TcxDBTextEdit* kartNoEdit;
    TcxDBTextEdit* cihazNoEdit;
    TcxDBComboBox* grupAdiCB;
    QLineEdit* anaHesapEdit;
    TcxDBLookupComboBox* personelCB;
    QLineEdit* sifreEdit;
    TcxDBCalcEdit* riskLimitiEdit;
    TcxDBLookupComboBox* dovizCB;
    TcxDBTextEdit* referansEdit;
    TcxDBTextEdit* kefilEdit;
    TcxDBImageComboBox* fiyatGrubuCB;
    TcxGrid* bankaGrid;
    QWidget* fasonPage;
    TcxDBCalcEdit* fasonUcretiEdit;
    QCheckBox* faturadakiGibiCB;
    QList<TcxDBComboBox*> ozelKodCBs;
    TPictureEdit* resimEdit;
    QPushButton* grupBilgisiBtn;
    QAction* cmdGrupBilgisiAl;

protected:
    void FormShow() override;

private:
    void BuildHeader(QWidget* parent) override;
    void BuildPages() override;
    void CreateBankTable(const QVariant& source);
    void InsertDefaults();
    void OpenLists();
    void FillDropDowns();
    void ShowFasonPage();
    void UpdateSaveButtons();
    void WriteBankRows();
    QString StoredPassword() const;

    int FFirmaTipi = 2;
    QString FBankaTempTableName;
    QList<QAction*> FPickerButtons;
};

// Opens the card editor on the card number (-1 a new card) in the mode given; after OK the
// account list or the summary list hosted in the main window is read again.
bool EditCariKart(int kartNo, TEditType editType);

}  // namespace zd
