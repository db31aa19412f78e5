#pragma once

#include "framework/forms/minidialog.h"

#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace zd {

class Script;

// "Şablon Dosyası Çalıştır": runs a template of the program's TEMPLATES folder with the
// routine library and AddLog, which writes time-stamped lines into the log pane.
class TimportDataFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TimportDataFrm(QWidget* parent = nullptr);
    ~TimportDataFrm() override;

    void AddLog(const QString& S);

    QLabel* lblTempName;
    QComboBox* tempName;
    QPlainTextEdit* logMemo;

protected:
    void FormShow() override;
    void cmdOKExecute() override;

private:
    bool RunTemplate();

    std::unique_ptr<Script> fs;
};

// Runs the window modally over the owner.
void ShowTemplateRunner(QWidget* owner);

}  // namespace zd
