#pragma once

#include "admin/remote/onlinepackage.h"
#include "admin/remote/remoteconn.h"

namespace zd {

// Builds the package handed to a customer who orders through the outside ordering
// program: its own connection entries and the zip's name; OK only while all are filled.
class TonlineSiparisFrm : public TremoteConnFrm {
    Q_OBJECT
public:
    explicit TonlineSiparisFrm(QWidget* parent = nullptr);

    QWidget* entryBox;
    QLineEdit* ipEdit;
    QLineEdit* portEdit;
    QLineEdit* userEdit;
    QLineEdit* passEdit;
    QLineEdit* dbEdit;
    QLineEdit* fName;
    QAction* fNameButton;  // "..."

    void ChooseFileName();
    // Where VESKO.exe and the skins library are taken from; the program folder.
    QString programDir;
    // The zip builder; empty: libzip.
    ArchiveBuilder archiveBuilder;

protected:
    void FormShow() override;
    void cmdOKExecute() override;

private:
    void UpdateOk();
};

}  // namespace zd
