#pragma once

#include "framework/zdmain/zdmain.h"

namespace zd {

// The van-sales edition of the office program's main window: the window the program creates.
class TMainForm : public TzdMainForm {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);

    void FormCreate() override;
    QString GetRegistryRoot() override;
    QList<RibbonCommand> RibbonTable() override;
    QString GetTerminalFolderName() override;
    QString GetTerminalProgramName() override;
    // Its own report window.
    CommandEffect GroupCommandEffect(CommandGroup group, int tag) override;
    // Personnel leave and payroll and the orders are not part of this edition.
    void HideEditionCommands();

protected:
    void AfterShow() override;
};

}  // namespace zd
