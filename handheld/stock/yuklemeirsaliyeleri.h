#pragma once

#include <QList>
#include <QStringList>

namespace zd {

class CYaziciPort;
class CYaziciSayfa;

struct CYuklemeNotlari {
    QList<QStringList> satirlar; // "Çık. Depo" (empty for an unknown warehouse), "Tarih"
    QList<int> idler;            // the note of each row
};

// The saved load notes in the order the table gives them.
CYuklemeNotlari YuklemeNotlari();

// The printer port of the settings row, "COM4" when it names none.
QString YuklemePortu();

// Prints the note on the opened port in layout type 1 of GENELDIZAYN: fields 0 and 1 as the
// header, fields 3 to 6 once per line below their field's line. Lines that would pass the last
// line of the 66-line page go on to a further page under the header again.
void YazdirYuklemeIrsaliyesi(int id, const QString& tarih, CYaziciPort& yazici, CYaziciSayfa& sayfa);

} // namespace zd
