/*
 * Shows a form for the connection details of the ordering program and builds its package when OK
 * is pressed. It reuses the remote connection form, hiding the controls it does not need and
 * putting its own entry box on top. Each text change goes through UpdateOk, which keeps OK off
 * until the six fields are filled. cmdOKExecute hands the texts to BuildOnlinePackage and lets the
 * base form finish only after success.
 */
#include "admin/remote/onlinesiparis.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/tools.h"
#include "framework/mainwindow/filedialogs.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "framework/messages/glyphs.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

QLineEdit* Entry(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

}  // namespace

TonlineSiparisFrm::TonlineSiparisFrm(QWidget* parent)
    : TremoteConnFrm(parent),
      entryBox(new QWidget(ClientArea())),
      ipEdit(Entry(entryBox, "ipEdit")),
      portEdit(Entry(entryBox, "portEdit")),
      userEdit(Entry(entryBox, "userEdit")),
      passEdit(Entry(entryBox, "passEdit")),
      dbEdit(Entry(entryBox, "dbEdit")),
      fName(Entry(entryBox, "fName")),
      fNameButton(AddEditButton(fName, -1, [this] { ChooseFileName(); })),
      programDir(Exedir())
{
    setObjectName(QStringLiteral("onlineSiparisFrm"));
    setWindowTitle(QStringLiteral("Online Sipariş Bilgileri"));
    myPanel->SetHeader(QStringLiteral("Online Sipariş"));
    myPanel->SetRemark(QStringLiteral("Online Sipariş Verilebilmesi İçin Gerekli Bilgi ve Dosyaların Oluşturulması"));
    SetHeaderImageIndex(42);
    // The inherited controls are hidden, not deleted, so base class code can still reach them.
    recordBox->hide();
    cxButton1->hide();
    personelLabel->hide();
    personelCombo->hide();

    entryBox->setObjectName(QStringLiteral("entryBox"));
    passEdit->setEchoMode(QLineEdit::Password);
    // The name can only come from ChooseFileName, whose setText also triggers UpdateOk.
    fName->setReadOnly(true);
    auto* form = new QFormLayout(entryBox);
    form->setContentsMargins(0, 0, 0, 0);
    AddConnectionRows(*form, {ipEdit, portEdit, userEdit, passEdit, dbEdit});
    form->addRow(QStringLiteral("Dosya Adı"), fName);
    for (QLineEdit* edit : {ipEdit, portEdit, userEdit, passEdit, dbEdit, fName})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
    ClientArea()->layout()->removeWidget(recordBox);
    // The cast relies on the base form having given the client area a QVBoxLayout; index 0 puts
    // the entries above everything else in it.
    static_cast<QVBoxLayout*>(ClientArea()->layout())->insertWidget(0, entryBox);
    resize(520, 330);
    UpdateOk();
}

void TonlineSiparisFrm::FormShow()
{
    TremoteConnFrm::FormShow();
    // Runs after the base FormShow, so this form's fields have the last word on the OK buttons.
    UpdateOk();
}

void TonlineSiparisFrm::UpdateOk()
{
    bool filled = true;
    // Only emptiness is tested, so a single space counts as filled.
    for (const QLineEdit* edit : {ipEdit, portEdit, userEdit, passEdit, dbEdit, fName})
        filled = filled && !edit->text().isEmpty();
    cmdOK->setEnabled(filled);
    okButton->setEnabled(filled);
}

void TonlineSiparisFrm::ChooseFileName()
{
    // The dialog starts from the current choice, or from VESKO when there is none. Cancelling
    // leaves the field as it was.
    QString file = fName->text().isEmpty() ? QStringLiteral("VESKO") : fName->text();
    if (RunSaveFileDialog(this, file, QStringLiteral("zip"),
                          QStringLiteral("Online Sipariş Dosyaları|*.zip|Tüm Dosyalar|*.*")))
        fName->setText(file);
}

void TonlineSiparisFrm::cmdOKExecute()
{
    const OnlineOrderRecord record{ipEdit->text(), portEdit->text(), userEdit->text(), passEdit->text(),
                                   dbEdit->text()};
    try {
        // The scrambling values are read from the options at each press, not kept from when the
        // form opened.
        BuildOnlinePackage(record, ReadScrambleKey(*App().options->ReaderWriter()), programDir, fName->text(),
                           archiveBuilder);
    } catch (const OnlinePackageError& error) {
        ShowErrorBox(QStringLiteral("Paket oluşturulamadı"), error.Message());
        // The form stays open with its entries, so the user can correct them and press OK again.
        return;
    }
    ShowMessageBox(QStringLiteral("Bilgi"), QStringLiteral("Dosya Oluşturuldu"), glyph::kInformation, QString());
    TremoteConnFrm::cmdOKExecute();
}

}  // namespace zd
