#pragma once

#include "handheld/output/raporyazdirma.h"

namespace zd {

// Totals of the collection report: cash, cheque, bond, card and the collections' own amounts.
enum CTahsilatToplami { kToplamNakit, kToplamCek, kToplamSenet, kToplamVisa, kToplamTahsilat, kTahsilatToplamlari };

// Per date and customer, the last date and name first: date, name and, as "%7.02f", the
// collections' amount, cash, cheque, bond and card; the five totals.
CRaporSonucu TahsilatRaporuSatirlari();

// "Toplam Tahsilat Tutarı: %.02f"
QString ToplamTahsilatYazisi(double toplam);

CListeSayfasi TahsilatRaporuSayfasi(const QList<double>& toplamlar);

} // namespace zd
