/*
 * Prices a picked stock by the account's protocol and keeps the gift lines of its campaigns up to
 * date. FindProtokol looks for the account's protocol, then for a row of it that fits the stock,
 * and falls back to the account's own discounts. ApplyProtokol starts from the current line,
 * collects the campaigns its stock triggers and lets ApplyKampanya update or add one gift line for
 * each that is earned. PROTOKOLSTOKKODU links the two kinds of line: it is -1 on an ordinary line
 * and holds the trigger's stock code on a gift.
 */
#include "documents/dataseteditscope.h"
#include "documents/faturabaseform.h"
#include "documents/protokolkurallari.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/operations/pickers.h"
#include "framework/operations/readers.h"
#include "platform/db/query.h"

// The account's price protocol: the price and discounts of a picked stock, and the gift
// lines of its campaigns.
namespace zd {

namespace {

// The value of column `result` of the first condition row that holds for the card
// (table's KARTNO); -1 when none does. A row whose column or comparison is unknown never holds.
int FirstHoldingRow(TBaseDataModule& dm, const QString& rowsSql, const QString& result, QString (*columnOf)(int),
                    const QString& table, int kartNo)
{
    // The rows are copied and their query closed before the first count runs, so the two never
    // overlap. The copy keeps the row order, which decides between several conditions that hold.
    QList<std::pair<int, QString>> conditions;
    TQuery rows;
    dm.openQuery(rowsSql, &rows);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString column = columnOf(rows.FieldByName(QStringLiteral("FIELDNAME")).AsInteger());
        if (column.isEmpty())
            continue;
        conditions.append({rows.FieldByName(result).AsInteger(),
                           MakeFilterCondition(rows.FieldByName(QStringLiteral("OPERAND")).AsInteger(), column,
                                               rows.FieldByName(QStringLiteral("VALUE")).AsString())});
    }
    dm.closeQ(&rows);
    for (const auto& [id, condition] : conditions) {
        if (condition.isEmpty())
            continue;
        // The database tests the condition on the card's own row. A count of 0 means that the card
        // is missing or the condition is not true for it, and the next row is tried.
        const QString count = QStringLiteral("SELECT COUNT(*) AS SAYAC FROM ") + table + QStringLiteral(" WHERE KARTNO = ") +
                              QString::number(kartNo) + QStringLiteral(" AND ") + condition;
        if (dm.GetDBValue(count).toInt() > 0)
            return id;
    }
    return -1;
}

}  // namespace

// A side of 0 stands for sales and 1 for purchases, as FindProtokol passes them. The result is a
// PROTOKOLID, or -1 when no condition fits the account.
int TFaturaBaseForm::FindCariProtokol(int side)
{
    return FirstHoldingRow(*GetDataMod(), CariProtokolSQL(*Table(), side), QStringLiteral("PROTOKOLID"),
                           ProtokolCariKolonu, QStringLiteral("TBLCARI"), FCariKart.KartNo);
}

// Returns the ID of the protocol row, not of the stock; when several rows fit, the lowest ID wins.
int TFaturaBaseForm::FindProtokolStok(int protokolId, int stokKartNo)
{
    return FirstHoldingRow(*GetDataMod(),
                           QStringLiteral("Select * from TBLPROTOKOLSTOK WHERE PROTOKOLID = ") + QString::number(protokolId) +
                               QStringLiteral(" ORDER BY ID"),
                           QStringLiteral("ID"), ProtokolStokKolonu, QStringLiteral("TBLSTOKLAR"), stokKartNo);
}

