#pragma once

#include "schema/tables/tabledef.h"

namespace zd::schema {

// Moves an existing column to just after another one; fails like the other edits
// when either column is not there.
TableDef& MoveAfter(TableDef& table, const QString& column, const QString& after);

// The five free special codes of headers and orders, OZELKOD1 to OZELKOD5.
Columns SpecialCodes();

// A document header table: the document header columns followed by the table's own.
TableDef DocumentHeaderTable(const QString& name, const Columns& tail);

// Current-account voucher headers (24 columns, the full list of TBLCARIGIRIS) and
// lines (12, the list of TBLCARICIKISDETAY); a line's BASLIKID holds the header's KARTNO.
Columns VoucherHeaderColumns();
Columns VoucherLineColumns();

// Bank document headers (18 columns, the list of TBLBANKANAKITGIRIS).
Columns BankHeaderColumns();

// Carpet invoice lines (41 columns): the document line columns with the carpet piece
// key after BIRIMID and square metres, length and carved flag after SERINO.
Columns CarpetLineColumns();

} // namespace zd::schema
