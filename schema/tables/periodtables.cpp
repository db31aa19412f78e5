/*
 * Joins the table groups of the period database into one list and sorts it by table name, which
 * fixes the order of creation.
 */
#include "schema/tables/tablegroups.h"

#include <algorithm>

namespace zd::schema {

// The rebuild walks the tables in ascending order of their names, IDRESERV first.
QList<TableDef> PeriodTables()
{
    QList<TableDef> tables;
    // The entries are functions, called one at a time; a new group reaches the period database
    // only once it is named here.
    for (const auto& group : {InvoiceTables, WarehouseTables, NumberingTables, VoucherTables, ChequeTables,
                              BankTables, CashTables, CashRegisterTables, AccountStockTables,
                              ProtocolPersonnelTables, UserLogDesignTables, DeviceServiceTables, ProjectTables,
                              YarnFabricTables, CarpetDocumentTables, ProductionTables, CarpetMasterTables})
        tables += group();
    std::stable_sort(tables.begin(), tables.end(), [](const TableDef& a, const TableDef& b) {
        return a.Name().compare(b.Name(), Qt::CaseInsensitive) < 0;
    });
    return tables;
}

} // namespace zd::schema
