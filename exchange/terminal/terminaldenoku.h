#pragma once

#include "framework/forms/minidialog.h"

#include <QList>

class QCheckBox;
class QLabel;

namespace zd {

class TcxButtonEdit;
class TcxCalcEdit;
class TcxRadioGroup;

// "Verileri Oku": copies the route file back from the handheld (or takes the copy in the
// folder) and reads its documents, collections, expenses, visits and log into the period
// database in one transaction, or saves the batch as a file.
class TterminaldenOkuFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TterminaldenOkuFrm(QWidget* parent = nullptr);
    ~TterminaldenOkuFrm() override;

    // The folder browser of "Dizin".
    void direditPropertiesButtonClick();
    // The copy of the route file in the folder, and the saved batch beside it.
    QString LocalFile() const;
    QString SqlFile() const;

    TcxButtonEdit* diredit;
    QCheckBox* loadLocal;
    QCheckBox* writeToDB;
    TcxRadioGroup* islemCheck;
    TcxCalcEdit* donKM;
    QLabel* donKMLabel;
    // The progress boxes in the order of the read-back's steps.
    QList<QCheckBox*> progressChecks;

protected:
    void cmdOKExecute() override;
    void showEvent(QShowEvent* event) override;

private:
    void EnableButtons(bool enable);
    void ReadOptions();
    void WriteOptions();
    bool CopyDataFile();
    // The right to add rows to every module the file's rows go to.
    bool CheckRights();

    bool m_optionsRead = false;
};

// Opens the dialog over the main window, modally.
void ShowTerminaldenOku();

}  // namespace zd
