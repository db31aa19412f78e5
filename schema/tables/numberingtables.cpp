/*
 * Defines the small tables that reserve card numbers, hold document prefixes and link documents to
 * each other.
 */
#include "schema/tables/tablegroups.h"

namespace zd::schema {

QList<TableDef> NumberingTables()
{
    // BELGENO is text of 64 in IDRESERV but an integer in TBLFATURAKAPAT, so joins cannot treat
    // them alike.
    return {
        TableDef("IDRESERV", {AutoInc("ID"), Int("KARTNO"), Int("MODULID"), Text("BELGENO", 64)}),
        TableDef("TBLBELGEBASLIKLARI", {AutoInc("ID"), Int("MODULID"), Text("BASLIK", 8)}),
        TableDef("TBLTABLELINK", {AutoInc("ID"), Int("SOURCEMODULNO"), Int("DESTMODULNO"), Int("SOURCEKARTNO"),
                                  Int("DESTKARTNO")}),
        TableDef("TBLFATURAKAPAT", {AutoInc("ID"), Int("ISLEM"), Int("BELGENO"), Int("KAPATBELGETIPI"),
                                    Int("KAPATBELGENO"), Decimal("TUTAR")}),
    };
}

} // namespace zd::schema
