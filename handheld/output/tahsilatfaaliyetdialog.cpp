/*
 * Shows the collections report in the shared list dialog with a total under the list, in a label
 * that exists before the layout is made and gets its text once the totals are stored.
 */
#include "handheld/output/tahsilatfaaliyetdialog.h"

#include "handheld/core/listekontrol.h"
#include "handheld/output/tahsilatraporu.h"

#include <QLabel>

namespace zd {

CTahsilatFaaliyetDialog::CTahsilatFaaliyetDialog(QWidget* parent)
    : CRaporListesiDialog(kTemplateId, QStringLiteral("Detaylı Tahsilat Raporuı"), kIdListe, parent)
    , m_toplam(AddControl(kIdToplam, new QLabel(this)))
{
    Yerlestir(m_toplam);
}

void CTahsilatFaaliyetDialog::OnInitDialog()
{
    Liste()->SetColumns(QStringLiteral("Tarih, 50;Müşteri, 175;Toplam, 50, 2;Nakit, 50, 2;Çek, 50, 2;Senet, 50, 2;VISA, 50, 2"));
    // After a database error the label stays empty.
    if (Doldur(&TahsilatRaporuSatirlari))
        m_toplam->setText(ToplamTahsilatYazisi(Toplamlar().value(kToplamTahsilat)));
}

CListeSayfasi CTahsilatFaaliyetDialog::Sayfa() const
{
    return TahsilatRaporuSayfasi(Toplamlar());
}

} // namespace zd
