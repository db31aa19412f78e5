#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zd {

// Dates as the handheld writes them into its data file and onto paper: "dd.MM.yyyy" and
// "dd.MM.yyyy HH:mm:ss". Reading also takes "-" between the parts and a time with or
// without seconds, so every text the office reads back is read here the same way.
QString HandheldDateText(const QDate& date);
QString HandheldDateTimeText(const QDateTime& dateTime);

// An invalid value when the text is not such a date.
QDate ParseHandheldDate(const QString& text);         // a time part is ignored
QDateTime ParseHandheldDateTime(const QString& text); // no time part gives midnight

} // namespace zd
