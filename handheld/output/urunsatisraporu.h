#pragma once

#include "handheld/core/handhelddialog.h"

namespace zd {

class CListeKontrol;

// "Ürün Satış Raporları": per product and unit the quantity on the documents of one type.
class CUrunSatisRaporu : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10304;
    static constexpr int kIdListe = 10161;

    explicit CUrunSatisRaporu(int faturaTipi, QWidget* parent = nullptr);

    CListeKontrol* Liste() const { return m_liste; }

protected:
    void OnInitDialog() override;

private:
    CListeKontrol* m_liste;
    int m_faturaTipi;
};

} // namespace zd
