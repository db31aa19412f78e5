#pragma once

#include "admin/openings/devirworkdialog.h"

namespace zd {

// The opening balances of the current accounts: each account's balance split into its
// debit or credit side, in the account's terms ("Cari Borç", "Cari Alacak") and in the
// currency of the row ("Borç", "Alacak") at its rate.
class TcariDevirTutar : public TdevirWorkDialog {
    Q_OBJECT
public:
    explicit TcariDevirTutar(QWidget* parent = nullptr);

    TQuery cariQ;
    TQuery dovizQ;

protected:
    void SaveWork() override;
    QString SaveFailedRemark() const override;

private:
    void WorkNewRecord(TDataSet& dataSet);
    void WorkDataChange(TDataSet& dataSet, TField* field);
};

}  // namespace zd
