/*
 * Defines the production tables: product trees, stations, operations, orders and the movements
 * booked under an order. The two widest tables have their own builder functions, and four piece
 * tables share one. ProductionTables calls these among the tables it spells out in place and
 * returns them all as one group for PeriodTables.
 */
#include "schema/tables/periodfamilies.h"
#include "schema/tables/tablegroups.h"

namespace zd::schema {

namespace {

// Whole pieces by colour and size under an order or a movement.
TableDef PiecesByColourAndSize(const QString& name)
{
    // MIKTAR is an integer here because pieces are whole, while the other quantities of this group
    // are decimals.
    return TableDef(name, {AutoInc("ID"), Int("BASLIKID"), Int("RENK"), Int("BEDEN"), Int("MIKTAR")});
}

TableDef ProductionOrder()
{
    // Eight columns, then the special codes at 8 to 12 and five more, 18 in all.
    TableDef order("TBLSTOKURETIMISEMRI",
        {
            AutoInc("ID"),
            Text("BELGENO", 32),
            Text("ACIKLAMA", 64),
            DateTime("TARIH"),
            Int("ISTASYONNO"),
            Int("URUNAGACIID"),
            Decimal("MIKTARI"),
            Int("DURUM"),
        });
    // AY comes before YIL here, the reverse of the voucher and bank headers, so their record
    // columns cannot be reused.
    return order.Append(SpecialCodes()).Append({Int("AY"), Int("YIL"), Memo("NOTLAR"), Int("BEDENID"), Int("RENKID")});
}

TableDef ProductionOrderMovement()
{
    // ISEMRINO ties a movement to its order, whereas the piece tables use BASLIKID for their
    // parent.
    TableDef movement("TBLSTOKURETIMISEMRIHAREKET",
        {
            AutoInc("ID"),
            Int("ISEMRINO"),
            Int("ISLEM"),
            DateTime("TARIH"),
            Int("PERSONEL"),
            Text("ACIKLAMA", 64),
            Text("BELGENO", 32),
        });
    // The special codes fill 7 to 11 and PARCAUCRETI follows at 12, for 17 columns in total.
    return movement.Append(SpecialCodes())
        .Append({
            Decimal("PARCAUCRETI"),
            Int("FASONCU"),
            Decimal("TUTARI"),
            DateTime("KAYITTARIHI"),
            Decimal("PARCASAYISI"),
        });
}

} // namespace

QList<TableDef> ProductionTables()
{
    // TBLSTOKURETIMISEMRIHAREKETARIZALIGELEN is the one piece table with a price: FIYATI is
    // appended at index 5 to that copy alone. A change to the shared five columns reaches all four
    // piece tables.
    return {
        TableDef("TBLSTOKURUNAGACI",
            {
                AutoInc("ID"),
                Text("KOD", 50),
                Text("ADI", 50),
                Int("CIKISSTOK"),
                Memo("ACIKLAMA"),
                Int("CIKISBIRIM"),
            }),
        TableDef("TBLSTOKURUNAGACIDETAY",
            {
                AutoInc("ID"),
                Int("BASLIKID"),
                Int("DETAYID"),
                Decimal("MIKTAR"),
                Int("TIP"),
                Int("SIRANO"),
                Int("BEDENID"),
                Int("RENKID"),
            }),
        TableDef("TBLSTOKURETIMISISTASYONLARI",
            {AutoInc("ID"), Text("ISTASYONKODU", 50), Text("ISTASYONADI", 50), Memo("ACIKLAMA")}),
        TableDef("TBLSTOKURETIMOPERASYONLAR",
            {AutoInc("ID"), Text("OPERASYONKODU", 50), Text("OPERASYONADI", 50), Memo("ACIKLAMA")}),
        ProductionOrder(),
        PiecesByColourAndSize("TBLSTOKURETIMISEMRIDETAY"),
        ProductionOrderMovement(),
        PiecesByColourAndSize("TBLSTOKURETIMISEMRIHAREKETDETAY"),
        PiecesByColourAndSize("TBLSTOKURETIMISEMRIHAREKETARIZALIGELEN").Append({Decimal("FIYATI")}),
        PiecesByColourAndSize("TBLSTOKURETIMISEMRIHAREKETISLEMSIZGELEN"),
        TableDef("TBLSTOKURETIMISEMRIHAREKETAKSESUAR",
            {AutoInc("ID"), Int("BASLIKID"), Int("STOKID"), Decimal("MIKTAR")}),
        TableDef("TBLSTOKURETIMECIKIS",
            {AutoInc("ID"), Int("HAREKETID"), Int("STOKID"), Decimal("MIKTARI"), Decimal("FIYATI")}),
        TableDef("TBLSTOKURETIMDENGIRIS", {AutoInc("ID"), Int("HAREKETID"), Int("STOKID"), Decimal("MIKTARI")}),
    };
}

} // namespace zd::schema
