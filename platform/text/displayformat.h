#pragma once

#include <QDateTime>
#include <QString>

namespace zd {

// Rounds half away from zero on the value's shortest decimal representation,
// so 12.345 to 2 decimals is 12.35 although the double is 12.3449999...
double RoundHalfAwayFromZero(double value, int decimals);

// The display pattern language of the suite for numbers ("#,#0", "#,#0.#0",
// "#,##0.###0", ",0.00 B", "0,0", ".0000", "# Adet", "Tutarı: #,#0.#0", sections
// separated by ";" for positive;negative;zero). "," in the output is the decimal
// separator and "." the thousands separator; the process locale plays no part.
QString FormatFloat(const QString& pattern, double value);

// The same language for dates and times ("dd.mm.yyyy", "hh:nn:ss", "hh:mm", "yyyy-mm-dd"...):
// "mm" right after "hh" (or "h") means minutes, as it always did.
QString FormatDateTime(const QString& pattern, const QDateTime& value);

} // namespace zd
