/*
 * Writes dates as fixed day-first text and reads them back through one pattern, with the date-only
 * reader built on the date-and-time reader.
 */
#include "exchange/datafile/datetext.h"

#include <QRegularExpression>

namespace zd {

namespace {

const QRegularExpression& DatePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{1,2})[.\-](\d{1,2})[.\-](\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    return pattern;
}

} // namespace

QString HandheldDateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString HandheldDateTimeText(const QDateTime& dateTime)
{
    return dateTime.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QDateTime ParseHandheldDateTime(const QString& text)
{
    const QRegularExpressionMatch match = DatePattern().match(text);
    if (!match.hasMatch())
        return QDateTime();
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    const QTime time = match.captured(4).isEmpty()
        ? QTime(0, 0)
        : QTime(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    // The pattern checks digit counts and not ranges, so 31.02.2024 matches and is refused here,
    // as is a time of 25:00. Absent seconds are captured as an empty text, which toInt() turns
    // into 0.
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

QDate ParseHandheldDate(const QString& text)
{
    return ParseHandheldDateTime(text).date();
}

} // namespace zd
