/*
 * Defines the tables for device maintenance, restaurant tables with their orders and printers,
 * meal cards, and vehicle workshop jobs. The restaurant part keeps open tables apart from past
 * ones, and both sides draw on the same two column builders so that their rows stay alike. The
 * other tables are written out in place.
 */
#include "schema/tables/tablegroups.h"

namespace zd::schema {

namespace {

Columns OpenTableColumns()
{
    // TBLMASAHAREKET inserts its closing columns after MASAID, so that name must stay here.
    return {AutoInc("ID"), Int("GARSON"), DateTime("BASLAMA"), Int("MASAID"), Text("MASANOTU", 250)};
}

Columns TableOrderColumns()
{
    // TBLMASAAKTIFDETAY and TBLMASAHAREKETDETAY both use this list unchanged. There is no price
    // column, only the unit, quantity, time and a note.
    return {
        AutoInc("ID"),
        Int("BASLIKID"),
        Int("BIRIMID"),
        Decimal("MIKTAR"),
        DateTime("TARIH"),
        Text("OZELLIK", 128),
    };
}

} // namespace

QList<TableDef> DeviceServiceTables()
{
    // TBLMASAHAREKET reads ID, GARSON, BASLAMA, MASAID, BITIS, FATURAID, TAHSILATID, MASANOTU: an
    // open table's row plus its end time and two references. The workshop tables mix AText and
    // AMemo with Text and Memo, which are different column kinds, so one should not be swapped for
    // the other in passing. MINBAKIMSURESI is a DateTime, not a count of days, and a workshop job
    // keeps TARIH and SAAT in two DateTime columns.
    return {
        TableDef("TBLCIHAZLAR",
            {
                AutoInc("ID"),
                Text("KODU", 50),
                Text("ADI", 50),
                Text("ACIKLAMA", 50),
                Text("BARKOD", 50),
                DateTime("MINBAKIMSURESI"),
            }),
        TableDef("TBLCIHAZBAKIM", {AutoInc("ID"), Int("CIHAZID"), Int("BAKIMID"), Int("TIP")}),
        TableDef("TBLCIHAZBAKIMBASLIK",
            {
                AutoInc("ID"),
                Int("CIHAZID"),
                DateTime("BASLAMA"),
                DateTime("BITIS"),
                Memo("TAVSIYELER"),
                Int("BAKIMYAPAN"),
                Int("BAKIMTIPI"),
            }),
        TableDef("TBLCIHAZBAKIMDETAY",
            {
                AutoInc("ID"),
                Int("BASLIKID"),
                Int("BAKIMID"),
                Int("BAKIMYAPILDI"),
                Text("BAKIMYAPILMAMASEBEBI", 100),
            }),

        TableDef("TBLMASALAR",
            {AutoInc("ID"), Text("MASANO", 16), Text("ACIKLAMA", 64), Int("KISISAYISI"), Text("BOLUM", 32)}),
        TableDef("TBLMASAAKTIF", OpenTableColumns()),
        TableDef("TBLMASAAKTIFDETAY", TableOrderColumns()),
        TableDef("TBLMASAHAREKET", OpenTableColumns())
            .InsertAfter("MASAID", {DateTime("BITIS"), Int("FATURAID"), Int("TAHSILATID")}),
        TableDef("TBLMASAHAREKETDETAY", TableOrderColumns()),
        TableDef("TBLRESTORANGRUPYAZICILAR", {AutoInc("ID"), Text("GRUPADI", 32), Text("YAZICI", 256)}),
        TableDef("TBLRESTORANSTOKYAZICILAR", {AutoInc("ID"), Int("STOKID"), Text("YAZICI", 256)}),
        TableDef("TBLYEMEKKARTLARI", {AutoInc("ID"), Text("KARTADI", 50)}),

        TableDef("TBLOTOBOLUMLER", {AutoInc("ID"), AText("BOLUMADI", 64)}),
        TableDef("TBLOTOISCILIKLER",
            {AutoInc("ID"), Text("ISCILIKADI", 128), Decimal("UCRET"), Int("BOLUMID")}),
        TableDef("TBLOTOISEMRI",
            {
                AutoInc("ID"),
                Int("ARACID"),
                AText("BELGENO", 50),
                DateTime("TARIH"),
                AText("PERSONEL", 50),
                AMemo("ACIKLAMA"),
                Int("DURUM"),
                Int("GARANTI"),
                Int("SIGORTA"),
                Int("MUSTERIONAYI"),
                AMemo("MUHTEVIYAT"),
                AMemo("SIKAYET"),
                DateTime("SAAT"),
            }),
        TableDef("TBLOTOISEMRIHAREKET",
            {
                AutoInc("ID"),
                Int("BASLIKID"),
                Int("SATIRTIPI"),
                Int("ISLEMID"),
                Text("ACKLAMA", 256),
                Decimal("UCRET"),
                Int("BOLUMID"),
                Decimal("MIKTAR"),
            }),
    };
}

} // namespace zd::schema
