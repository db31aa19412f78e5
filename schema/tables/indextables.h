#pragma once

#include "schema/tables/indexdef.h"

namespace zd::schema {

// The named indexes of the period database: tables in ascending order of name and,
// within a table, its indexes in their fixed order. The drop step and the make step of
// a schema run walk this one list; the names are fixed because views and queries name
// them in table hints.
const QList<IndexDef>& PeriodIndexes();

} // namespace zd::schema
