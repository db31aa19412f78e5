/*
 * Builds the definitions of the account voucher tables, mostly as pairs of a header table and a
 * line table. Both come from shared column lists, and small helpers add or remove the columns in
 * which a kind differs.
 */
#include "schema/tables/periodfamilies.h"
#include "schema/tables/tablegroups.h"

namespace zd::schema {

namespace {

// Every voucher kind but collections and transfers lacks the two flags.
TableDef VoucherHeader(const QString& name)
{
    return TableDef(name, VoucherHeaderColumns()).Remove({"SENDSERVER", "ENTEGRE"});
}

TableDef VoucherLine(const QString& name)
{
    return TableDef(name, VoucherLineColumns());
}

// Adds OLDSTATUS behind the shared line columns. Only the two TAHSILDETAY tables are built this
// way.
TableDef SettlementLine(const QString& name)
{
    return VoucherLine(name).Append({Int("OLDSTATUS")});
}

} // namespace

// Keep the name pairs intact: the finance views form a line table's name by adding "DETAY" to the
// header's name.
QList<TableDef> VoucherTables()
{
    // TBLCARIVIRMANDETAY and TBLCARIGELIRGIDER are written out in full. The CARIDOKUM view reads
    // CARIID, TUTAR and KUR from both, so these columns must stay.
    return {
        TableDef("TBLCARIGIRIS", VoucherHeaderColumns()),
        VoucherLine("TBLCARIGIRISDETAY").Remove({"EVRAKID"}),
        VoucherHeader("TBLCARICIKIS"),
        VoucherLine("TBLCARICIKISDETAY"),
        VoucherHeader("TBLCARIGIRISTAHSIL"),
        SettlementLine("TBLCARIGIRISTAHSILDETAY"),
        VoucherHeader("TBLCARIGIRISIADE"),
        VoucherLine("TBLCARIGIRISIADEDETAY"),
        VoucherHeader("TBLCARICIKISTAHSIL"),
        SettlementLine("TBLCARICIKISTAHSILDETAY"),
        VoucherHeader("TBLCARICIKISIADE"),
        VoucherLine("TBLCARICIKISIADEDETAY"),
        VoucherHeader("TBLZIMMET").Remove({"KASA", "NOTLAR"}),
        VoucherLine("TBLZIMMETDETAY"),
        TableDef("TBLCARIVIRMAN", VoucherHeaderColumns()),
        TableDef("TBLCARIVIRMANDETAY",
            {
                AutoInc("ID"),
                Int("BASLIKID"),
                Int("CARIID"),
                Decimal("TUTAR"),
                Text("ACIKLAMA", 64),
                Decimal("KUR"),
                Int("SIRANO"),
            }),
        TableDef("TBLCARIGELIRGIDER",
            {
                AutoInc("ID"),
                DateTime("TARIH"),
                Int("CARIID"),
                Int("ISLEM"),
                Decimal("TUTAR"),
                Int("PARABIRIMI"),
                Text("ACIKLAMA", 64),
                Decimal("KUR"),
                Decimal("CARIDOVIZTUTARI"),
                Int("KASA"),
            }),
    };
}

} // namespace zd::schema
