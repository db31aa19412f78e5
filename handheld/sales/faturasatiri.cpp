/*
 * Keeps one running total for each stock code and hands it out with the sign that the kind of
 * document calls for.
 */
#include "handheld/sales/faturasatiri.h"

#include <algorithm>

namespace zd {

void CBelgeMiktarlari::AddBelgeMiktari(const QString& stokKodu, double miktar)
{
    // Merging keeps a single entry per code, and GetBelgeMiktari relies on that because it stops
    // at the first match: adding 5 and then 3 reads as 8.
    for (Kayit& kayit : m_kayitlar) {
        if (kayit.stokKodu == stokKodu) {
            kayit.toplamAdet += miktar;
            return;
        }
    }
    m_kayitlar.append({stokKodu, miktar});
}

double CBelgeMiktarlari::GetBelgeMiktari(const QString& stokKodu, int faturaTipi) const
{
    const auto found = std::find_if(m_kayitlar.begin(), m_kayitlar.end(),
                                    [&](const Kayit& kayit) { return kayit.stokKodu == stokKodu; });
    if (found == m_kayitlar.end())
        return 0.0;
    switch (faturaTipi) {
    case 1: case 4: case 6: case 7: case 12:
        return -found->toplamAdet;
    default:
        return found->toplamAdet;
    }
}

} // namespace zd
