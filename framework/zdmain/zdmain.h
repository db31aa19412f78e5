#pragma once

#include "framework/commands/stdconst.h"
#include "framework/mainwindow/basemain.h"

class QAction;

namespace zd {

// The office program's main window: it creates the data module, loads the icon sets and
// the skin from the skins library, shows the company and period in its caption and
// status bar, runs the company change and asks before the program ends.
class TzdMainForm : public TBaseMainForm {
    Q_OBJECT
public:
    explicit TzdMainForm(QWidget* parent = nullptr);

    void FormCreate() override;

    TTerminalAppType AppType = appSevkiyat;

    QString GetOptionsFileName() override;
    bool ConfirmExit() override;
    bool IsLogEnabled() override;

    // Title, company and period, as the caption shows them after the login.
    QString MainCaption();
    // The login again on top of the window; on OK the period database of the new choice.
    void FirmaDegistir();

    QAction* cmdDBName;
    QAction* cmdFirmaDegistir;
    QAction* cmdUSers;

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LoadIconSets();
    void UpdateUserBelgeTableName();
    void UpdateCompanyTexts();

    QWidget* FStatusTextPanel;
};

}  // namespace zd
