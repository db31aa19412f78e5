#pragma once

#include "schema/tables/tabledef.h"

namespace zd::schema {

// The tables of the period database, one group per source file.
QList<TableDef> InvoiceTables();          // invoices, waybills, orders, offers
QList<TableDef> WarehouseTables();        // warehouse, stock movement, service, maintenance, PC-POS, shipment orders
QList<TableDef> NumberingTables();        // numbering and document links
QList<TableDef> VoucherTables();          // current-account vouchers
QList<TableDef> ChequeTables();           // cheques, bonds, cards
QList<TableDef> BankTables();
QList<TableDef> CashTables();             // cash boxes, currencies, opening balances
QList<TableDef> CashRegisterTables();     // cash registers and POS devices
QList<TableDef> AccountStockTables();     // current-account and stock master data
QList<TableDef> ProtocolPersonnelTables(); // protocols, personnel, assets, routes
QList<TableDef> UserLogDesignTables();    // users, log, designs, labels, references
QList<TableDef> DeviceServiceTables();    // device maintenance, restaurant, car service
QList<TableDef> ProjectTables();
QList<TableDef> YarnFabricTables();
QList<TableDef> CarpetDocumentTables();
QList<TableDef> ProductionTables();       // production orders, stations, operations, product trees
QList<TableDef> CarpetMasterTables();     // carpet master data, looms, finishing

// Every period table, in the order the rebuild creates them.
QList<TableDef> PeriodTables();

// The main database (companies, periods, users, rights, favourites) and the
// attachments database.
QList<TableDef> MainDatabaseTables();
QList<TableDef> AttachmentTables();

} // namespace zd::schema