// rowId belongs to the given table, which is TBLPROTOKOLSTOK for a picked stock and
// TBLPROTOKOLKAMPANYA for a gift. Without a price row stok keeps its values; otherwise discounts,
// option days and the price of the form's side are overwritten, zeros included.
void TFaturaBaseForm::ApplyFiyatSatiri(const QString& table, int rowId, TSelectStok& stok)
{
    const bool alis = IsAlisSide();
    TQuery row;
    GetDataMod()->openQuery(ProtokolFiyatSQL(*Table(), table, rowId, stok.KartNo,
                                             alis ? QStringLiteral("ALIS") : QStringLiteral("SATIS"), LocalCurrencySymbol()),
                            &row);
    // Both values are taken before closeQ, since the row cannot be read afterwards.
    const bool found = !row.IsEmpty();
    const TProtokolFiyati fiyati = found ? ReadProtokolFiyati(row) : TProtokolFiyati();
    GetDataMod()->closeQ(&row);
    if (!found)
        return;
    stok.Iskonto1 = float(fiyati.iskonto[0]);
    stok.Iskonto2 = float(fiyati.iskonto[1]);
    stok.Iskonto3 = float(fiyati.iskonto[2]);
    stok.Iskonto4 = float(fiyati.iskonto[3]);
    stok.opsiyonGun = fiyati.opsiyonGun;
    // Always a price of the main unit, whichever unit was picked.
    (alis ? stok.AlisFiati1 : stok.SatisFiati1) = float(fiyati.fiyat);
    (alis ? stok.AlisFiat1PB : stok.SatisFiat1PB) = fiyati.dovizId;
    (alis ? stok.AlisPB1 : stok.SatisPB1) = fiyati.sembol;
}

void TFaturaBaseForm::ApplyProtokolStok(int rowId, TSelectStok& stok)
{
    ApplyFiyatSatiri(QStringLiteral("TBLPROTOKOLSTOK"), rowId, stok);
}

// Replaces only the discounts and the option days; the prices already in stok stay.
void TFaturaBaseForm::ApplyCariIskonto(TSelectStok& stok)
{
    const bool alis = IsAlisSide();
    stok.Iskonto1 = alis ? FCariKart.AlisIskonto1 : FCariKart.SatisIskonto1;
    stok.Iskonto2 = alis ? FCariKart.AlisIskonto2 : FCariKart.SatisIskonto2;
    stok.Iskonto3 = alis ? FCariKart.AlisIskonto3 : FCariKart.SatisIskonto3;
    stok.Iskonto4 = alis ? FCariKart.AlisIskonto4 : FCariKart.SatisIskonto4;
    stok.opsiyonGun = FCariKart.OpsiyonGun;
}

// The two sources are not mixed: a fitting protocol row is used instead of the account's
// discounts, not on top of them.
void TFaturaBaseForm::FindProtokol(TSelectStok& stok)
{
    const int protokol = FindCariProtokol(IsAlisSide() ? 1 : 0);
    const int row = protokol < 0 ? -1 : FindProtokolStok(protokol, stok.KartNo);
    if (row < 0)
        ApplyCariIskonto(stok);
    else
        ApplyProtokolStok(row, stok);
}

void TFaturaBaseForm::ApplyProtokol()
{
    // A negative protokolTip marks document types without campaigns.
    const int side = FaturaTypeTraits(FFaturaType).protokolTip;
    // A gift line never triggers a campaign.
    if (side < 0 || !detayQ->Active() || detayQ->IsEmpty() ||
        Detay(QStringLiteral("PROTOKOLSTOKKODU")).AsString() != QLatin1String("-1"))
        return;
    const QString stokKodu = Detay(QStringLiteral("STOKKODU")).AsString();
    const int stokId = Detay(QStringLiteral("STOKID")).AsInteger();
    if (stokId <= 0)
        return;
    QList<TKampanya> kampanyalar;
    // An account without a protocol leaves the list empty, so it ends at the same check as a stock
    // without campaigns.
    const bool read = RunLookup([&] {
        const int protokol = FindCariProtokol(side);
        if (protokol < 0)
            return;
        TQuery rows;
        GetDataMod()->openQuery(QStringLiteral("Select * from TBLPROTOKOLKAMPANYA WHERE PROTOKOLID = ") +
                                    QString::number(protokol) + QStringLiteral(" ORDER BY ID"),
                                &rows);
        const auto number = [&rows](const char* name) { return rows.FieldByName(QLatin1String(name)).AsFloat(); };
        for (rows.First(); !rows.Eof(); rows.Next())
            if (int(number("STOKID")) == stokId)
                kampanyalar << TKampanya{int(number("ID")), stokId, number("MIKTAR"), int(number("HEDEFSTOK")),
                                         number("HEDEFMIKTAR"), number("FIAT")};
        GetDataMod()->closeQ(&rows);
    });
    if (!read || kampanyalar.isEmpty())
        return;
    // The trigger line is posted first because ApplyKampanya moves to other rows. EditRow after
    // the loop puts it back into edit state for the user.
    GetDataMod()->PostDataset(detayQ);
    for (const TKampanya& kampanya : std::as_const(kampanyalar))
        ApplyKampanya(kampanya, stokKodu);
    EditRow(*detayQ);
}

