/*
 * Merges barcode readings into lines at two stages. OkunanUrunler gathers one reading session by
 * barcode and name, and AddSayimSatiri then folds such lines into a voucher by the voucher's own
 * rule.
 */
#include "handheld/stock/sayimsatiri.h"

#include <algorithm>

namespace zd {

void OkunanUrunler::Add(const QString& cinsi, const QString& barkod, int stokId, int birimExId, double miktar,
                        bool tartili)
{
    auto found = std::find_if(m_satirlar.begin(), m_satirlar.end(),
                              [&](const SayimSatiri& s) { return s.Barkod == barkod && s.Cinsi == cinsi; });
    if (found != m_satirlar.end()) {
        found->Miktar += miktar;
    } else {
        if (cinsi.isEmpty() && barkod.isEmpty())
            return;
        SayimSatiri satir;
        satir.StokID = stokId;
        satir.BirimExID = birimExId;
        satir.Cinsi = cinsi;
        satir.Barkod = barkod;
        satir.Miktar = miktar;
        m_satirlar.append(satir);
    }
    // A weighed reading of 2.350 raises the line by 2.350 but the pieces by 1. The early return
    // above skips this too.
    m_toplamParca += tartili ? 1.0 : miktar;
}

namespace {

bool AyniSatir(const SayimSatiri& a, const SayimSatiri& b, CBirlestirme kural)
{
    // Under Stok a known stock decides alone, whatever the barcodes; an unknown one falls through
    // to the barcode test.
    if (kural == CBirlestirme::Stok && a.StokID != -1)
        return a.StokID == b.StokID;
    if (!a.Barkod.isEmpty())
        return a.Barkod == b.Barkod;
    return b.Barkod.isEmpty() && a.StokID == b.StokID && a.BirimExID == b.BirimExID;
}

} // namespace

int AddSayimSatiri(QList<SayimSatiri>& satirlar, const SayimSatiri& satir, CBirlestirme kural)
{
    for (int row = 0; row < satirlar.size(); ++row) {
        if (AyniSatir(satir, satirlar[row], kural)) {
            // The first match keeps its own name, barcode and KayitliMiktar; just the quantity
            // grows.
            satirlar[row].Miktar += satir.Miktar;
            return row;
        }
    }
    satirlar.append(satir);
    return int(satirlar.size()) - 1;
}

} // namespace zd
