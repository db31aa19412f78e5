#pragma once

#include "handheld/output/plasiyerraporu.h"
#include "handheld/output/raporlistesidialog.h"

namespace zd {

// "Plasiyer Raportu": the day's assigned documents, document collections, sales and
// collections per customer, with their totals.
class CPlasiyerRaporu : public CRaporListesiDialog {
    Q_OBJECT
public:
    static constexpr int kIdListe = 10222;

    explicit CPlasiyerRaporu(QWidget* parent = nullptr);

protected:
    CPlasiyerRaporu(const CPlasiyerRaporuTuru& tur, QWidget* parent);
    void OnInitDialog() override;
    CListeSayfasi Sayfa() const override;

private:
    const CPlasiyerRaporuTuru& m_tur;
};

// "TOLK Plasiyer Raporu": the same with what is left of the assigned documents and its own sales types.
class CTolkPlasiyerRaporuDialog : public CPlasiyerRaporu {
    Q_OBJECT
public:
    explicit CTolkPlasiyerRaporuDialog(QWidget* parent = nullptr);
};

} // namespace zd
