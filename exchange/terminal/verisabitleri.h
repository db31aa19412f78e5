#pragma once

#include "framework/commands/stdconst.h"
#include "framework/forms/minidialog.h"

class QCheckBox;

namespace zd {

// "Veri Hazırla": builds the shared handheld file from the period database, ticking each
// step as it ends. The earlier file stays until a new one is complete.
class TveriSabitleriFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TveriSabitleriFrm(QWidget* parent = nullptr);

    TTerminalAppType AppType() const { return FAppType; }
    void SetAppType(TTerminalAppType appType) { FAppType = appType; }
    void EnableButtons(bool enable);
    // The right the preparation needs: viewing routes, or salesmen for the shipment edition.
    int RightModul() const;

    QCheckBox* crcheck;
    QCheckBox* depoCheck;
    QCheckBox* stokCheck;
    QCheckBox* birimCheck;
    QCheckBox* musteriCheck;

protected:
    void cmdOKExecute() override;

private:
    QCheckBox* StepCheck(int step) const;

    TTerminalAppType FAppType = appFerunmak;
};

// Opens the dialog for the edition over the main window, modally.
void ShowVeriSabitleri(TTerminalAppType appType);

}  // namespace zd
