#pragma once

#include "framework/forms/minilistform.h"

class QButtonGroup;
class QGroupBox;

namespace zd {

// "Cari Kartlar (Özet)": every live account with its movement totals and stored balance,
// filtered on the loaded rows by the sign of the balance. Cards are edited with the card
// editor; one with movements is never deleted.
class TcariKartlarOzetFrm : public TbaseMiniListForm {
    Q_OBJECT
public:
    explicit TcariKartlarOzetFrm(QWidget* parent = nullptr);

    // 0 every account, 1 balance zero, 2 debtors, 3 creditors.
    void SetListeleme(int index);
    void DeleteRecord() override;
    // The statement of the focused account, then the list again.
    void ShowHesapEkstresi();

    QGroupBox* listelemeRG;
    QButtonGroup* listelemeButtons;
    QAction* cmdHesapEkstresi;
    QMenu* hareketlerMenu;

protected:
    void FormShow() override;
    // Posted after the window shows and after the main window's commands: the rows again.
    void WMRestorePosition(int tag) override;
};

}  // namespace zd
