#pragma once

#include "framework/forms/baseeditdialog.h"

namespace zd {

class TcxDBDateEdit;
class TcxDBLookupComboBox;
class TcxDBTextEdit;

// "Cihaz Bilgileri": one POS device with the account it came from, its entry day and the
// banks it is set up for. The banks are edited in a work table and replace the stored ones
// on save.
class TPOSCihazEditFrm : public TbaseEditDialog {
    Q_OBJECT
public:
    explicit TPOSCihazEditFrm(QWidget* parent = nullptr);

    void SetEditMode(bool editable) override;
    void LoadRecord() override;
    bool CheckRecord() override;
    void SaveRecord() override;
    // Logged under the device's ID, which a new device takes from its own insert.
    void SaveLog() override;
    // Removes the bank row the grid stands on.
    void DeleteBankRow();

    TcxDBTextEdit* cihazNoEdit;
    TcxDBLookupComboBox* gelenCariCB;
    TcxDBDateEdit* girisTarihiEdit;
    TcxGrid* bankaGrid;
    TQuery* bankaQ;
    TQuery* cariQ;

private:
    int FCihazID = -1;
};

}  // namespace zd
