#pragma once

#include "platform/db/connection.h"

namespace zd {

// Field type, size, precision and scale from a declared column type ("NVARCHAR(20)",
// "NUMERIC(18, 8)", "DATETIME" ...). An empty or unknown declaration leaves ftUnknown.
void DeclaredColumnType(const QString& declaredType, ColumnInfo* column);

// Columns without a declared type (expressions) take their type from their values: integers
// of any width and columns with no value at all count as numbers, so a count or a maximum
// over no rows is a number.
void InferUntypedColumns(ResultSet* result);

}  // namespace zd
