#pragma once

#include "finance/cash/kasabelgedialog.h"

namespace zd {

// "Kasa İşlemi": one manual movement of money into or out of a cash box; whether in or out
// is the income or expense kind chosen.
class TkasaHareketFrm : public TkasaBelgeDialog {
    Q_OBJECT
public:
    explicit TkasaHareketFrm(QWidget* parent = nullptr);

    // The boxes' values as a movement of FID.
    TKasaHareket Hareket() const;
    void LoadKasaHareket();
    void ShowLog() override;

protected:
    void FormShow() override;
    void cmdOKExecute() override;
};

// The movement of the ID (-1 a new one) in its dialog, for users with the new right of
// module 35; true when it was saved.
bool EditKasaHareket(int id);

}  // namespace zd
