#pragma once

#include "framework/forms/minidialog.h"

#include <QVariantList>

class QComboBox;
class QLabel;
class QLineEdit;

namespace zd {

// Who a login admits: 0 the administrator of the options file, 1 a user of TBLUSERS,
// 2 the administrator or else CheckLogin (a person of TBLPERSONEL in the base), 3 the
// preset name and password.
enum TLoginKind { lkAdmin = 0, lkUsers = 1, lkAdminOrCheck = 2, lkPreset = 3 };

// The name-and-password dialog.
class TloginForm : public TminiDialog {
    Q_OBJECT
public:
    explicit TloginForm(QWidget* parent = nullptr);

    int LoginKind() const { return FLoginType; }
    void SetLoginKind(int kind) { FLoginType = kind; }
    // The pair of kind 3.
    void SetPreset(const QString& userName, const QString& password)
    {
        FUserName = userName;
        FUserPass = password;
    }
    // Kind 2: only persons of this PERSONELTIP; -1 all.
    int UserTip() const { return FUserTip; }
    void SetUserTip(int tip) { FUserTip = tip; }
    // ID (and TIP for TBLUSERS) of the row a check of kind 1 or 2 admitted.
    const QVariantList& LoginRow() const { return FLoginRow; }

    // The check of kinds 1 and 2; true admits.
    virtual bool CheckLogin();

    QLabel* Image1;
    QComboBox* uName;
    QLineEdit* pass;

protected:
    void cmdOKExecute() override;
    // The administrator of the options file or the preset pair.
    bool CheckPresetPair();

    QString FUserName;
    QString FUserPass;
    int FUserTip = -1;
    int FLoginType = lkAdmin;
    QVariantList FLoginRow;
};

// The administrator's name and password before a guarded command; true when admitted.
bool AdminLogin();

}  // namespace zd
