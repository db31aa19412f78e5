#pragma once

#include "handheld/stock/stokraporudialog.h"

namespace zd {

// "Araç Envanteri": what the vehicle carries, left, loaded and sold per stock.
class CAracEnvanteriDialog : public CStokRaporuDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10012;
    static constexpr int kIdListe = 10280;
    static constexpr int kIdYazdir = 10270;

    explicit CAracEnvanteriDialog(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
};

} // namespace zd
