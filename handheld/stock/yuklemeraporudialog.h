#pragma once

#include "handheld/stock/stokraporudialog.h"

namespace zd {

// "Yükleme Raporu": per stock what is left, loaded and sold, printed with totals.
class CYuklemeRaporu : public CStokRaporuDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10051;
    static constexpr int kIdListe = 10225;
    static constexpr int kIdYazdir = 10083;

    explicit CYuklemeRaporu(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
};

} // namespace zd