void TFaturaBaseForm::ApplyKampanya(const TKampanya& kampanya, const QString& stokKodu)
{
    // The quantity is converted to the main unit before it is compared: 2 packs with a CARPAN of
    // 12 count as 24. A negative result means that no gift is earned; a result of 0 is still
    // written to the line.
    const double hediye =
        KampanyaHediyeMiktari(Detay(FMiktarFieldName).AsFloat() * DetayFloat("CARPAN"), kampanya.miktar, kampanya.hedefMiktar);
    if (hediye < 0)
        return;
    const int trigger = detayQ->RecNo();
    bool updated = false;
    {
        // The event is detached only for this block, while the cursor moves and the gift is
        // edited. AddKampanyaLine runs after the block, with the event back in place.
        DetachedEvent<std::function<void(TDataSet&, TField*)>> detached(detayQ->OnDataChange);
        const TField* kod = detayQ->FindField(QStringLiteral("PROTOKOLSTOKKODU"));
        const TField* stok = detayQ->FindField(QStringLiteral("STOKID"));
        int gift = -1;
        {
            ControlsGuard controls(*detayQ);
            // A gift is recognised by the trigger's stock code together with the target stock, so
            // an ordinary line of the target stock is left alone. Raw values are read so that the
            // cursor stays put during the search.
            for (int row = 0; kod && stok && row < detayQ->RecordCount() && gift < 0; ++row)
                if (detayQ->RawValueAt(row, kod->Index()).toString() == stokKodu &&
                    detayQ->RawValueAt(row, stok->Index()).toInt() == kampanya.hedefStok)
                    gift = row;
        }
        if (gift >= 0) {
            // RecNo counts from 1, the raw rows from 0.
            detayQ->SetRecNo(gift + 1);
            EditRow(*detayQ);
            Detay(FMiktarFieldName).SetValue(hediye);
            // With the event detached nothing responds to the new quantity, so the reaction is
            // called by hand before posting.
            ReactToLineField(FMiktarFieldName.toUpper());
            GetDataMod()->PostDataset(detayQ);
            updated = true;
        }
    }
    if (!updated)
        AddKampanyaLine(kampanya, stokKodu, hediye);
    // Back on the trigger line, because the next campaign reads its quantity from the current row.
    detayQ->SetRecNo(trigger);
}

void TFaturaBaseForm::AddKampanyaLine(const TKampanya& kampanya, const QString& stokKodu, double miktar)
{
    TSelectStok stok;
    // The target stock is read by its KARTNO and then priced from the campaign row. If the lookup
    // fails or finds no stock, no line is added.
    if (!RunLookup([&] {
            ReadStok(kampanya.hedefStok, QStringLiteral("KARTNO"), QString(), int(kampanya.fiat), 0, stok);
            if (stok.KartNo > 0)
                ApplyFiyatSatiri(QStringLiteral("TBLPROTOKOLKAMPANYA"), kampanya.id, stok);
        }) ||
        stok.KartNo <= 0)
        return;
    GetDataMod()->PostDataset(detayQ);
    cmdSatirEkle->setEnabled(true);
    AddLine();
    stok.ProtokolStokKodu = stokKodu;
    FillLineFromStok(stok, miktar);
    EditRow(*detayQ);
    // This mark makes the line a gift: ApplyProtokol ignores it as a trigger, and the next
    // ApplyKampanya finds it and updates it instead of adding another.
    SetDetay("PROTOKOLSTOKKODU", stokKodu);
    GetDataMod()->PostDataset(detayQ);
}

}  // namespace zd
