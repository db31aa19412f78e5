/*
 * Builds the definitions of the warehouse, stock movement, service, maintenance, point-of-sale and
 * shipment tables. Headers and lines start from the shared document column lists, and the helpers
 * then insert, remove or move the columns in which a family differs. Because of this, a change to
 * a shared list reaches the tables here without any edit in the list below.
 */
#include "schema/tables/documentfamilies.h"
#include "schema/tables/periodfamilies.h"
#include "schema/tables/tablegroups.h"

namespace zd::schema {

namespace {

// Warehouse and stock-movement headers name the receiving warehouse after DEPOID.
TableDef WarehouseHeader(const QString& name)
{
    TableDef header(name, DocumentHeaderColumns());
    // Changes header in place. GIRDEPOID lands directly behind DEPOID, while the other four
    // columns go to the end, with NOTLAR last.
    header.InsertAfter("DEPOID", {Int("GIRDEPOID")})
        .Append({Decimal("MASRAF"), Int("KAPANDI"), Int("ENTEGRE"), Memo("NOTLAR")});
    return header;
}

// The shared document line with TESLIMALINAN placed directly behind SERINO, so the shared list has
// to contain SERINO.
TableDef WarehouseLine(const QString& name)
{
    TableDef line(name, DocumentLineColumns());
    line.InsertAfter("SERINO", {Decimal("TESLIMALINAN")});
    return line;
}

// Starts from the carpet line, not the plain document line, then drops six columns and moves
// TEVKIFATORANI behind BRUTKDV. KALITEID must not join the dropped ones, because the index
// TBLSEVKIYATEMRIHAREKET_INDEX is built on it.
TableDef ShipmentOrderLine()
{
    TableDef line("TBLSEVKIYATEMRIHAREKET", CarpetLineColumns());
    line.Remove({"LOTNO", "TAKIPNO", "PALETADET", "BOBINADET", "BEDENID", "AMBALAJID"});
    return MoveAfter(line, "TEVKIFATORANI", "BRUTKDV");
}

} // namespace

// Lists headers next to their lines. The columns passed to DocumentHeaderTable are the ones a
// header has beyond the shared list.
QList<TableDef> WarehouseTables()
{
    // TBLSTOKHAREKETBASLIK gets ISLEMTIPI after the helper has run, so it stands behind NOTLAR.
    // TBLSERVISBASLIK is also read by the CARIDOKUM view, which takes its amount, rate, tax and
    // date columns from the shared header.
    return {
        WarehouseHeader("TBLDEPOHAREKETBASLIK"),
        WarehouseLine("TBLDEPOHAREKETHAREKET"),
        WarehouseHeader("TBLDEPOKABULBASLIK"),
        WarehouseLine("TBLDEPOKABULHAREKET"),
        WarehouseHeader("TBLSTOKHAREKETBASLIK").Append({Int("ISLEMTIPI")}),
        WarehouseLine("TBLSTOKHAREKETHAREKET"),

        DocumentHeaderTable("TBLSERVISBASLIK", {Memo("NOTLAR")}),
        TableDef("TBLSERVISHAREKET", DocumentLineColumns()),
        DocumentHeaderTable("TBLBAKIMBASLIK",
            {
                Memo("SIKAYET"),
                Memo("YAPILACAKIS"),
                Text("TESLIMALAN", 50),
                Text("TESLIMEDEN", 50),
                DateTime("TESLIMTARIHI"),
                Int("URUNHAREKETNO"),
                Int("TESLIMEDILDI"),
                Text("MUSTESLIMEDEN", 50),
                Text("MUSTESLIMALAN", 50),
                DateTime("FILTREDEGISIM"),
                DateTime("SONRAKIFILTREDEGISIM"),
                Text("SEDIMENT", 32),
                Text("KARBON", 32),
                Text("SEDBC", 32),
                Text("MEMBRAN", 32),
                Text("SONKARBON", 32),
                Text("FILTREDEGISIMSONRASITDS", 32),
                Int("BIREYSAYISI"),
                Text("TDSDEGERI", 32),
                Text("FILTREDEGISIMONCESITDS", 32),
                Memo("NOTLAR"),
            }),
        TableDef("TBLBAKIMHAREKET", DocumentLineColumns()),
        TableDef("TBLBAKIMLISTESI", {AutoInc("ID"), Text("BAKIMADI", 100)}),

        DocumentHeaderTable("TBLPCPOSBASLIK", {Int("SENDSERVER"), Int("ENTEGRE"), Int("RECETE"), Memo("NOTLAR")}),
        TableDef("TBLPCPOSHAREKET", DocumentLineColumns()),

        DocumentHeaderTable("TBLSEVKIYATEMRIBASLIK",
            {
                Int("RECETE"),
                Decimal("M2"),
                Int("FATURAKESILDI"),
                Int("SEVKEDILDI"),
                Int("SIPARISID"),
                Decimal("MASRAF"),
                Text("BARKOD", 40),
                Memo("NOTLAR"),
            }),
        ShipmentOrderLine(),
        TableDef("TBLSEVKIYATKOLI",
            {
                AutoInc("ID"),
                Int("KOLINO"),
                Int("SEVKIYATNO"),
                Int("KALITEID"),
                Int("EBATID"),
                Int("MIKTARI"),
                DateTime("TARIH"),
                Int("CARIID"),
            }),
        TableDef("TBLSEVKIYATSEKILLERI", {AutoInc("ID"), Text("ACIKLAMA", 32), Decimal("MAXKG"), Decimal("M2")}),
        TableDef("TBLSEVKIYATGONDERIFIYATLARI", {AutoInc("ID"), Int("GONDERIID"), Int("CARIID"), Decimal("FIYAT")}),
    };
}

} // namespace zd::schema
