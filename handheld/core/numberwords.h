#pragma once

#include <QString>

namespace zd {

// Turkish words in capitals without Turkish letters, joined without blanks, as printed on
// invoices and promissory notes: 1234 gives BINIKIYUZOTUZDORT. A negative number gives
// "EKSI" and the words of its absolute value.
QString NumberToWords(qint64 number);

// "<lira words> TL <kuruş words> KR" of the amount with two decimals: 12.50 gives
// "ONIKI TL ELLI KR", 12.00 "ONIKI TL  KR".
QString AmountToWords(double amount);

} // namespace zd
