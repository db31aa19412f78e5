#pragma once

#include "handheld/output/raporyazdirma.h"

namespace zd {

// What tells the salesman report from its variant: the window, the second column, the two
// print captions at columns 17 and 26, the assigned documents' amount and the sales types.
struct CPlasiyerRaporuTuru {
    int templateId;
    QString baslik;
    QString zimmetKolonu;
    QString zimmetYazisi;
    QString evrakYazisi;
    QString zimmetTutari; // the SQL sum over ZIMMET
    QString satisTipleri; // FaturaTipi values counted as sales
};

extern const CPlasiyerRaporuTuru kPlasiyerRaporu;     // 10050 "Plasiyer Raportu"
extern const CPlasiyerRaporuTuru kTolkPlasiyerRaporu; // 10053 "TOLK Plasiyer Raporu"

// The list's column layout of the report.
QString PlasiyerRaporuKolonlari(const CPlasiyerRaporuTuru& tur);

// Per customer in ascending name order: the name and, as "%8.02f", assigned documents,
// document collections, sales, cash, cheque, bond and card; the seven totals.
CRaporSonucu PlasiyerRaporuSatirlari(const CPlasiyerRaporuTuru& tur);

CListeSayfasi PlasiyerRaporuSayfasi(const CPlasiyerRaporuTuru& tur, const QList<double>& toplamlar);

} // namespace zd
