#pragma once

#include "framework/commands/stdconst.h"
#include "framework/forms/minidialog.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;

namespace zd {

enum TMailType { mtNormal, mtService };

// Confirms recipient, subject, message, sender and server before a report is mailed;
// the sender and server settings are kept in [RAPOR] of the options file.
class TmailDataFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TmailDataFrm(QWidget* parent = nullptr);

    TMailType FMailType = mtNormal;
    TMailData FMailData;

    QTabWidget* pages;
    QWidget* recipientBox;  // recipient and subject with their labels
    QLineEdit* mailaddr;
    QLineEdit* subject;
    QGroupBox* senderGroup;
    QLineEdit* company;
    QLineEdit* msender;
    QLineEdit* senderMail;
    QLineEdit* srvrAddr;
    QLineEdit* userName;
    QSpinBox* srvrPort;
    QLineEdit* passWord;
    QCheckBox* sslCheck;
    QPlainTextEdit* mail;
    QPlainTextEdit* signature;

protected:
    void FormShow() override;
    void cmdOKExecute() override;
};

// Clears the record and asks for the mail data; true and the record filled when the user
// pressed OK (the sender and server settings then stored), false and an empty record
// otherwise.
bool GetMailData(TMailData& data, TMailType type);

}  // namespace zd
