#pragma once

#include <QString>

namespace zd {

// Number as it enters SQL text: "." as decimal separator, no grouping, exactly
// `decimals` decimals, whatever the C or Qt locale is. NaN and infinities give "0".
QString FloatToSQLText(double value, int decimals);

// The one quoting function for text literals: wraps in single quotes, inner quotes doubled.
QString QuotedStr(const QString& text);

} // namespace zd
