/*
 * Shows the load report and prints it by giving the base dialog two functions, one that supplies
 * the rows and one that prints the list.
 */
#include "handheld/stock/yuklemeraporudialog.h"

#include "handheld/core/beklemeimleci.h"
#include "handheld/core/listekontrol.h"
#include "handheld/stock/yuklemeraporu.h"

namespace zd {

CYuklemeRaporu::CYuklemeRaporu(QWidget* parent)
    : CStokRaporuDialog(kTemplateId, QStringLiteral("Yükleme Raporu"), kIdListe, kIdYazdir, &YazdirYuklemeRaporu, parent)
{
    AddButtons({YazdirButton(), KapatButton()});
}

void CYuklemeRaporu::OnInitDialog()
{
    Liste()->SetColumns(QStringLiteral("Stok Kodu, 50;Cinsi, 74;Depo, 50;Yükleme, 50;Satış, 50"));
    // A named object lives until Doldur has finished; a temporary would be gone before it starts.
    const CBeklemeImleci bekle;
    Doldur(&YuklemeRaporuSatirlari);
}

} // namespace zd
