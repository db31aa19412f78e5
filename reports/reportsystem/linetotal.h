#pragma once

#include <QString>

namespace zd {

class TDataSet;

// "SUB;ADD;TOTAL": walks the rows as fetched with a running total (+ADD - SUB, from 0) and
// writes it into TOTAL of each row, in the held rows only, never into the database. Raises
// DbError when TOTAL names no column; a closed or empty dataset is left alone.
void CalcLineTotal(TDataSet& q, const QString& Flds);

}  // namespace zd
