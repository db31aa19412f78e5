/*
 * Reads currency and amount out of a line whatever its payment kind, keeps the lines under running
 * numbers, and converts a line's amount into the collection's currency by way of TL.
 */
#include "handheld/sales/tahsilatsatiri.h"

#include <algorithm>

namespace zd {

QString TahsilatSatiri::ParaBirimi() const
{
    return std::visit(
        [](const auto& detay) -> QString {
            using T = std::decay_t<decltype(detay)>;
            // The member is spelled differently per record and the card has none, so the branch is
            // chosen at compile time.
            if constexpr (std::is_same_v<T, NakitSatiri>)
                return detay.ParaBirimi;
            else if constexpr (std::is_same_v<T, VisaSatiri>)
                return QStringLiteral("TL");
            else
                return detay.PARABIRIMI;
        },
        Detay);
}

double TahsilatSatiri::Tutari() const
{
    return std::visit([](const auto& detay) { return detay.Tutari; }, Detay);
}

const TahsilatSatiri& CTahsilatSatirDizisi::Add(const TahsilatDetayi& detay)
{
    // The number is taken before the increment, so the first line gets 0. The returned reference
    // holds until the list next changes.
    m_satirlar.append({m_sonSiraNo++, detay});
    return m_satirlar.last();
}

void CTahsilatSatirDizisi::Remove(int siraNo)
{
    m_satirlar.removeIf([siraNo](const TahsilatSatiri& satir) { return satir.SiraNo == siraNo; });
}

const TahsilatSatiri* CTahsilatSatirDizisi::Find(int siraNo) const
{
    const auto it = std::find_if(m_satirlar.begin(), m_satirlar.end(),
                                 [siraNo](const TahsilatSatiri& satir) { return satir.SiraNo == siraNo; });
    return it == m_satirlar.end() ? nullptr : &*it;
}

double KurOf(const QString& paraBirimi, const CBelgeDoviz& doviz)
{
    if (paraBirimi == QStringLiteral("USD($)"))
        return doviz.dolarKuru;
    if (paraBirimi == QStringLiteral("EURO(€)"))
        return doviz.euroKuru;
    return 1.0;
}

double SatirTutari(const TahsilatSatiri& satir, const CBelgeDoviz& doviz)
{
    const double tl = satir.Tutari() * KurOf(satir.ParaBirimi(), doviz);
    // With a dollar rate of 2 and a euro rate of 4, 100 USD is 200 TL and so 50 in a euro
    // collection. The rate of the collection's currency must not be zero.
    return tl / KurOf(doviz.doviz, doviz);
}

} // namespace zd
