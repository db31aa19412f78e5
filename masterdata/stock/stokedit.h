#pragma once

#include "masterdata/sqlbase/cardeditdialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;

namespace zd {

class TPictureEdit;
class TcxDBComboBox;
class TcxDBTextEdit;
class TcxVerticalGrid;

// "Stok Detayları": one stock card with its units. The card is edited in EditTempTable and
// the units in the work table TMPBIRIMLEREX of the dialog, whose STATUS says what the save
// does with a row (0 unchanged, 1 new, 2 changed, 3 deleted); both are written back in the
// save's transaction. New card and unit numbers stay reserved until the dialog goes.
class TstokKartEditDialog : public TcardEditDialog {
    Q_OBJECT
public:
    explicit TstokKartEditDialog(QWidget* parent = nullptr);
    ~TstokKartEditDialog() override;

    void SetEditMode(bool editable) override;
    void LoadRecord() override;
    void SaveRecord() override;
    bool CheckRecord() override;
    void PrepareNewRecord() override;
    bool SelectOldRecord(QVariant& keyValue) override;

    const QString& BirimlerExTableName() const { return FBirimlerExTableName; }
    // A typed code or name: an existing card of it is opened (only while the card is not
    // stored yet), else the local catalogue is asked, else a scanned barcode goes to the unit.
    void FindStokByKodOrBarkod(const QString& text, bool fromCinsi);
    // The unit buttons: "Ekle", "Düzelt", "Sil"; view opens the unit dialog read only.
    void AddBirim();
    void EditBirim();
    void DeleteBirim();
    void ViewBirim();
    void GrupBilgisiAl();
    void SelectTedarikci();
    void ClearTedarikci();
    void LoadPicture(const QString& fileName);
    void OnBarkodMenu(int tag);
    // "Varsayılan": the card's values become the defaults of the next new card.
    void WriteStokDefaults();

    TQuery* kdvDepQ;
    TQuery* DovizQ;
    TQuery* BirimQ;
    QWidget* birimPage;
    TcxDBTextEdit* stokKoduEdit;
    TcxDBTextEdit* cinsiEdit;
    QLineEdit* tedarikciEdit;
    TcxGrid* birimGrid;
    QPushButton* ekleBtn;
    QPushButton* duzeltBtn;
    QPushButton* silBtn;
    QComboBox* anaBirimCombo;
    QCheckBox* cbDefault;
    QList<TcxDBComboBox*> ozelKodCBs;
    TcxDBComboBox* anaGrupCB;
    TcxDBComboBox* altGrupCB;
    TPictureEdit* resimEdit;
    QPushButton* grupBilgisiBtn;
    QMenu* barkodMenu;

protected:
    void FormShow() override;

private:
    void BuildHeader(QWidget* parent) override;
    void BuildPages() override;
    void LoadBirimTable(bool create);
    void ApplyStokDefaults();
    void InsertStartValues();
    void OpenLists();
    void FillDropDowns();
    void FillAnaBirimList(const QString& selected);
    void ApplyRights();
    void UpdateBirimButtons();
    void UpdateSaveButtons();
    void WriteBirimRows(int kartNo);
    void ReleaseBirimReservations(const QString& table);
    void OpenExistingCard(int kartNo);
    bool RunBirimDialog(TEditType type);
    int ReserveBirimNo();
    // A new unit row with its reserved number and the new-unit defaults, not posted.
    int AppendBirimRow();
    void CardChanged(TField* field);
    void BirimChanged(TField* field);

    bool Editable() const { return EditType() == edAdd || EditType() == edCopy || EditType() == edEdit; }

    QString FBirimlerExTableName;
    int FLastBirimID = 0;
    int FBirimRights = 0;
    int FAnaBirim = 0;
    bool FTracking = false;
    QList<QAction*> FPickerButtons;
};

// Opens the editor on the card number (-1 a new card) in the mode given; after OK the stock
// card list or the stock summary hosted in the main window is read again.
bool EditStokKart(int kartNo, TEditType editType);

}  // namespace zd
