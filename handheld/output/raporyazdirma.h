#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace zd {

class CListeDeposu;
class CYaziciPort;
class CYaziciSayfa;

// The salesman's name of the settings (OzelKod1), empty without a settings row.
QString RaporPersoneli();

// The printer port (COM4 without a settings row or with none set) and the salesman's name
// (none without a settings row) that a report proposes.
struct CRaporAyarlari {
    QString port;
    std::optional<QString> personel;
};
CRaporAyarlari ReadRaporAyarlari();

// The line every report sends before its page: the salesman and the time of printing.
QString PersonelBasligi(const QString& personel);

QString Cizgi(int uzunluk);

// A text at a column (from 1) of a page line.
using CSayfaYazisi = std::pair<int, QString>;

// The captions on line 1 and eighty dashes on line 2.
void BaslikSatirlari(CYaziciSayfa& sayfa, const QList<CSayfaYazisi>& basliklar);
void SatiraYaz(CYaziciSayfa& sayfa, int y, const QList<CSayfaYazisi>& yazilar);

// One field of a list row on paper: the text of a list column at a page column, cut to
// `uzunluk` characters when that is not negative.
struct CSayfaAlani {
    int x;
    int listeKolonu;
    int uzunluk = -1;
};

// A report list on paper: the captions on line 1, eighty dashes on line 2, one line per list
// row from line 3, one empty line, eighty dashes and the totals line.
struct CListeSayfasi {
    QList<CSayfaYazisi> basliklar;
    QList<CSayfaAlani> alanlar;
    QList<CSayfaYazisi> toplamlar;
};
void ListeSayfasiniDoldur(const CListeSayfasi& duzen, const CListeDeposu& liste, CYaziciSayfa& sayfa);

// A report's rows in list order and its column totals.
struct CRaporSonucu {
    QList<QStringList> satirlar;
    QList<double> toplamlar;
};

// The temporary table `Rapor` of a report: dropped before it is made, so a table left by an
// earlier opening cannot stop this one, and dropped again when the report has read it.
class CRaporTablosu {
public:
    explicit CRaporTablosu(const QString& createSql);
    ~CRaporTablosu();
    CRaporTablosu(const CRaporTablosu&) = delete;
    CRaporTablosu& operator=(const CRaporTablosu&) = delete;
};

// Per collection the sums of its cash, cheque and bond lines at their rates and of its card
// lines: the common table expressions to put before the statement, the joins of a collection
// named T with them and its four columns Nakit, Cek, Senet and VISA (0 where none).
QString OdemeToplamlari();
QString OdemeBaglantilari();
QString OdemeKolonlari();

} // namespace zd
