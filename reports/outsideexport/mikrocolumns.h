#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace zd {

// A column of the outside product's movement tables with the T-SQL expression its value
// takes: a variable ("@Ind"), a number, a quoted text, "today", or a product or sum of two
// variables. The outside format fixes them all.
struct OutsideColumn {
    QString name;
    QString value;
    // The value parsed once for the SQLite form: variables by upper-case name, dates as
    // the text SQLite stores.
    enum Kind { Literal, Variable, Product, Sum, Today } kind = Literal;
    QString left, right;
    QVariant literal;
};

// STOK_HAREKETLERI in column order, for a transfer line or a document line.
const std::vector<OutsideColumn>& StokHareketColumns(bool transfer);
// CARI_HESAP_HAREKETLERI in column order (invoices and returns).
const std::vector<OutsideColumn>& CariHareketColumns();

// The T-SQL of "today": the server's date at midnight.
extern const QString kOutsideToday;

}  // namespace zd
