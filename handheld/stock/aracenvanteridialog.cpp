/*
 * Shows the vehicle's stock in a list, handing the shared report dialog one function that reads
 * the rows and one that prints them.
 */
#include "handheld/stock/aracenvanteridialog.h"

#include "handheld/core/listekontrol.h"
#include "handheld/stock/aracenvanteri.h"

#include <QPushButton>

namespace zd {

CAracEnvanteriDialog::CAracEnvanteriDialog(QWidget* parent)
    : CStokRaporuDialog(kTemplateId, QStringLiteral("Araç Envanteri"), kIdListe, kIdYazdir, &YazdirAracEnvanteri,
                        parent)
{
    // As the default button, closing answers Enter instead of a print being started.
    KapatButton()->setDefault(true);
    AddButtons({KapatButton(), YazdirButton()});
}

void CAracEnvanteriDialog::OnInitDialog()
{
    CListeKontrol* liste = Liste();
    // The five columns follow the order of the texts in AracEnvanteriSatirlari, and the print
    // takes the first three.
    liste->InsertColumn(0, QStringLiteral("Stok Kodu"), CKolonHizasi::Left, 50);
    liste->InsertColumn(1, QStringLiteral("Cinsi"), CKolonHizasi::Left, 70);
    liste->InsertColumn(2, QStringLiteral("Depo"), CKolonHizasi::Right, 50);
    liste->InsertColumn(3, QStringLiteral("Yükleme"), CKolonHizasi::Right, 50);
    liste->InsertColumn(4, QStringLiteral("Satış"), CKolonHizasi::Right, 50);
    liste->SetExtendedStyle(CListeKontrol::kStyleFullRowSelect);
    Doldur(&AracEnvanteriSatirlari);
}

} // namespace zd
