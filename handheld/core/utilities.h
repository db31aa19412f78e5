#pragma once

#include <QString>

class QWidget;

namespace zd {

// "dd.MM.yyyy HH:mm:ss" of now (zd::Clock).
QString GetDateTimeText();

// The number at the start of the text (blanks skipped), ',' read as '.'; reading stops at the
// first character that cannot continue the number; no number gives 0.
double TextAsDouble(const QString& text);
// The whole number at the start of the text; beyond the range the nearest limit.
int TextAsInt(const QString& text);
qint64 TextAsLong(const QString& text);

// Rounds half away from zero: 1.125 gives 1.13 and -1.125 gives -1.13.
double RoundToDigits(double value, int decimals);

// The value with `decimals` decimals, split at the point: 1234.5 and 2 give 1234 and 50.
void SplitAmount(double value, int decimals, qint64& integerPart, qint64& fraction);

QString TruncateText(const QString& text, int count);

// The line from `position` up to CR or LF; `position` moves past it and its line break
// (CR LF, LF CR, CR CR and LF LF count as one).
QString GetNextLine(const QString& text, int& position);
// The text from `position` up to the separator (one character); `position` moves past it.
QString ExtractToken(const QString& text, const QString& separator, int& position);

// Replaces the file with the text in cp1254, without byte-order mark; false when it could not be written.
bool WriteTextFile(const QString& path, const QString& text);

bool IsWindowTextEmpty(const QWidget* control);

} // namespace zd
