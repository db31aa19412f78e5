/*
 * Creates the caption and the date box of a dialog row at fixed pixel positions; the parent widget
 * passed in owns both.
 */
#include "reports/scriptdialogs/dialogfields.h"

#include "platform/text/clock.h"

#include <QDateEdit>
#include <QLabel>

namespace zd {

QLabel* FieldLabel(QWidget* parent, const char* name, const QString& text, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Starts four pixels below the row's top to sit level with the 24-pixel field: top 36 puts the
    // caption at 40.
    label->setGeometry(8, top + 4, 110, 18);
    return label;
}

QDateEdit* TodayDateBox(QWidget* parent, const char* name, int top)
{
    auto* edit = new QDateEdit(Clock::Now().date(), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setGeometry(120, top, 130, 24);
    return edit;
}

}  // namespace zd
