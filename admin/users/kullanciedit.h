#pragma once

#include "framework/forms/baseeditdialog.h"

class QLineEdit;

namespace zd {

class TcxDBImageComboBox;
class TcxDBTextEdit;

// "Kullanıcı Bilgileri/Yetkileri": one user of the office program with the right bits of
// every module, edited in two work tables of the dialog and written back in the save's
// transaction. The password box never shows what is stored: left empty, the stored
// password stays; a typed one is stored as its hash.
class TkullanciEditFrm : public TbaseEditDialog {
    Q_OBJECT
public:
    explicit TkullanciEditFrm(QWidget* parent = nullptr);

    void LoadRecord() override;
    void SaveRecord() override;
    bool CheckRecord() override;
    void SetComponentEditMode(QObject* component, bool editable) override;

    // "Hepsini Seç" and "Hepsini Boşalt": every module's right bits set or cleared.
    void SetAllRights(int yetki);

    TQuery* yetkiQ;
    TcxDBTextEdit* adiSoyadiEdit;
    TcxDBTextEdit* kullaniciAdiEdit;
    QLineEdit* sifreEdit;
    TcxDBImageComboBox* cariOzelKodCB;
    TcxDBTextEdit* cariOkDegerEdit;
    TcxDBImageComboBox* cariIslemCB;
    TcxDBImageComboBox* geriyeDonukCB;
    TcxGrid* yetkiGrid;
    QPushButton* hepsiniSecBtn;
    QPushButton* hepsiniBosaltBtn;

private:
    QString UserTable();
    QString RightsTable();
    QString FKeptPass;  // PASS as loaded: the source's for a copy, empty for a new user
};

}  // namespace zd
