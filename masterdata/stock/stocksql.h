#pragma once

#include <QString>

namespace zd {

class TBaseTable;

// The number look-ups of the unit and barcode operations and of the bulk entry, in the
// dialect of the table builder given. Values of the compared length that
// are not all digits are skipped, so one such value never stops the look-up for everyone.
namespace stocksql {

// The highest EAN of n digits beginning with prefix, stored or in the work table, plus 1.
QString NextEanText(const TBaseTable& d, int n, const QString& prefix, const QString& workTable);
// The highest stored unit barcode of length n beginning with prefix (0 when none).
QString HighestEanText(const TBaseTable& d, int n, const QString& prefix);
// The highest scale code of 5 or 7 digits, stored or in the work table but the row rowId, plus 1.
QString NextScaleText(const TBaseTable& d, const QString& workTable, int rowId);
// The highest stored five-digit unit barcode (0 when none).
QString HighestScaleText(const TBaseTable& d);
// The highest number after prefix among the codes beginning with it, stored or in the work table.
QString HighestCodeNumberText(const TBaseTable& d, const QString& prefix, const QString& workTable);
// Stored units of every card but kartNo carrying the barcode.
QString BarcodeUsedText(int kartNo, const QString& barcode);

}  // namespace stocksql

// The text of a whole number as a statement returns it (a decimal may carry ".0000").
QString WholeNumberText(const QVariant& value);
// True for a non-empty text of the digits 0-9 only.
bool AllDigits(const QString& text);

}  // namespace zd
