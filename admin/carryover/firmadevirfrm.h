#pragma once

#include "framework/forms/minidialog.h"
#include "platform/db/connection.h"

class QComboBox;
class QLabel;
class QProgressBar;

namespace zd {

// Carries a company over from one period database into another: the source and target
// chosen from the server's databases (on SQLite the periods of the main database whose
// files exist), the run with its progress on the window's thread, the buttons disabled
// meanwhile. The dialog closes with OK only when the run succeeded.
class TfirmaDevirFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TfirmaDevirFrm(QWidget* parent = nullptr);
    ~TfirmaDevirFrm() override;

    Connection conn;
    QComboBox* kaynakDB;
    QComboBox* hedefDB;
    QLabel* StatusLabel;
    QProgressBar* ProgressBar;

    void cmdOKExecute() override;

protected:
    void FormShow() override;

private:
    void FillLists();
    void SetRunning(bool running);
    void Step(const QString& text);
    bool Run();
};

}  // namespace zd
