#pragma once

#include <QDate>
#include <QString>
#include <array>

class QWidget;

namespace zd {

// Days of each month of one year; filled for the current year when the program loads.
extern std::array<int, 12> MonthDays;
void SetMonthDays(int year);
void SetMonthDaysOfThisYear();

// Drops the key presses still waiting for the widget, so keys typed while an editor
// was open do not act on the window beneath.
void ClearKeyboardBuffer(QWidget* widget);

// "#,#0" for no decimals, else "#,#0." + n-1 "#" + "0".
QString DecimalDisplayFormat(int decimals);

// Appends the GS1 check digit: EAN-13 for a 12-digit body, EAN-8 for a 7-digit one.
// A body that is empty or holds anything but digits comes back unchanged.
QString AddEAN13CheckDigit(const QString& digits);
QString AddEAN8CheckDigit(const QString& digits);

// Cuts to n decimals; a positive value whose rest is above one half (exactly one half
// is not) rounds its last digit up; a negative value is cut toward zero.
double RoundDecimals(int decimals, double value);

// The text cut to the width when longer, else padded with "0" on the left (on the
// right when padRight) to the width.
QString PadNumber(qint64 number, int width, bool padRight);
QString PadText(const QString& text, int width, bool padRight);

// Fixed-width field of a text export: the text cut to the width when longer, else
// padded with the first character of fill (a blank when fill is empty), on the right
// for side 0 and on the left for any other side.
QString FillString(const QString& text, int width, const QString& fill, int side);
// Every occurrence of old replaced, case-sensitive; an empty old occurs nowhere.
QString ReplaceString(const QString& text, const QString& old, const QString& replacement);

int YearOfDate(const QDate& date);
int MonthOfDate(const QDate& date);
QString BoolToBit(bool value);

// The trimmed text before the first separator; the source keeps the trimmed rest after
// it. Without a separator the whole source is the token and the source becomes empty.
QString CutToken(QString& source, const QString& separator);

// The program folder with a trailing "/".
QString Exedir();
// Our paths use "/": appends "/" unless the path already ends with a separator.
QString AddBackslash(const QString& path);

// A number with "." or "," as its decimal separator.
bool IsNumeric(const QString& text);

// A temporary folder of this run, owner-only, removed when the program ends; no
// trailing separator. Empty (and logged) when it cannot be made.
QString GetTempDir();

// Appends separator and item to a non-empty text, or starts it with the item; the new text.
QString AppendWithSeparator(QString& accumulated, const QString& item, const QString& separator);

// The folder dialog over the active window; true and the folder when one was chosen.
bool SelectFolder(const QString& title, QString& folder);

// Opens a document, address or program as the desktop would.
void ShellOpen(QWidget* parent, const QString& file);

// Starts the desktop's on-screen keyboard when one is installed; nothing otherwise.
void ShowOnScreenKeyboard();

}  // namespace zd
