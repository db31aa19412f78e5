/*
 * Defines the project tables: the project header and its lines, labour, material, approvals and
 * material requests. The header and lines grow out of the same shared columns as invoices and
 * offers, so a change to those lists changes projects too. The remaining tables are written out in
 * full, and ProjectTables returns everything as one group.
 */
#include "schema/tables/documentfamilies.h"
#include "schema/tables/periodfamilies.h"
#include "schema/tables/tablegroups.h"

namespace zd::schema {

namespace {

// A project starts as an offer header and adds the tender and guarantee data.
TableDef ProjectHeader()
{
    // The first four extra columns repeat the tail of TBLTEKLIFBASLIK in the same order, so an
    // offer header and a project header agree up to index 32. ONAYLANDI opens the project's own
    // part at 33, and 29 shared plus 33 extra columns make 62. IHALETARIHI and IHALESAATI are both
    // date-time columns, as there is no logical type for a time alone.
    return DocumentHeaderTable("TBLPROJEBASLIK",
        {
            Int("SENDSERVER"),
            Int("ENTEGRE"),
            Decimal("MASRAF"),
            Memo("NOTLAR"),
            Int("ONAYLANDI"),
            Int("ORGKARTNO"),
            Int("LASTREVIZEID"),
            DateTime("BASLAMATARIHI"),
            DateTime("BITISTARIHI"),
            Int("PROJESORUMLUSU"),
            Int("SAHASORUMLUSU"),
            Text("REFERANSNO", 64),
            Text("IHALEKAYITNO", 64),
            Text("IHALEADI", 128),
            DateTime("IHALETARIHI"),
            DateTime("IHALESAATI"),
            DateTime("KESINLESENIHALETARIHI"),
            DateTime("SONITIRAZTARIHI"),
            DateTime("SOZLESMEDAVETTARIHI"),
            DateTime("GECICITEMINATALISTARIHI"),
            DateTime("GECICITEMINATSONTESLIMTARIHI"),
            Decimal("GECICITEMINATTUTARI"),
            Text("GECICITEMINATNOSU", 64),
            Text("GECICITEMINATBANKA", 64),
            Int("GECICITEMINATIADE"),
            DateTime("KESINLESENTEMINATALISTARIHI"),
            DateTime("KESINLESENTEMINATSONTESLIMTARIHI"),
            Decimal("KESINLESENTEMINATTUTARI"),
            Text("KESINLESENTEMINATNOSU", 64),
            Text("KESINLESENTEMINATBANKA", 64),
            Memo("ISLETMEDEGERLERI"),
            Memo("PROFORMAACIKLAMASI"),
            Memo("GENELKESIF"),
        });
}

} // namespace

QList<TableDef> ProjectTables()
{
    // MINKARORANI goes in right behind ACIKLAMA at index 25, which gives TBLPROJEHAREKET 36
    // columns and moves the later ones up by one; code that reads line columns by position must
    // allow for that. TBLPROJEMALZEME keeps PROJEBIRIMID and STOKBIRIMID apart, while
    // TBLPROJETALEPDETAY calls its pair BIRIMID and STOKBIRIMID.
    return {
        ProjectHeader(),
        TableDef("TBLPROJEHAREKET", DocumentLineColumns()).InsertAfter("ACIKLAMA", {Decimal("MINKARORANI")}),
        TableDef("TBLPROJEISCILIK",
            {
                AutoInc("ID"),
                Int("BIRIMID"),
                Int("PERSONEL"),
                DateTime("TARIH"),
                Text("YAPILANIS", 64),
                DateTime("MESAI"),
                DateTime("FAZLAMESAI"),
                Decimal("MESAIUCRETI"),
                Decimal("FAZLAMESAIUCRETI"),
            }),
        TableDef("TBLPROJEMALZEME",
            {
                AutoInc("ID"),
                Int("PROJEBIRIMID"),
                Int("STOKBIRIMID"),
                Text("KULLANIMAMACI", 64),
                DateTime("TARIH"),
                Text("IRSALIYENO", 32),
                Text("FATURANO", 32),
                Decimal("MIKTARI"),
                Decimal("FIYATI"),
                Int("STOKID"),
                Int("TEDARIKCI"),
            }),
        TableDef("TBLPROJEONAY", {AutoInc("ID"), Int("BIRIMID"), Int("STOKID"), Int("TIP")}),
        TableDef("TBLPROJETALEPBASLIK",
            {
                AutoInc("ID"),
                Int("TALEPNO"),
                DateTime("TALEPTARIHI"),
                Int("PROJEID"),
                Int("TALEPEDEN"),
                Int("ONAYLAYAN"),
                Int("ONAYLANDI"),
                Memo("NOTLAR"),
            }),
        TableDef("TBLPROJETALEPDETAY",
            {
                AutoInc("ID"),
                Int("TALEPID"),
                Int("BIRIMID"),
                Int("STOKID"),
                Text("ACIKLAMA", 64),
                Decimal("MIKTAR"),
                Int("STOKBIRIMID"),
            }),
    };
}

} // namespace zd::schema
