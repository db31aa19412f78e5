/*
 * Steps a series from one document to the next: the due date and the number each come from the
 * value before. Nothing is kept between calls, so the caller feeds each result back in as the next
 * call's previous value.
 */
#include "finance/portfolio/siralievrak.h"

#include <QRegularExpression>
#include <algorithm>

namespace zd {

QDateTime NextVade(const TSiraliEvrak& evrak, const QDateTime& previous)
{
    const QDate from = previous.date();
    if (evrak.AralikTip == 0)
        return QDateTime(from.addDays(evrak.VadeAralik), QTime(0, 0));
    int year = from.year();
    // The sum can pass 12 more than once: November plus 14 gives 25, which the loop turns into
    // January two years later.
    int month = from.month() + evrak.VadeAralik;
    while (month > 12) {
        month -= 12;
        ++year;
    }
    // A series without a start date keeps the previous date's day.
    const int startDay = evrak.baslamaVade.isValid() ? evrak.baslamaVade.date().day() : from.day();
    // Because the day comes from the start, a series begun on 31 January returns to 31 March after
    // 29 February.
    const int day = std::min(startDay, QDate(year, month, 1).daysInMonth());
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

namespace {

bool IsWholeNumber(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Decimal digits plus one, carried by hand so that no length overflows.
QString Increment(const QString& digits)
{
    QString result = digits;
    int i = int(result.size()) - 1;
    for (; i >= 0 && result[i] == u'9'; --i)
        result[i] = u'0';
    if (i < 0)
        result.prepend(u'1');
    else
        result[i] = QChar(result[i].unicode() + 1);
    const qsizetype firstDigit = result.indexOf(QRegularExpression(QStringLiteral("[1-9]")));
    return firstDigit < 0 ? QStringLiteral("0") : result.mid(firstDigit);
}

}  // namespace

QString NextSeriesNumber(const QString& first, const QString& previous, int index)
{
    if (IsWholeNumber(previous))
        return Increment(previous);
    return first + QString::number(index);
}

}  // namespace zd
