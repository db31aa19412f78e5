#pragma once

#include <QSet>
#include <QString>

namespace zd {

// The digits with their check digit appended: digits weighted 1, 3, 1, 3 ... from the left,
// the check digit bringing the sum to a multiple of 10 ("1" gives "19", "13" gives "130").
QString AddRouteCheckDigit(const QString& digits);

// The lowest free 13-digit route barcode from `counter` on: the counter's text with its check
// digit, zero-padded. The barcode joins `used` and the counter moves past it, so that the
// next call of one press goes on from there instead of testing every taken code again.
// A press starts with counter 1 and the codes every route and the card being edited hold.
QString NextRouteBarcode(QSet<QString>& used, qint64& counter);

}  // namespace zd
