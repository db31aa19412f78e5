#include "schema/tables/indexdef.h"
#include "schema/tables/tablegroups.h"

namespace zd::schema {

QList<TableDef> AttachmentTables()
{
    return {
        TableDef("TBLEKLIBELGELER", {AutoInc("ID"), Int("MODULID"), Int("KARTNO"), Text("DOSYAADI", 128),
                                     Text("ACIKLAMA", 128), Blob("BELGE")}),
    };
}

// Covers MODULID alone, although its name says more: the table hints name it so.
QList<IndexDef> AttachmentIndexes()
{
    return {{"TBLEKLIBELGELER_MODULIDKARTNO", "TBLEKLIBELGELER", "MODULID"}};
}

} // namespace zd::schema
