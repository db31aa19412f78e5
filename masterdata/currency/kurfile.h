#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace zd {

// One currency of the central bank's daily file; the banknote rates are read, not stored.
struct TDoviz {
    QString Sembol;
    double Alis = 0;
    double Satis = 0;
    double bAlis = 0;
    double bSatis = 0;
};
using TDovizList = QList<TDoviz>;

// The day whose file carries the rates of `tarih`: the bank publishes at 15:30, so after it
// a past day counts as the day before; a weekend or a Monday takes the Friday before.
QDate KurYayinGunu(const QDate& tarih, const QDateTime& now);
// "today" for today, else "yyyyMM/ddMMyyyy".
QString KurServisAdi(const QDate& yayinGunu, const QDate& today);
// KURLAR/<year>/<month>/<ddMMyyyy>.xml in the program folder, folders without leading zeros.
QString KurDosyasi(const QDate& yayinGunu);
// [GENEL] KURADRESI, the service address without trailing "/".
QString KurAdresi();

// Fetches url into fileName; the file is written only from a complete body. False on any
// failure, after at most 30 s; the event loop keeps turning meanwhile.
bool DownloadURLToFile(const QString& url, const QString& fileName);
// Fetches the file for tarih (publication day rule, clock of the program) into the cache.
bool DownloadKurFile(QString& fileName, const QDate& tarih);
// Appends the currencies of the day's file in document order; false, list unchanged, when
// the download fails. A malformed rate raises.
bool ReadKurFile(TDovizList& list, const QDate& tarih);
void FreeDovizList(TDovizList& list);
// A rate as the file writes it: "." is the decimal separator whatever the locale; empty is 0.
double KurTextToFloat(const QString& text);

}  // namespace zd
