/*
 * Maps a document type number to the tables it works on and to the direction it moves goods, and
 * answers small customer queries on the local database. The type numbers are spelled out in
 * UsesFullLists and in BelgeYonu separately. A new type missing from both silently gets the route
 * tables and Diger.
 */
#include "handheld/core/documenthelpers.h"

#include "handheld/core/localdatabase.h"

#include <stdexcept>

namespace zd {

namespace {

constexpr double kNoLimit = 1e12;

// Type 13 is absent because the callers deal with it before asking.
bool UsesFullLists(int faturaTipi)
{
    switch (faturaTipi) {
    case 1: case 4: case 5: case 6: case 7: case 8: case 9: case 11: case 12:
        return true;
    default:
        return false;
    }
}

} // namespace

QString GetStokTableName(int faturaTipi)
{
    if (faturaTipi == 13)
        return QStringLiteral("Kuponlar");
    return UsesFullLists(faturaTipi) ? QStringLiteral("TumStoklar") : QStringLiteral("Stok");
}

QString GetBirimTableName(int faturaTipi)
{
    if (faturaTipi == 13)
        return QStringLiteral("KUPONBIRIMLEREX");
    return UsesFullLists(faturaTipi) ? QStringLiteral("TUMBIRIMLEREX") : QStringLiteral("BIRIMLEREX");
}

QString GetMusteriTableName(int faturaTipi, bool tumMusteriler)
{
    // Orders are taken from the route's customers although their goods come from the full list.
    const bool full = tumMusteriler || faturaTipi == 13 || (UsesFullLists(faturaTipi) && faturaTipi != 8);
    return full ? QStringLiteral("TumMusteriler") : QStringLiteral("Musteri");
}

// The direction cannot be derived from the table choice: type 5 sends goods out but works on the
// full lists.
CBelgeYonu BelgeYonu(int faturaTipi)
{
    switch (faturaTipi) {
    case 0: case 2: case 3: case 5: case 10:
        return CBelgeYonu::Cikan;
    case 1: case 4: case 6: case 7: case 11: case 12: case 13:
        return CBelgeYonu::Giren;
    case 8: case 9:
        return CBelgeYonu::Siparis;
    default:
        return CBelgeYonu::Diger;
    }
}

double GetMusteriBakiye(int musteriId, const QString& musteriTablosu)
{
    if (musteriTablosu != QLatin1String("Musteri") && musteriTablosu != QLatin1String("TumMusteriler"))
        throw std::invalid_argument("GetMusteriBakiye: not a customer table");
    // A table name cannot be bound as a parameter, so it is inserted into the text; the check
    // above limits it to two fixed names. Null amounts count as 0: Bakiye 100, Satis 50 and a null
    // Tahsilat give 150.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select coalesce(Bakiye, 0) + coalesce(Satis, 0) - coalesce(Tahsilat, 0) From %1 Where ID = ?")
            .arg(musteriTablosu),
        {musteriId});
    return query.Eof() ? 0.0 : query.GetFloat(0);
}

int GetMusteriDBIND(const QString& unvan)
{
    CLocalQuery query =
        LocalDatabase().ExecQuery(QStringLiteral("Select DBIND From TumMusteriler Where Unvani = ?"), {unvan});
    return query.Eof() ? -1 : query.GetInt(0);
}

// The ID belongs to the table chosen for this type, so type 8 searches Musteri. Use it only with
// that same table.
int GetMusteriIDByUnvan(const QString& unvan, int faturaTipi)
{
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select ID From %1 Where Unvani = ?").arg(GetMusteriTableName(faturaTipi)), {unvan});
    return query.Eof() ? -1 : query.GetInt(0, -1);
}

// Sum without matching rows still returns one row, holding null. A customer without entries
// therefore passes through GetFloat, not the Eof branch.
double GetZimmetBakiye(const QString& musteriKodu)
{
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Sum(coalesce(KALAN, 0) - coalesce(TAHSILAT, 0)) From ZIMMET Where FIRMAIND = ?"),
        {musteriKodu});
    return query.Eof() ? 0.0 : query.GetFloat(0);
}

// The title is ignored and the answer is constant, as in the two limit functions below.
int CheckFaturaSayisi(const QString&)
{
    return 1;
}

double GetFaturaLimiti(const QString&)
{
    return kNoLimit;
}

double GetDefaultLimit()
{
    return kNoLimit;
}

} // namespace zd
