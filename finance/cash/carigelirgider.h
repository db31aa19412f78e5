#pragma once

#include "finance/cash/kasabelgedialog.h"

namespace zd {

// "Cari Gelir / Gider": one income from or expense of a current account, named by a cash
// box and an income or expense kind; it moves the account's balances at once.
class TcariGelirGiderFrm : public TkasaBelgeDialog {
    Q_OBJECT
public:
    explicit TcariGelirGiderFrm(QWidget* parent = nullptr);

    // The boxes' values as an entry of FID, its account amount not yet worked out.
    TCariGelirGider Kayit() const;
    void OpenLookup(const QString& sql, TQuery& query, QComboBox& box, const QString& keyField,
                    const QStringList& listFields);
    void LoadRecord();

    QComboBox* cariLB;
    TcxCalcEdit* kurEdt;
    TQuery* cariQ;

protected:
    void FormShow() override;
    void cmdOKExecute() override;
};

// The entry of the ID (-1 a new one, for users with the new right of module 101) in its
// dialog; true when it was saved.
bool EditCariGelirGider(int id);

}  // namespace zd
