#pragma once

#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/ribboncommands.h"

#include <QList>

class QAction;

namespace zd {

// The window classes the administration tools are registered under.
inline const QString kFirmalarClass = QStringLiteral("TfirmalarFrm");
inline const QString kKullaniciListClass = QStringLiteral("TkullaniciListFrm");
inline const QString kVtMainClass = QStringLiteral("TvtmainForm");
inline const QString kRemoteConnClass = QStringLiteral("TremoteConnFrm");
inline const QString kOnlineSiparisClass = QStringLiteral("TonlineSiparisFrm");
inline const QString kFirmaDevirClass = QStringLiteral("TfirmaDevirFrm");

// The administration program's ribbon: one tab, one bar, six commands.
QList<RibbonCommand> AdminRibbonTable();

// The administration program's main window: a ribbon that opens the tools, the users list
// hosted inside. A tool whose window class is not registered is disabled.
class TmainForm : public TCommonMainForm {
    Q_OBJECT
public:
    explicit TmainForm(QWidget* parent = nullptr);

    void FormCreate() override;
    QString GetOptionsFileName() override;

    // Users (tag 1) inside the window, companies (tag 2) modally.
    void OnAraclar(QAction* action);
    QAction* Command(const QString& name) const;

protected:
    void FormShow() override;

private:
    void UpdateCommands();

    QList<QAction*> FCommands;
};

}  // namespace zd
