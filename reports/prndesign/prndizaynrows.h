#pragma once

#include <QList>

namespace zd {

// A printed value of a handheld print design: its column and the caption of its row.
struct TDizaynRow {
    const char* column;
    const char* caption;
};

// The rows of the document design grid (invoices, waybills, issue notes, receipts, order
// receipts) and of the collection receipt's grid, in the order they are shown.
const QList<TDizaynRow>& FaturaDizaynRows();
const QList<TDizaynRow>& TahsilatDizaynRows();

}  // namespace zd
