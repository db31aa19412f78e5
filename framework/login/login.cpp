/*
 * Asks for a user name and password and closes with Accepted only when they match. cmdOKExecute()
 * refuses empty boxes, then FLoginType decides between a fixed pair, compared in
 * CheckPresetPair(), and a user table, searched in CheckLogin(). The kind has to be set before the
 * dialog runs, as AdminLogin() does. A successful table search leaves the row it found in
 * FLoginRow.
 */
#include "framework/login/login.h"

#include "framework/core/appservices.h"
#include "framework/core/logfile.h"
#include "framework/data/basedatamod.h"
#include "framework/login/presetlogin.h"
#include "framework/login/userlookup.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "framework/messages/presenter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace zd {

TloginForm::TloginForm(QWidget* parent)
    : TminiDialog(parent), Image1(new QLabel(ClientArea())), uName(new QComboBox(ClientArea())), pass(new QLineEdit(ClientArea()))
{
    setObjectName(QStringLiteral("loginForm"));
    setWindowTitle(QStringLiteral("Giriş"));
    myPanel->SetHeader(QStringLiteral("Programa Giriş"));
    myPanel->SetRemark(QStringLiteral("Programa Giriş İçin Kullanıcı Bilgilerini Doldurun"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));
    uName->setObjectName(QStringLiteral("uName"));
    uName->setEditable(true);
    // The name box offers its list only in the program login.
    uName->setStyleSheet(QStringLiteral("QComboBox#uName::drop-down { width: 0px; border: none; }"));
    pass->setObjectName(QStringLiteral("pass"));
    pass->setEchoMode(QLineEdit::Password);

    auto* layout = new QGridLayout(ClientArea());
    auto* nameLabel = new QLabel(QStringLiteral("Kullanıcı Adı"), ClientArea());
    nameLabel->setObjectName(QStringLiteral("Label1"));
    auto* passLabel = new QLabel(QStringLiteral("Şifre"), ClientArea());
    passLabel->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(Image1, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(nameLabel, 0, 1);
    layout->addWidget(uName, 0, 2);
    layout->addWidget(passLabel, 1, 1);
    layout->addWidget(pass, 1, 2);
    // Extra width goes to the input column; the picture and the labels keep their size.
    layout->setColumnStretch(2, 1);
}

// Compares the typed pair with FUserName and FUserPass for lkPreset, and with the administrator
// pair from the options for the other kinds. Without an options object the answer is false.
bool TloginForm::CheckPresetPair()
{
    if (FLoginType == lkPreset)
        return CheckPresetLogin({FUserName, FUserPass}, uName->currentText(), pass->text());
    return App().options && CheckPresetLogin(AdminLoginPair(*App().options), uName->currentText(), pass->text());
}

bool TloginForm::CheckLogin()
{
    // The administrator pair is tried first, so it is accepted even when there is no main window
    // or database to ask.
    if (FLoginType == lkAdminOrCheck && CheckPresetPair())
        return true;
    TCommonMainForm* mainForm = MainForm();
    if (!mainForm || !mainForm->DataMod())
        return false;
    TUserTable users;
    if (FLoginType == lkUsers) {
        users = {QStringLiteral("TBLUSERS"), QStringLiteral("KULLANICIADI"), QStringLiteral("SIFRE"),
                 {QStringLiteral("TIP")}, {}, {}};
    } else {
        users = {QStringLiteral("TBLPERSONEL"), QStringLiteral("KULLANICIADI"), QStringLiteral("PASSWORD"),
                 {QStringLiteral("PERSONELTIP")}, QStringLiteral("DELETED = 0"), {}};
        // A negative FUserTip admits every type. With 2, the condition becomes "DELETED = 0 AND
        // PERSONELTIP = :PERSONELTIP" and the parameter carries the 2. The added text starts with
        // AND, so the condition must not be empty before it.
        if (FUserTip >= 0) {
            users.condition += QStringLiteral(" AND PERSONELTIP = :PERSONELTIP");
            users.conditionParams.append({QStringLiteral("PERSONELTIP"), FUserTip});
        }
    }
    try {
        const std::optional<QVariantList> row =
            FindLoginRow(mainForm->DataMod()->conn(), users, uName->currentText(), pass->text());
        // When no row matches, this also clears the row of an earlier attempt.
        FLoginRow = row.value_or(QVariantList());
        return row.has_value();
    } catch (const std::exception& e) {
        // A failed search is logged and counts as a refused login; the exception doesn't leave the
        // dialog.
        ProgramLog().Add(QStringLiteral("Hata: "), QString::fromStdString(e.what()));
        return false;
    }
}

void TloginForm::cmdOKExecute()
{
    if (uName->currentText().isEmpty()) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Kullanıcı Adı Boş Olamaz\r\n\r\nLütfen Kontrol Edin"));
        uName->setFocus();
        return;
    }
    if (pass->text().isEmpty()) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Şifre Boş Olamaz\r\n\r\nLütfen Kontrol Edin"));
        pass->setFocus();
        return;
    }
    // Only these two kinds search a table; all others are settled by the fixed pair.
    const bool admitted =
        FLoginType == lkUsers || FLoginType == lkAdminOrCheck ? CheckLogin() : CheckPresetPair();
    if (admitted) {
        accept();
        return;
    }
    // The dialog stays open for another try. The same text covers a wrong name, a wrong password
    // and a failed search.
    ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Yanlış Kullanıcı Adı / Şifresi"));
}

// Asks for the administrator pair and returns true only if it was entered correctly; cancelling
// gives false. The kind lkAdmin is checked against the options, so no user table is read.
bool AdminLogin()
{
    TloginForm login(MainForm());
    login.SetLoginKind(lkAdmin);
    login.setWindowTitle(QStringLiteral("Yönetici Bilgilerini Girin"));
    login.myPanel->SetHeader(QStringLiteral("Yönetici Adı ve Şifresi"));
    login.myPanel->SetRemark(QStringLiteral("Bu işlemi Yapabilmek İçin Yönetici Adı ve Şifresini Girin"));
    return Presenter().RunDialog(login) == QDialog::Accepted;
}

}  // namespace zd
