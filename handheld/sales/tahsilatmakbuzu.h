#pragma once

#include <QString>
#include <QStringList>

namespace zd {

class CYaziciPort;
class CYaziciSayfa;

// The receipt layout: the first TAHSILATDIZAYN row, read by position.
struct CTahsilatDizayni {
    static constexpr int kSpecCount = 15;
    QStringList fields;    // positions 1 to 15; all empty without a row
    QString baslarkenYaz; // with CR LF, or empty
    QString biterkenYaz;
    QString port;
};
CTahsilatDizayni ReadTahsilatDizayni();

// Fills the cleared page with the collection's receipt.
void FillTahsilatMakbuzu(CYaziciSayfa& page, const CTahsilatDizayni& dizayn, int tahsilatId);

// Opens the port (only with a printer), sends the start text, the page of 20 by 80 and the end
// text and closes the port. Nothing is sent when the port could not be opened.
void PrintTahsilatMakbuzu(CYaziciPort& port, CYaziciSayfa& page, const CTahsilatDizayni& dizayn,
                          const QString& portField, int tahsilatId);

} // namespace zd
