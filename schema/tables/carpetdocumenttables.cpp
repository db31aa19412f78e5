/*
 * Defines the sales, purchase, return, order and production issue tables of the carpet trade,
 * along with an order basket, an invoice link table and a port dispatch table. Most start from a
 * shared header or line column set and are then adjusted by inserting, removing or moving columns
 * by name. Those edits run in sequence and each one looks for a column by its current place, so
 * their order decides the final layout. CarpetDocumentTables gathers the results, with each header
 * directly before its lines.
 */
#include "schema/tables/documentfamilies.h"
#include "schema/tables/periodfamilies.h"
#include "schema/tables/tablegroups.h"

namespace zd::schema {

namespace {

TableDef CarpetInvoiceHeader(const QString& name)
{
    // These five columns are the carpet additions to the common document header. MASRAF is also
    // the anchor for the sales variant, so it has to keep its name.
    return DocumentHeaderTable(name, {Int("RECETE"), Decimal("M2"), Decimal("MASRAF"), Int("ENTEGRE"), Memo("NOTLAR")});
}

TableDef CarpetSalesInvoiceHeader()
{
    // The added columns then read RECETE, M2, MASRAF, PRIMORANI, ENTEGRE, NOTLAR. Sales returns
    // and purchases use the plain header and have no PRIMORANI.
    return CarpetInvoiceHeader("TBLURETIMSATFATBASLIK").InsertAfter("MASRAF", {Decimal("PRIMORANI")});
}

TableDef CarpetLine(const QString& name)
{
    return TableDef(name, CarpetLineColumns());
}

TableDef CarpetSalesReturnLine()
{
    TableDef line = CarpetLine("TBLURETIMSATFATIADEHAREKET");
    // Only the position of M2 differs from the other three carpet line tables; the set of columns
    // is the same.
    return MoveAfter(line, "M2", "UZUNLUK");
}

TableDef ReceivedOrderHeader()
{
    // PlacedOrderHeader is derived from this table, so a column added here also lands in
    // TBLURETIMVERSIPBASLIK unless it is removed there by name.
    return DocumentHeaderTable("TBLURETIMALSIPBASLIK",
        {
            Int("KAPANDI"),
            Decimal("M2"),
            Int("BARKODID"),
            Int("GONDERISEKLI"),
            DateTime("TERMINTARIHI"),
            Decimal("MASRAF"),
            Decimal("PRIMORANI"),
            Memo("SEVKADRESI"),
            Int("FATURANO"),
            Memo("NOTLAR"),
            Int("TESLIMATATAHSILAT"),
        });
}

TableDef PlacedOrderHeader()
{
    // Eight of the eleven added columns remain: KAPANDI, M2, BARKODID, GONDERISEKLI, TERMINTARIHI,
    // MASRAF, SEVKADRESI and NOTLAR.
    return ReceivedOrderHeader().Renamed("TBLURETIMVERSIPBASLIK").Remove({"PRIMORANI", "FATURANO", "TESLIMATATAHSILAT"});
}

// Order lines carry the piece key after SIRANO, and the shipped quantity.
TableDef OrderLine(const QString& name)
{
    TableDef line(name, DocumentLineColumns());
    // RENKID has to move first, because the next step inserts in front of it. Without the move,
    // the three new columns would land after BRUTKDV, near the end of the line.
    MoveAfter(line, "RENKID", "SIRANO");
    // This stretch now reads SIRANO, KALITEID, EBATID, DESENID, RENKID, SERINO, SEVKEDILEN, M2,
    // OYMALI, KOD1.
    line.InsertBefore("RENKID", {Int("KALITEID"), Int("EBATID"), Int("DESENID")})
        .InsertAfter("SERINO", {Decimal("SEVKEDILEN"), Decimal("M2"), Int("OYMALI")});
    // BEDENID started next to RENKID and now ends up between BOBINADET and AMBALAJID.
    return MoveAfter(line, "BEDENID", "BOBINADET");
}

TableDef ProductionIssueHeader()
{
    // ISLEMTIPI and CIKISYERI follow DEPOID inside the shared part of the header, not at its end
    // with the other additions.
    return DocumentHeaderTable("TBLURETIMECIKISBASLIK", {Memo("NOTLAR")})
        .InsertAfter("DEPOID", {Int("ISLEMTIPI"), Int("CIKISYERI")});
}

TableDef ProductionIssueLine()
{
    TableDef line("TBLURETIMECIKISHAREKET", DocumentLineColumns());
    MoveAfter(line, "RENKID", "BIRIMID");
    // AMBALAJID must move before LOTNO does. The result is MALIYET, AMBALAJID, LOTNO,
    // TEVKIFATORANI; in the reverse order LOTNO would follow AMBALAJID to the end of the line and
    // be left there.
    MoveAfter(line, "AMBALAJID", "MALIYET");
    return MoveAfter(line, "LOTNO", "AMBALAJID");
}

TableDef PortDispatch()
{
    // The key here is IND, not ID as in the other tables with an AutoInc column. ALISFIYATI and
    // ALISTUTARI are text, so they cannot be summed like the Decimal amounts beside them.
    return TableDef("TBLLIMANCIKIS",
        {
            AutoInc("IND"),
            Int("SATISFTURASIKARTNO"),
            Text("FAXNO", 64),
            DateTime("FAXTARIHI"),
            DateTime("YUKLEMETARIHI"),
            Text("DONEM", 16),
            Text("PLAKA", 16),
            Text("CIKISIRSALIYENO", 64),
            Text("ALIMFATURANO", 64),
            DateTime("ALIMTARIHI"),
            Text("ODEMEBAGLANTIADI", 64),
            Text("MARKA", 64),
            Text("ODEMEADI", 64),
            Text("ALISFIYATI", 64),
            Text("ALISTUTARI", 64),
            Text("HESAPADI", 64),
            Text("FATURADURUMU", 64),
            Text("ILCESI", 64),
            Text("ILI", 64),
            Decimal("KUR"),
            Text("SATISBAGLANTIKODU", 64),
            Decimal("TESLIMTONAJI"),
            Decimal("FIRE"),
            Decimal("HAMALIYEBEDELI"),
            Text("HAMALADI", 64),
            DateTime("HAMALIYEODEMETARIHI"),
            Decimal("HAMALIYETUTARI"),
            Text("SATISIRSALIYENO", 64),
            Text("LIMANADI", 64),
            Int("KARMIKTARI"),
            Decimal("KARTUTARI"),
            Text("KYSBELGESAHIBI", 64),
            Text("KYSBELGENO", 64),
            DateTime("KYSBELGETARIHI"),
            Decimal("NAKLIYEFIYATI"),
            Int("KDVDAHIL"),
            Decimal("FATURATUTARI"),
            DateTime("FATURATARIHI"),
            Text("FATURANO", 64),
            Decimal("NAKLIYEUSD"),
            Text("NAKLIYEFIRMA", 64),
        });
}

} // namespace

QList<TableDef> CarpetDocumentTables()
{
    return {
        CarpetSalesInvoiceHeader(),
        CarpetLine("TBLURETIMSATFATHAREKET"),
        CarpetInvoiceHeader("TBLURETIMSATFATIADEBASLIK"),
        CarpetSalesReturnLine(),
        CarpetInvoiceHeader("TBLURETIMALFATBASLIK"),
        CarpetLine("TBLURETIMALFATHAREKET"),
        CarpetInvoiceHeader("TBLURETIMALFATIADEBASLIK"),
        CarpetLine("TBLURETIMALFATIADEHAREKET"),
        ReceivedOrderHeader(),
        OrderLine("TBLURETIMALSIPHAREKET"),
        PlacedOrderHeader(),
        OrderLine("TBLURETIMVERSIPHAREKET"),
        ProductionIssueHeader(),
        ProductionIssueLine(),
        TableDef("TBLURETIMSATFATLINK", {AutoInc("ID"), Int("FATURANO"), Int("SEVKEMRINO")}),
        TableDef("TBLURETIMSIPARISSEPETI",
            {Int("CARIID"), Int("KALITEID"), Int("EBATID"), Int("DESENID"), Int("RENKID"), Int("MIKTAR")}),
        PortDispatch(),
    };
}

} // namespace zd::schema
