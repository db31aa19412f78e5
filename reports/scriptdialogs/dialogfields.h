#pragma once

#include <QString>

class QDateEdit;
class QLabel;
class QWidget;

namespace zd {

// The rows of the small report input dialogs: a caption at the left, its field beside it.
QLabel* FieldLabel(QWidget* parent, const char* name, const QString& text, int top);
// A date box showing today, "dd.MM.yyyy" with a calendar.
QDateEdit* TodayDateBox(QWidget* parent, const char* name, int top);

}  // namespace zd
