#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zd {

class CYaziciSayfa;

// The days of a report: both ends reduced to their dates, both included.
struct CTarihAraligi {
    QDate ilk;
    QDate son;

    static CTarihAraligi Gunler(const QDateTime& ilk, const QDateTime& son);
    // A text that is not a date lies in no range.
    bool IsInRange(const QString& tarih) const;
};

// One document (islem 1, altIslem its FaturaTipi) or collection (islem 2) of the activities.
struct CFaaliyet {
    int islem = 0;
    int altIslem = 0;
    QString unvani;
    QString tarih;
    QString tutariText; // as the data file gives it
    double tutari = 0;
};

// The amount column of the activity's kind, from 0: sales (type 0), purchases (3), returns (1),
// stock issues (2), orders (11), collections; -1 for a document of any other type.
int FaaliyetKolonu(const CFaaliyet& faaliyet);
constexpr int kFaaliyetKolonlari = 6;

// The daily activities' rows in the range: customer, date and the amount under its kind
// among the six amount columns.
QList<QStringList> GunlukFaaliyetSatirlari(const CTarihAraligi& aralik);

// The activities as printed: documents and collections of route customers with their time of entry.
QList<CFaaliyet> YazdirilacakFaaliyetler();

// The activities of the range on a page of 80 columns: the captions, a line per activity with
// its amount under its kind, and the six totals.
void FaaliyetSayfasiniDoldur(const CTarihAraligi& aralik, CYaziciSayfa& sayfa);

} // namespace zd
