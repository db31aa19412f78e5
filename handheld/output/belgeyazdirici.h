#pragma once

#include "handheld/core/dizayn.h"
#include "handheld/core/yaziciport.h"
#include "handheld/core/yazicisayfa.h"
#include "handheld/output/toplambaskisi.h"

#include <QString>
#include <optional>

namespace zd {

// What a print is asked for: receipt, invoice, waybill, stock voucher, order voucher.
enum class CYazdirmaTipi { Fis = 0, Fatura = 1, Irsaliye = 2, StokFisi = 3, SiparisFisi = 4 };
DizaynTipi DizaynTipiOf(CYazdirmaTipi tipi);

struct CYazdirmaIstegi {
    int faturaId = -1;
    bool araIslem = false; // the off-route flag: customers are read from the full list
    CYazdirmaTipi tipi = CYazdirmaTipi::Fis;
    QString port;  // the port field; "COM4" when empty
    QString adres; // the address box; the customer's stored address when empty
    bool kdvYaz = false;
    bool bakiyeYaz = true;
    std::optional<CSenetBilgisi> senet; // a promissory-note invoice
};

// One copy of a saved document on the serial printer, from the layout of its kind. The layout
// stays loaded between prints: a kind without a layout row prints with the last one read.
class CBelgeYazdirici {
public:
    // False when the document is not there: nothing was printed and the port was not opened. A
    // database error (shown by the layer) is passed on with the port closed.
    bool Print(const CYazdirmaIstegi& istek);

    const FaturaDizaynKaydi& Dizayn() const { return m_dizayn; }

private:
    bool PrintCopy(const CYazdirmaIstegi& istek);

    FaturaDizaynKaydi m_dizayn;
    CYaziciSayfa m_sayfa;
    CYaziciPort m_yazici;
};

} // namespace zd
