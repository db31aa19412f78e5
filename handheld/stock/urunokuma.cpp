/*
 * Looks up products for a read barcode in the local database. The mode picks, through
 * FaturaTipiOfOkuma, the unit and stock tables that FindUrun and FirstBarcodeOf search, while
 * BirimExIdOf takes no mode and reads the full unit list. A search without a hit gives an empty
 * optional, an empty string or -1.
 */
#include "handheld/stock/urunokuma.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/utilities.h"

namespace zd {

namespace {

constexpr int kKodUzunlugu = 5;

// A null becomes -1, the same value the IDs of CBulunanUrun start with.
int DbindOf(const CLocalQuery& query, int column)
{
    return query.IsNull(column) ? -1 : TextAsInt(query.GetText(column));
}

} // namespace

int FaturaTipiOfOkuma(int mode)
{
    return mode == kOkumaAracStoku ? 0 : 8;
}

std::optional<CTeraziBarkodu> DecodeTeraziBarkodu(const QString& barkod)
{
    CLocalQuery kodlar = LocalDatabase().ExecQuery(QStringLiteral("Select KOD From BAYRAKKOD Order By ID"));
    for (; !kodlar.Eof(); kodlar.NextRow()) {
        if (!barkod.startsWith(kodlar.GetText(0)))
            continue;
        // Two characters are dropped whatever the length of the flag code. With flag 27,
        // 2712345012507 leaves 12345012507, so the code is 12345 and the weight 01250 becomes
        // 01.250.
        const QString rest = barkod.mid(2);
        QString agirlik = rest.mid(kKodUzunlugu, kKodUzunlugu);
        // The qMin keeps the position inside a weight shorter than two characters, where
        // QString::insert would otherwise pad with spaces.
        agirlik.insert(qMin(2, int(agirlik.size())), u'.');
        return CTeraziBarkodu{rest.left(kKodUzunlugu), agirlik};
    }
    return std::nullopt;
}

std::optional<CBulunanUrun> FindUrun(int mode, const QString& barkod)
{
    if (barkod.isEmpty())
        return std::nullopt;
    const QString kod = barkod.left(7).mid(2);
    const int tipi = FaturaTipiOfOkuma(mode);
    // Sira puts a hit on a unit's own barcode (0) ahead of one on an equivalent code (1), and the
    // lower ID decides within each group. The full barcode and the cut-out code rank equally.
    const QString sql = QStringLiteral(
        "Select StokKodu, Cinsi, BirimAdi, StokNo, BirimDBIND From ("
        "Select 0 As Sira, u.ID As BirimID, s.StokKodu, s.Cinsi, u.BirimAdi, u.StokNo, u.DBIND As BirimDBIND "
        "From %1 u Join %2 s On u.StokNo = s.DBIND Where u.Barcode = ? Or u.Barcode = ? "
        "Union All "
        "Select 1, m.ID, s.StokKodu, s.Cinsi, u.BirimAdi, u.StokNo, u.DBIND "
        "From MuadilKodlar m Join %1 u On u.DBIND = m.DBIND Join %2 s On u.StokNo = s.DBIND "
        "Where m.KOD = ? Or m.KOD = ?) Order By Sira, BirimID Limit 1")
                            .arg(GetBirimTableName(tipi), GetStokTableName(tipi));
    CLocalQuery query = LocalDatabase().ExecQuery(sql, {barkod, kod, barkod, kod});
    if (query.Eof())
        return std::nullopt;
    return CBulunanUrun{query.GetText(0), query.GetText(1), query.GetText(2), DbindOf(query, 3), DbindOf(query, 4)};
}

QString FirstBarcodeOf(int mode, int stokId)
{
    const int tipi = FaturaTipiOfOkuma(mode);
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select u.Barcode From %1 u Join %2 s On u.StokNo = s.DBIND Where s.DBIND = ? "
                       "Order By u.ID Limit 1")
            .arg(GetBirimTableName(tipi), GetStokTableName(tipi)),
        {QString::number(stokId)});
    return query.Eof() ? QString() : query.GetText(0);
}

int BirimExIdOf(int stokId, const QString& birimAdi)
{
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select DBIND From TUMBIRIMLEREX Where STOKNO = ? And BIRIMADI = ? Order By ID Limit 1"),
        {QString::number(stokId), birimAdi});
    return query.Eof() ? -1 : DbindOf(query, 0);
}

} // namespace zd
