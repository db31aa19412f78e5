/*
 * Builds route barcodes by counting upwards, adding a check digit and skipping codes already in
 * the caller's set.
 */
#include "exchange/terminal/routebarcode.h"

#include "framework/core/tools.h"

namespace zd {

QString AddRouteCheckDigit(const QString& digits)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int digit = digits.at(i).digitValue();
        // A non-digit adds nothing but still takes a position, so the weights of later digits do
        // not shift.
        if (digit < 0)
            continue;
        sum += (i + 1) % 2 == 0 ? 3 * digit : digit;
    }
    const int remainder = sum % 10;
    return digits + QString::number(remainder == 0 ? 0 : 10 - remainder);
}

QString NextRouteBarcode(QSet<QString>& used, qint64& counter)
{
    for (;; ++counter) {
        const QString candidate = PadNumber(AddRouteCheckDigit(QString::number(counter)).toLongLong(), 13, false);
        if (!used.contains(candidate)) {
            used.insert(candidate);
            ++counter;
            return candidate;
        }
    }
}

}  // namespace zd
