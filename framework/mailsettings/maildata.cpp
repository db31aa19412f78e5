/*
 * Lets the user edit one mail record in a tabbed dialog and gives it back. GetMailData sets the
 * kind and runs the form through the presenter; FormShow reads the stored settings into FMailData
 * and from there into the fields. On OK, cmdOKExecute copies the fields back into FMailData,
 * stores the sender and server settings and leaves the rest to the base class, after which
 * GetMailData takes the record.
 */
#include "framework/mailsettings/maildata.h"

#include "framework/mailsettings/mailsettings.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zd {

namespace {

QLineEdit* LineEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QPlainTextEdit* Memo(QWidget* parent, const char* name)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    return memo;
}

// The record keeps CR LF line breaks, the memo plain line feeds.
QString MemoText(const QString& recordText)
{
    QString text = recordText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // One closing break is dropped because the settings are read back with a break after the last
    // line too. "line1\r\nline2\r\n" becomes "line1\nline2", two lines in the memo instead of
    // three with an empty one at the end.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// The break MemoText cut off is not put back: two lines give "line1\r\nline2". WriteMailData copes
// with both forms.
QString RecordText(const QPlainTextEdit* memo)
{
    return memo->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

}  // namespace

// recipientBox and senderGroup start without a parent. Adding them to generalLayout hands them to
// the general page, and addTab hands the pages to the tab widget, so the form ends up owning them.
TmailDataFrm::TmailDataFrm(QWidget* parent)
    : TminiDialog(parent),
      pages(new QTabWidget(ClientArea())),
      recipientBox(new QWidget),
      senderGroup(new QGroupBox(QStringLiteral(" Gönderen ")))
{
    setObjectName(QStringLiteral("mailDataFrm"));
    setWindowTitle(QStringLiteral("Mail Bilgileri"));
    myPanel->SetHeader(QStringLiteral("Mail Bilgileri"));
    myPanel->SetRemark(QStringLiteral("Mail önderebilmek İçin Gerekli Bilgileri Girin"));
    SetHeaderImageIndex(375);
    pages->setObjectName(QStringLiteral("pages"));
    auto* clientLayout = new QVBoxLayout(ClientArea());
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(pages);

    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("generalPage"));
    // The two rows sit in a box of their own so that FormShow can hide fields and labels with one
    // call and the sender group moves up.
    auto* recipientForm = new QFormLayout(recipientBox);
    recipientForm->setContentsMargins(0, 0, 0, 0);
    mailaddr = LineEdit(recipientBox, "mailaddr");
    subject = LineEdit(recipientBox, "subject");
    recipientForm->addRow(QStringLiteral("Alıcı Mail Adresi"), mailaddr);
    recipientForm->addRow(QStringLiteral("Mail Konusu"), subject);
    senderGroup->setObjectName(QStringLiteral("senderGroup"));
    auto* senderForm = new QFormLayout(senderGroup);
    company = LineEdit(senderGroup, "company");
    msender = LineEdit(senderGroup, "msender");
    senderMail = LineEdit(senderGroup, "senderMail");
    senderForm->addRow(QStringLiteral("Şirket Adı"), company);
    senderForm->addRow(QStringLiteral("Mail Gönderen"), msender);
    senderForm->addRow(QStringLiteral("Gönderen Mail Adresi"), senderMail);
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(recipientBox);
    generalLayout->addWidget(senderGroup);
    generalLayout->addStretch();
    pages->addTab(general, QStringLiteral("Genel Bilgiler"));

    auto* server = new QWidget;
    server->setObjectName(QStringLiteral("serverPage"));
    auto* serverForm = new QFormLayout(server);
    srvrAddr = LineEdit(server, "srvrAddr");
    userName = LineEdit(server, "userName");
    srvrPort = new QSpinBox(server);
    srvrPort->setObjectName(QStringLiteral("srvrPort"));
    // The range must be set before a value arrives: a spin box stops at 99 by default and would
    // turn port 587 into 99.
    srvrPort->setRange(0, 65535);
    passWord = LineEdit(server, "passWord");
    passWord->setEchoMode(QLineEdit::Password);
    sslCheck = new QCheckBox(QStringLiteral("SSL Gerekir"), server);
    sslCheck->setObjectName(QStringLiteral("sslCheck"));
    serverForm->addRow(QStringLiteral("Server Adresi"), srvrAddr);
    serverForm->addRow(QStringLiteral("Kullanıcı Adı"), userName);
    serverForm->addRow(QStringLiteral("Port"), srvrPort);
    serverForm->addRow(QStringLiteral("Şifre"), passWord);
    serverForm->addRow(QString(), sslCheck);
    pages->addTab(server, QStringLiteral("Mail Server"));

    // The memo is itself the tab page, with no widget around it; that is why FormShow can find its
    // tab with indexOf(mail).
    mail = Memo(nullptr, "mail");
    pages->addTab(mail, QStringLiteral("Mail İçeriği"));
    signature = Memo(nullptr, "signature");
    pages->addTab(signature, QStringLiteral("İmza"));
    resize(460, 380);
}

void TmailDataFrm::FormShow()
{
    TminiDialog::FormShow();
    pages->setCurrentIndex(0);
    ReadMailSettings(FMailData);
    // FMailType has to be set before the form is shown, as its value is looked at here.
    const bool normal = FMailType == mtNormal;
    recipientBox->setVisible(normal);
    pages->setTabVisible(pages->indexOf(mail), normal);
    company->setText(FMailData.fromCompany);
    msender->setText(FMailData.fromName);
    senderMail->setText(FMailData.fromMail);
    srvrAddr->setText(FMailData.smtpHost);
    srvrPort->setValue(FMailData.smtpPort);
    userName->setText(FMailData.userName);
    passWord->setText(FMailData.PassWord);
    sslCheck->setChecked(FMailData.useSSL);
    // The message is not among the stored settings, so it starts empty.
    mail->clear();
    signature->setPlainText(MemoText(FMailData.signature));
}

void TmailDataFrm::cmdOKExecute()
{
    // For mtService the hidden recipient, subject and message are copied as well; in a form made
    // by GetMailData they are empty.
    FMailData.Addr = mailaddr->text();
    FMailData.subject = subject->text();
    FMailData.fromCompany = company->text();
    FMailData.fromName = msender->text();
    FMailData.fromMail = senderMail->text();
    FMailData.smtpHost = srvrAddr->text();
    FMailData.smtpPort = srvrPort->value();
    FMailData.userName = userName->text();
    FMailData.PassWord = passWord->text();
    FMailData.Mail = RecordText(mail);
    FMailData.signature = RecordText(signature);
    FMailData.useSSL = sslCheck->isChecked();
    // A setting that cannot be stored is logged; this mail still goes with what was typed.
    WriteMailData(FMailData);
    // This comes last because GetMailData reads FMailData as soon as the dialog ends with
    // Accepted.
    TminiDialog::cmdOKExecute();
}

bool GetMailData(TMailData& data, TMailType type)
{
    // Cleared before the dialog runs, so cancelling leaves an empty record. The form's own record
    // cannot serve for that: FormShow has already filled it with the stored settings.
    data = TMailData();
    TmailDataFrm dialog(MainForm());
    dialog.FMailType = type;
    if (Presenter().RunDialog(dialog) != QDialog::Accepted)
        return false;
    data = dialog.FMailData;
    return true;
}

}  // namespace zd
