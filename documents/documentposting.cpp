/*
 * Moves an account's balance and takes a stored document's lines back out of the stock, with signs
 * and counters looked up by document type in FaturaTypeTraits. LineCounter and IsGirisKind settle
 * which counter a line belongs to, and ReverseStoredStok builds on both. The risk and stock-level
 * checks only calculate from the numbers passed in and touch no database. A zero sign or
 * StockCounter::None switches the matching step off.
 */
#include "documents/documentposting.h"

#include "framework/data/basetable.h"
#include "platform/db/connection.h"
#include "platform/text/displayformat.h"

namespace zd {

std::optional<StokSayac> LineCounter(TFaturaType type, bool girisKind)
{
    switch (FaturaTypeTraits(type).stockCounter) {
    case StockCounter::In: return StokSayac::Giren;
    case StockCounter::Out: return StokSayac::Cikan;
    case StockCounter::ByMovementKind: return girisKind ? StokSayac::Giren : StokSayac::Cikan;
    case StockCounter::None: break;
    }
    return std::nullopt;
}

bool IsGirisKind(Connection& conn, const QVariant& islemTipi)
{
    // A NULL or blank kind counts as issuing without a query; an ID that has no row ends the same
    // way below.
    if (islemTipi.isNull() || islemTipi.toString().trimmed().isEmpty())
        return false;
    const ResultSet giris = conn.Fetch(QStringLiteral("Select GIRIS From TBLSTOKHAREKETTANIMLAR WHERE ID = :ID"),
                                       {{QStringLiteral("ID"), islemTipi.toInt()}});
    return !giris.rows.empty() && giris.rows.front().value(0).toInt() == 1;
}

// Must run while the stored header still holds its old ISLEMTIPI, because the side posted earlier
// is read back from it.
void ReverseStoredStok(Connection& conn, const TBaseTable& d, TFaturaType type, const QString& mainTable,
                           const QString& detayTable, int belgeId)
{
    const TFaturaTypeTraits& traits = FaturaTypeTraits(type);
    if (traits.stockCounter == StockCounter::None)
        return;
    bool girisKind = false;
    if (traits.stockCounter == StockCounter::ByMovementKind) {
        const ResultSet stored = conn.Fetch(QStringLiteral("Select ISLEMTIPI From ") + mainTable +
                                                QStringLiteral(" WHERE KARTNO = :NO"),
                                            {{QStringLiteral("NO"), belgeId}});
        girisKind = !stored.rows.empty() && IsGirisKind(conn, stored.rows.front().value(0));
    }
    // The optional holds a value here: None, the case that gives nullopt, has already returned.
    const StokSayac posted = *LineCounter(type, girisKind);
    const StokSayac opposite = posted == StokSayac::Giren ? StokSayac::Cikan : StokSayac::Giren;
    PostStoredStokSayaclari(conn, d, detayTable, belgeId, opposite, +1);
}

void PostHeaderBalance(Connection& conn, const TBaseTable& d, TFaturaType type, int cariId, double cariDovizTutari,
                       double tutari, double kur)
{
    const int sign = FaturaTypeTraits(type).cariSign;
    if (sign != 0 && cariId > 0)
        PostCariBakiye(conn, d, cariId, cariDovizTutari, tutari * kur, sign);
}

double LineBaseQuantity(double miktar, double carpan)
{
    // For example 3 x 0.33333 = 0.99999 becomes 1.0.
    return RoundHalfAwayFromZero(miktar * carpan, 4);
}

double RiskValue(TFaturaType type, double tutari, double bakiye)
{
    const int sign = FaturaTypeTraits(type).riskSign;
    return sign == 0 ? 0 : bakiye + sign * tutari;
}

TStokUyarilari StokUyarilari(TFaturaType type, const TStokSeviye& line, bool eksiMsg)
{
    TStokUyarilari uyari;
    const int sign = FaturaTypeTraits(type).stockCheckSign;
    if (sign == 0)
        return uyari;
    const double n = line.depo + sign * line.miktar * line.carpan;
    if (line.altSeviye <= 0 && line.ustSeviye <= 0 && n >= 0)
        return uyari;
    uyari.eksi = n < 0 && eksiMsg;
    uyari.alt = line.altSeviye > 0 && n < line.altSeviye;
    // The lower level wins when the two contradict each other: with a lower level of 10, an upper
    // of 5 and a result of 7, only alt is set.
    uyari.ust = !uyari.alt && line.ustSeviye > 0 && n > line.ustSeviye;
    return uyari;
}

}  // namespace zd
