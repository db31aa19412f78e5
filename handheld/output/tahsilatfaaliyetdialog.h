#pragma once

#include "handheld/output/raporlistesidialog.h"

class QLabel;

namespace zd {

// "Detaylı Tahsilat Raporuı": the collections per date and customer split into cash, cheque,
// bond and card, with the grand total under the list.
class CTahsilatFaaliyetDialog : public CRaporListesiDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10047;
    static constexpr int kIdListe = 10250;
    static constexpr int kIdToplam = 10152;

    explicit CTahsilatFaaliyetDialog(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    CListeSayfasi Sayfa() const override;

private:
    QLabel* m_toplam;
};

} // namespace zd
