#pragma once

#include "framework/forms/minilistform.h"

class QMenu;

namespace zd {

// "Personel (Özet)": every live card, salesmen included, with its ledger totals, balance
// and the balance's sign letter. Cards are edited with the personnel card.
class TpersonelOzetFrm : public TbaseMiniListForm {
    Q_OBJECT
public:
    explicit TpersonelOzetFrm(QWidget* parent = nullptr);

    bool DeleteRecordData(const QVariant& keyValue) override;
    void ReFreshTables() override;

    QMenu* hareketlerMenu;
    QMenu* gridPopup;

protected:
    void FormShow() override;
    // Posted after the window shows: the rows again.
    void WMRestorePosition(int tag) override;
};

}  // namespace zd
