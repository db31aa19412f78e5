#pragma once

#include <QString>

namespace zd {

class Connection;
class TBaseTable;

// Invoice closing pairs an invoice (closing number 0 sales, 1 purchase: ISLEM of
// TBLFATURAKAPAT) with a payment document of its account. Amounts are in the account's
// currency.

// The module whose edit right a closing needs: 12 sales, 13 purchase invoices.
int FaturaKapatModul(int tip);
// Caption of a closing row's payment kind (KAPATBELGETIPI); empty for an unknown kind.
QString KapatBelgeTipiCaption(int kind);

// The account's open invoices of the closing number, earliest due date first: KARTNO,
// BELGENO, CARIDOVIZTUTARI, VADE, ODENEN, KALAN.
QString FaturaKapatFaturaSQL(int tip, int cariId);
// The account's documents that can settle them, oldest first: ISLEMTIP (the kind written),
// KARTNO, TARIH, ISLEM (caption), BELGENO, CARIDOVIZTUTARI, KALAN.
QString FaturaKapatOdemeSQL(const TBaseTable& d, int tip, int cariId);

// The invoice with its account, TUTARI, CARIDOVIZTUTARI and the closed amount ODENEN.
QString KapatmaDetayBaslikSQL(int tip, int kartNo);
// The closing rows of an invoice (parameters :ISLEM and :BELGENO): BELGETIPI caption,
// the payment document's BELGENO and BELGETARIHI, TUTAR.
QString KapatmaDetaySQL(const TBaseTable& d);

// Closes the invoice against the payment document for the smaller remaining amount, both
// read again inside one write transaction, so that stations closing at once never close
// more than remains. The amount written (two decimals); 0 and no row when nothing remains.
double KapatSecim(Connection& conn, const TBaseTable& d, int tip, int faturaKartNo, int odemeTip, int odemeKartNo);

}  // namespace zd
