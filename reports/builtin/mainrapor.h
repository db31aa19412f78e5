#pragma once

#include "reports/builtin/zdrapor.h"

namespace zd {

// The built-in reports of the van-sales edition: the salesman reports on visits, the
// handheld's log and the accounts a salesman is in charge of, and a smaller "Stok" group.
class TmainRaporFrm : public TzdRaporForm {
    Q_OBJECT
public:
    explicit TmainRaporFrm(QWidget* parent = nullptr);

    // Tags 100-102; every other tag goes to the inherited reports.
    void OnRaporlar(int tag) override;

private:
    static QList<GroupDef> Groups();
    static QList<EntryDef> Entries();
};

}  // namespace zd
