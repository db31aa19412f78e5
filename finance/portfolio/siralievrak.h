#pragma once

#include <QDateTime>
#include <QString>

namespace zd {

// A cheque or bond entered once and repeated: equal documents with regular due dates.
struct TSiraliEvrak {
    QDateTime baslamaVade;  // in months mode its day of month is the day of every due date
    double Tutar = 0;       // amount of each document
    int DovizID = 0;
    int VadeAralik = 1;     // at least 1
    int AralikTip = 1;      // 0 days, any other value calendar months
    int EvrakSayisi = 1;    // at least 1
};

// The due date after `previous`: days added, or the months added on the start's day of
// month, shortened to the month's last day.
QDateTime NextVade(const TSiraliEvrak& evrak, const QDateTime& previous);

// The number of the next document of a series: the previous number plus one when it is
// a whole number (of any length, leading zeros dropped), else the first number followed
// by `index` (the next document's place counted from 0).
QString NextSeriesNumber(const QString& first, const QString& previous, int index);

}  // namespace zd
