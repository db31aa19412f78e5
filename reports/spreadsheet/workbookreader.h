#pragma once

#include "reports/exports/workbook.h"

#include <QString>
#include <optional>

namespace zd {

// The cells of a workbook file by the extension of its name: ".xlsx" and ".ods" read by
// our own reader, ".xls" through libfreexl. Texts, numbers, Booleans, dates (cells whose
// number format is a date one) and formulas with their computed values come over;
// styles, merged cells, charts and pictures do not. Nothing, with the reason, when the
// file is no workbook of that kind.
std::optional<Workbook> ReadWorkbook(const QString& path, QString* error);

}  // namespace zd
