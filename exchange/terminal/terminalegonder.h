#pragma once

#include "exchange/terminal/sendtoterminal.h"
#include "framework/forms/minidialog.h"

class QCheckBox;
class QLabel;

namespace zd {

class TcxButtonEdit;

// "Terminale Veri Gönder": the route (or the warehouse clerk) is chosen, then "Gönder" builds
// the route's file, ticking each step as it ends, and copies it to the device.
class TterminalegonderFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TterminalegonderFrm(QWidget* parent = nullptr);

    TTerminalAppType AppType() const { return FEdition.appType; }
    void SetAppType(TTerminalAppType appType);
    // The edition's data file and device folder; the main window's unless set.
    const TTerminalEdition& Edition() const { return FEdition; }
    void SetEdition(const TTerminalEdition& edition);
    // The right a send needs: viewing routes, or salesmen for the shipment edition.
    int RightModul() const;

    // The button of bolgeEdit: the choice of the route or the clerk.
    void yuklemeEditPropertiesButtonClick();

    QLabel* Label1;
    TcxButtonEdit* bolgeEdit;
    QCheckBox* backupCheck;
    QCheckBox* ayarlarCheck;
    QCheckBox* bankaCheck;
    QCheckBox* bayrakKodCheck;
    QCheckBox* fatDizaynCheck;
    QCheckBox* tahDizaynCheck;
    QCheckBox* musteriCheck;
    QCheckBox* stokCheck;
    QCheckBox* birimCheck;
    QCheckBox* depoCheck;
    QCheckBox* cbHarcama;
    // Every progress box in the order of the steps.
    QList<QCheckBox*> StepChecks() const;

    int FBolgeID = -1;
    int FPersonelID = 0;
    int FDepoID = 0;

protected:
    void cmdOKExecute() override;

private:
    void SetChosen(bool chosen, const QString& text = QString());
    void ChooseRoute();
    void ChooseClerk();

    TTerminalEdition FEdition;
    bool FChosen = false;
};

// Opens the dialog for the edition over the main window, modally.
void ShowTerminaleGonder(TTerminalAppType appType);

}  // namespace zd
