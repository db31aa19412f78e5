#pragma once

#include "schema/tables/tabledef.h"

namespace zd::schema {

// The columns every document header table starts with (29, key ID first).
Columns DocumentHeaderColumns();

// The columns of a document line table (35, key ID first); a line's FATURAID holds
// the KARTNO of its header.
Columns DocumentLineColumns();

} // namespace zd::schema
