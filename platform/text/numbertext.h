#pragma once

#include <QChar>
#include <QString>

namespace zd {

// Locale-independent reading of numbers typed by users or found in files.
// Leading and trailing blanks are ignored; anything else that is not a number
// (empty text, letters, a second separator) gives the default, never an exception.
int StrToIntDef(const QString& text, int defaultValue);
qint64 StrToInt64Def(const QString& text, qint64 defaultValue);
double StrToFloatDef(const QString& text, double defaultValue, QChar decimalSeparator = QLatin1Char('.'));
bool TryStrToFloat(const QString& text, double* value, QChar decimalSeparator = QLatin1Char('.'));

} // namespace zd
