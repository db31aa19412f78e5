/*
 * Defines the tables for cash boxes, their operation types and movements, for currencies with
 * their dated rates, and for balances carried forward. Cash boxes, operation types and currencies
 * have a DELETED column; movements, rates and carried balances do not.
 */
#include "schema/tables/tablegroups.h"

namespace zd::schema {

QList<TableDef> CashTables()
{
    // A TBLDEVIR row names its owner by MODULID and KARTNO together, so KARTNO alone does not
    // identify it. TBLKURLAR holds a buying and a selling rate per row, found by DOVIZID and
    // TARIH. TBLKASAHAREKET calls its currency column PARABIRIMI, and TBLDEVIR has PB.
    return {
        TableDef("TBLKASALAR",
            {AutoInc("ID"), Text("KASAADI", 64), Text("ACIKLAMA", 64), Int("DELETED"), DateTime("KAYITTARIHI")}),
        TableDef("TBLKASAISLEMLER",
            {AutoInc("ID"), Int("TIP"), Text("ISLEMADI", 64), DateTime("KAYITTARIHI"), Int("DELETED")}),
        TableDef("TBLKASAHAREKET",
            {
                AutoInc("ID"),
                DateTime("TARIH"),
                Int("KASA"),
                Int("ISLEM"),
                Decimal("TUTAR"),
                Int("PARABIRIMI"),
                Text("ACIKLAMA", 64),
            }),
        TableDef("TBLDOVIZLER",
            {
                AutoInc("ID"),
                Text("ULKE", 16),
                Text("ACIKLAMA", 64),
                Int("DELETED"),
                DateTime("KAYITTARIHI"),
                Int("KARTNO"),
                Text("SEMBOL", 6),
            }),
        TableDef("TBLKURLAR", {AutoInc("ID"), DateTime("TARIH"), Decimal("ALIS"), Decimal("SATIS"), Int("DOVIZID")}),
        TableDef("TBLDEVIR",
            {
                AutoInc("ID"),
                Int("MODULID"),
                Int("KARTNO"),
                Decimal("DEVIR"),
                Decimal("TLDEVIR"),
                Int("DEPO"),
                Int("PB"),
                Int("BIRIMID"),
                Int("AMBALAJID"),
                Text("LOTNO", 64),
                Int("RENKID"),
                Decimal("DOVIZDEVIR"),
                Decimal("KUR"),
            }),
    };
}

} // namespace zd::schema
