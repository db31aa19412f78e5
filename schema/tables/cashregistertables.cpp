/*
 * Defines the tables for cash registers, with their branches, cashiers, VAT departments, credit
 * cards and messages, and for POS devices, with their banks and movements. The list is written out
 * in full, since no two tables share a column set. Rows refer to one another through plain Int
 * columns such as KASAID and CIHAZID, and these definitions add no constraint to them.
 */
#include "schema/tables/tablegroups.h"

namespace zd::schema {

QList<TableDef> CashRegisterTables()
{
    // KASANO and the AutoInc ID are separate numbers on a register. YETKISEVIYESI is one character
    // of text, not a number, while both discount limits of a cashier are whole numbers. A message
    // value in DEGER has room for 35 characters.
    return {
        TableDef("TBLYAZARKASALAR",
            {
                AutoInc("ID"),
                Int("KASANO"),
                Int("KASATIP"),
                Text("MESAJDIZINI", 256),
                Text("URUNDATDIZINI", 256),
                Text("HAREKETDIZINI", 256),
            }),
        TableDef("TBLYAZARKASASUBELER",
            {AutoInc("ID"), Text("SUBEADI", 32), Int("KASAID"), Int("DEPOID"), Int("FIYATGRUBU")}),
        // SIFRE is the code a cashier keys in on the register itself, which checks it;
        // the register needs it as entered, so it stays a six-character code.
        TableDef("TBLYAZARKASAKASIYERLER",
            {
                AutoInc("ID"),
                Text("ADI", 20),
                Text("SIFRE", 6),
                Text("YETKISEVIYESI", 1),
                Int("YUZDEINDIRIMLIMITI"),
                Int("TUTARINDIRIMLIMITI"),
                Int("SUBE"),
                Int("KASAID"),
                Int("PERSONELID"),
            }),
        TableDef("TBLYAZARKASAKDVDEPARTMANLAR", {AutoInc("ID"), Text("ADI", 20), Int("KDV")}),
        TableDef("TBLYAZARKASAKREDIKARTLARI", {AutoInc("ID"), Text("ADI", 20)}),
        TableDef("TBLYAZARKASAMESAJLAR", {AutoInc("ID"), Int("TIP"), Text("DEGER", 35), Int("SIRANO")}),

        TableDef("TBLPOSCIHAZLAR",
            {AutoInc("ID"), Text("CIHAZNO", 50), Int("GELENCARI"), Int("ZIMMETCARI"), DateTime("GIRISTARIHI")}),
        TableDef("TBLPOSCIHAZBANKALAR", {AutoInc("ID"), Int("CIHAZID"), Text("BANKA", 50), Text("SERINO", 50)}),
        TableDef("TBLPOSCIHAZHAREKET",
            {AutoInc("ID"), Int("CIHAZID"), DateTime("TARIH"), Int("ISLEM"), Int("CARIID")}),
    };
}

} // namespace zd::schema
