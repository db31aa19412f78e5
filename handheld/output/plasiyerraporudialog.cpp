/*
 * Shows either variant of the report in the shared list dialog, setting the columns before the
 * rows are filled and building the page from the totals stored by that fill.
 */
#include "handheld/output/plasiyerraporudialog.h"

#include "handheld/core/listekontrol.h"

namespace zd {

CPlasiyerRaporu::CPlasiyerRaporu(QWidget* parent)
    : CPlasiyerRaporu(kPlasiyerRaporu, parent)
{
}

// The variant is kept as a reference, so it must outlive the dialog.
CPlasiyerRaporu::CPlasiyerRaporu(const CPlasiyerRaporuTuru& tur, QWidget* parent)
    : CRaporListesiDialog(tur.templateId, tur.baslik, kIdListe, parent)
    , m_tur(tur)
{
    Yerlestir();
}

void CPlasiyerRaporu::OnInitDialog()
{
    Liste()->SetColumns(PlasiyerRaporuKolonlari(m_tur));
    Doldur([this] { return PlasiyerRaporuSatirlari(m_tur); });
}

CListeSayfasi CPlasiyerRaporu::Sayfa() const
{
    return PlasiyerRaporuSayfasi(m_tur, Toplamlar());
}

CTolkPlasiyerRaporuDialog::CTolkPlasiyerRaporuDialog(QWidget* parent)
    : CPlasiyerRaporu(kTolkPlasiyerRaporu, parent)
{
}

} // namespace zd
