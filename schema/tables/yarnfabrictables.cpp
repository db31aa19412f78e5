/*
 * Builds the definitions of the yarn and fabric document tables and of the fabric work order. The
 * fabric line tables form a chain: the weaving dispatch line starts from the yarn line, the dyeing
 * line from the dispatch line, and the weaving receipt line from the dyeing line. A change to an
 * early link therefore moves or adds columns in the later ones too. The order of the steps
 * matters, since several place a column next to one that an earlier step has just moved.
 */
#include "schema/tables/documentfamilies.h"
#include "schema/tables/periodfamilies.h"
#include "schema/tables/tablegroups.h"

namespace zd::schema {

namespace {

// The shared document header with a NOTLAR memo as its only extra column.
TableDef YarnHeader(const QString& name)
{
    return DocumentHeaderTable(name, {Memo("NOTLAR")});
}

// Fabric headers carry the subcontractor's charge beside the rate.
TableDef FabricHeader(const QString& name)
{
    TableDef header = DocumentHeaderTable(name, {Int("SENDSERVER"), Int("ENTEGRE"), Decimal("MASRAF"), Memo("NOTLAR")});
    // FASONUCRETI is inserted behind KUR, a column that must come from the shared header, while
    // the extra columns passed above follow the shared ones.
    header.InsertAfter("KUR", {Decimal("FASONUCRETI")});
    return header;
}

// Yarn lines keep colour, lot and package together with the stock card.
TableDef YarnLine(const QString& name)
{
    TableDef line(name, DocumentLineColumns());
    MoveAfter(line, "RENKID", "SERINO");
    // LOTNO has to move before AMBALAJID, which is placed behind it in the next step. The result
    // is MALIYET, LOTNO, AMBALAJID.
    MoveAfter(line, "LOTNO", "MALIYET");
    return MoveAfter(line, "AMBALAJID", "LOTNO");
}

// Moves RENKID a second time, away from SERINO, which gives the run LOTNO, AMBALAJID, RENKID.
TableDef WeavingDispatchLine()
{
    TableDef line = YarnLine("TBLKUMASDOKUMACIKISHAREKET");
    return MoveAfter(line, "RENKID", "AMBALAJID");
}

// Despite its name, this also builds the dyeing dispatch table and is the base of the weaving
// receipt line.
TableDef DyeingReceiptLine(const QString& name)
{
    // WeavingDispatchLine sets its own table name, so the copy has to be renamed before it can
    // stand for another table.
    TableDef line = WeavingDispatchLine().Renamed(name);
    line.InsertAfter("BRUTKDV", {Int("POLYESTERID"), Int("LIKRAID"), Int("CIKISSTOKNO")});
    // The columns behind BRUTKDV are now POLYESTERID, LIKRAID, CIKISSTOKNO, TAKIPNO.
    return MoveAfter(line, "TAKIPNO", "CIKISSTOKNO");
}

// Swaps the last two columns of that run, giving POLYESTERID, LIKRAID, TAKIPNO, CIKISSTOKNO, and
// places STOKTIPI behind FATURAID.
TableDef WeavingReceiptLine()
{
    TableDef line = DyeingReceiptLine("TBLKUMASDOKUMAGIRISHAREKET");
    line.InsertAfter("FATURAID", {Int("STOKTIPI")});
    return MoveAfter(line, "CIKISSTOKNO", "TAKIPNO");
}

} // namespace

QList<TableDef> YarnFabricTables()
{
    // TBLKUMASBOYAMACIKISHAREKET also has STOKTIPI, but as its last column and not behind
    // FATURAID. The CARIDOKUM view sums MIKTARI by FATURAID over these yarn and fabric line
    // tables, so both columns have to survive any change to the helpers.
    return {
        YarnHeader("TBLIPLIKALFATBASLIK"),
        YarnLine("TBLIPLIKALFATHAREKET"),
        YarnHeader("TBLIPLIKALFATIADEBASLIK"),
        YarnLine("TBLIPLIKALFATIADEHAREKET"),
        YarnHeader("TBLIPLIKSATFATBASLIK"),
        YarnLine("TBLIPLIKSATFATHAREKET"),
        YarnHeader("TBLIPLIKSATFATIADEBASLIK"),
        YarnLine("TBLIPLIKSATFATIADEHAREKET"),

        FabricHeader("TBLKUMASDOKUMACIKISBASLIK"),
        WeavingDispatchLine(),
        FabricHeader("TBLKUMASDOKUMAGIRISBASLIK")
            .Append({
                Int("CIKISBASLIKNO"),
                Decimal("CIKISGRAMAJ"),
                Decimal("IPLIKYUZDE"),
                Decimal("POLYESTERYUZDE"),
                Decimal("LIKRAYUZDE"),
                Decimal("IPLIKUZUNLUK"),
                Decimal("POLYESTERUZUNLUK"),
                Decimal("LIKRAUZUNLUK"),
                Text("PAMUKLOTNO", 64),
                Text("POLYESTERLOTNO", 64),
                Text("LIKRALOTNO", 64),
            }),
        WeavingReceiptLine(),
        FabricHeader("TBLKUMASBOYAMACIKISBASLIK"),
        DyeingReceiptLine("TBLKUMASBOYAMACIKISHAREKET").Append({Int("STOKTIPI")}),
        FabricHeader("TBLKUMASBOYAMAGIRISBASLIK"),
        DyeingReceiptLine("TBLKUMASBOYAMAGIRISHAREKET"),

        TableDef("TBLKUMASISEMRIBASLIK",
            {
                AutoInc("ID"),
                Int("SIPARISID"),
                Decimal("TUTARI"),
                Text("BELGENO", 32),
                Text("ACIKLAMA", 64),
                DateTime("TARIH"),
            })
            .Append(SpecialCodes())
            .Append({
                Int("DELETED"),
                Memo("NOTLAR"),
                AText("YETKILI", 32),
                AText("VADE", 32),
                Int("TIP"),
                Int("FASONCUID"),
                Memo("PROSESS"),
            }),
        TableDef("TBLKUMASISEMRIHAREKET",
            {
                AutoInc("ID"),
                Int("BASLIKID"),
                Int("STOKID"),
                Int("BIRIMID"),
                Decimal("MIKTARI"),
                Decimal("FIYATI"),
                Text("KOD1", 32),
                Text("KOD2", 32),
                Text("KOD3", 32),
                Text("KOD4", 32),
                Text("KOD5", 32),
                Text("ACIKLAMA", 64),
                Int("IP1UZUNLUK"),
                Int("IP2UZUNLUK"),
                Int("IP3UZUNLUK"),
                Int("IP1YUZDE"),
                Int("IP2YUZDE"),
                Int("IP3YUZDE"),
                Text("IPLIK", 32),
                Text("RENK", 32),
                Text("MAKINE", 32),
                AText("TERMIN", 16),
                Decimal("EN"),
                Decimal("GRAMAJ"),
            }),
    };
}

} // namespace zd::schema
