/*
 * Shows a single list with a close button, filled when the dialog opens with the rows
 * UrunRaporuSatirlari groups for the document type given to the constructor.
 */
#include "handheld/output/urunsatisraporu.h"

#include "handheld/core/listekontrol.h"
#include "handheld/output/raporlistesidialog.h"
#include "handheld/output/urunraporu.h"

#include <QPushButton>

namespace zd {

CUrunSatisRaporu::CUrunSatisRaporu(int faturaTipi, QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Ürün Satış Raporları"), parent)
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
    , m_faturaTipi(faturaTipi)
{
    auto* kapat = AddControl(kIdOk, new QPushButton(QStringLiteral("Kapat"), this));
    kapat->setDefault(true);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    LayOutList(m_liste, {kapat});
}

void CUrunSatisRaporu::OnInitDialog()
{
    // Three columns for the three texts of a row, in the order name, quantity, unit.
    m_liste->SetColumns(QStringLiteral("Cinsi, 100;Miktari, 50, 2;Birimi, 75, 2"));
    RaporListesiniDoldur(*m_liste, [this] { return UrunRaporuSatirlari(m_faturaTipi); });
}

} // namespace zd
