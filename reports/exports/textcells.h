#pragma once

#include "platform/report/preparedreport.h"

#include <QString>
#include <vector>

namespace zd {

// The texts of prepared pages laid on a grid: a row for each distinct top, a column for
// each distinct left edge. The table-like exports all read their cells from here.
struct TextTable {
    std::vector<double> columnLefts;  // layout pixels, ascending
    std::vector<double> columnWidths; // to the next column, the last to its widest text
    std::vector<std::vector<QString>> rows;  // each as wide as columnLefts
    int ColumnCount() const { return int(columnLefts.size()); }
};

// The plain text of a drawn item; empty for items that carry none.
QString PlainTextOf(const PreparedItem& item);

// The pages in order, stacked into one table with one set of columns.
TextTable BuildTextTable(const std::vector<const PreparedPage*>& pages);
std::vector<const PreparedPage*> AllPages(const PreparedReport& prepared);

}  // namespace zd
