/*
 * Builds the tables of sales and purchase invoices, waybills, orders and offers from two shared
 * column lists. Header appends a table's own tail to the document header columns, and Lines takes
 * the document line columns as they are. InvoiceTables pairs the two for each kind of document,
 * and PeriodTables later sorts the result by name among the other groups.
 */
#include "schema/tables/documentfamilies.h"
#include "schema/tables/tablegroups.h"

namespace zd::schema {

namespace {

TableDef Header(const QString& name, const Columns& tail)
{
    // Append hands back the temporary by reference; returning by value copies it before the
    // temporary is destroyed.
    return TableDef(name, DocumentHeaderColumns()).Append(tail);
}

TableDef Lines(const QString& name)
{
    return TableDef(name, DocumentLineColumns());
}

} // namespace

QList<TableDef> InvoiceTables()
{
    // A tail starts at index 29, behind the shared columns. RECETE is therefore column 29 here,
    // but 31 in TBLSATFATIADEBASLIK, which lists it third and so spells out its own tail.
    const Columns salesInvoiceTail{Int("RECETE"), Int("SENDSERVER"), Int("ENTEGRE"), Decimal("MASRAF"), Memo("NOTLAR")};
    const Columns purchaseInvoiceTail{Int("SENDSERVER"), Int("ENTEGRE"), Decimal("MASRAF"), Memo("NOTLAR")};
    const Columns waybillTail{Int("RECETE"), Int("SENDSERVER"), Int("ENTEGRE"), Decimal("MASRAF"), Memo("NOTLAR"),
                              Int("FATURALASTI")};
    const Columns returnWaybillTail{Int("SENDSERVER"), Int("ENTEGRE"), Decimal("MASRAF"), Memo("NOTLAR"),
                                    Int("FATURALASTI")};

    // TBLALIRSHAREKET takes two columns right behind ACIKLAMA, at 25 and 26, and grows from 35 to
    // 37. The two order headers hold the same seven extra columns, but TERMINTARIHI stands at 32
    // in one and 35 in the other, so they cannot share a tail.
    return {
        Header("TBLSATFATBASLIK", salesInvoiceTail),
        Lines("TBLSATFATHAREKET"),
        Header("TBLALFATBASLIK", purchaseInvoiceTail),
        Lines("TBLALFATHAREKET"),
        Header("TBLSATFATIADEBASLIK",
               {Int("SENDSERVER"), Int("ENTEGRE"), Int("RECETE"), Decimal("MASRAF"), Memo("NOTLAR")}),
        Lines("TBLSATFATIADEHAREKET"),
        Header("TBLALFATIADEBASLIK", purchaseInvoiceTail),
        Lines("TBLALFATIADEHAREKET"),

        Header("TBLSATIRSBASLIK", waybillTail),
        Lines("TBLSATIRSHAREKET"),
        Header("TBLALIRSBASLIK", waybillTail),
        Lines("TBLALIRSHAREKET").InsertAfter("ACIKLAMA", {Int("PROJEID"), Int("PROJEBIRIMID")}),
        Header("TBLSATIRSIADEBASLIK", returnWaybillTail),
        Lines("TBLSATIRSIADEHAREKET"),
        Header("TBLALIRSIADEBASLIK", returnWaybillTail),
        Lines("TBLALIRSIADEHAREKET"),

        Header("TBLALSIPBASLIK", {Int("KAPANDI"), Int("SENDSERVER"), Int("ENTEGRE"), DateTime("TERMINTARIHI"),
                                  Decimal("MASRAF"), Memo("NOTLAR"), Int("FATURALASTI")}),
        Lines("TBLALSIPHAREKET"),
        Header("TBLVERSIPBASLIK", {Int("KAPANDI"), Int("SENDSERVER"), Int("ENTEGRE"), Decimal("MASRAF"),
                                   Memo("NOTLAR"), Int("FATURALASTI"), DateTime("TERMINTARIHI")}),
        Lines("TBLVERSIPHAREKET"),

        Header("TBLTEKLIFBASLIK", purchaseInvoiceTail),
        Lines("TBLTEKLIFHAREKET"),
        TableDef("TBLTEKLIFMASRAF", {AutoInc("ID"), Int("BIRIMID"), Text("ISYAPAN", 50), Decimal("TAHMINITUTAR"),
                                     Text("URUNACIKLAMA", 50), Decimal("ODENEN"), Text("ACIKLAMA", 50)}),
    };
}

} // namespace zd::schema
