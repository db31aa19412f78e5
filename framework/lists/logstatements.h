#pragma once

#include <QString>

namespace zd {

class TBaseTable;

// The audit-log statements over TBLLOG joined with the users of the main database. SQL
// Server gets its own conversion styles and index hints; the other servers the builder's
// equivalents. Both histories are ordered by time, then by the log row.
QString RecordLogSQL(const TBaseTable& builder, const QString& mainDatabase, int modul, int kartNo);
// Module -1: every module.
QString ModuleLogSQL(const TBaseTable& builder, bool msSQL, const QString& mainDatabase, int modul);

}  // namespace zd
