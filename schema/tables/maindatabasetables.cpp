#include "schema/tables/indexdef.h"
#include "schema/tables/passwordwidths.h"
#include "schema/tables/tablegroups.h"

namespace zd::schema {

// The main database declares its texts as plain strings (atext), its wide texts only
// in TBLREMOTEDATA; its small integers make INTEGER columns and are declared as such.
QList<TableDef> MainDatabaseTables()
{
    return {
        TableDef("TBLDONEMLER", {AutoInc("ID"), Int("FIRMAID"), AText("DONEMADI", 20), AText("DATABASEADI", 50)}),
        TableDef("TBLFAVORIMENU", {AutoInc("ID"), Int("USERID"), Int("CMDID"), Int("SIRANO"), AText("PRGPATH", 512),
                                   WithDefault(AText("KOMUT", 32), "0")}),
        TableDef("TBLFIRMALAR", {AutoInc("ID"), AText("FIRMAKODU", 20), AText("FIRMAADI", 50)}),
        TableDef("TBLKULLANICILAR", {AutoInc("ID"), AText("USERNAME", 50), AText("PASS", kPasswordHashWidth),
                                     AText("FULLNAME", 50), Int("CARIOZELKOD"), AText("CARIOKDEGER", 50),
                                     Int("CARIISLEM"), Int("GERIYEDONUKISLEM")}),
        TableDef("TBLREMOTEDATA", {AutoInc("ID"), Text("SERVERIP", 50), Int("SERVERPORT"), Text("USERNAME", 50),
                                   Text("PASSWORD", kProtectedSecretWidth), Text("DBNAME", 50), Int("PERSONELID")}),
        TableDef("TBLYETKILER", {AutoInc("ID"), Int("USERID"), Int("MODULID"), Int("YETKI")}),
    };
}

QList<IndexDef> MainDatabaseIndexes()
{
    return {{"TBLFAVORIMENU_USERID", "TBLFAVORIMENU", "USERID"}};
}

} // namespace zd::schema
