#pragma once

#include "framework/commands/stdconst.h"

#include <QString>
#include <QStringList>

namespace zd {

class TBaseTable;

// What the copy of a stored line-item document into the work tables needs. The extra
// texts are the document window's fragments, spliced in unchanged.
struct TFaturaCopy {
    QString mainTable;   // stored header, alias B
    QString detayTable;  // stored lines, alias H
    QString baslikTemp;  // full names of the work tables
    QString detayTemp;
    int belgeId = -1;
    QString bakiyeText;      // the header's balance text
    QString localCurrency;   // symbol of a header or line without a currency
    QString miktarField = QStringLiteral("MIKTARI");
    QString extraBaslikFields, extraBaslikSelect, extraBaslikJoin;
    QString extraDetayJoin, detayInsertFields, detaySelectFields;
};

// One INSERT ... SELECT each: the stored header with its display columns, and every
// stored line with its names, stock on hand and local amounts, computed by the server.
// The header's warehouse counts only when it is not marked deleted, so the header copies
// also under a deleted warehouse (with an empty code).
QString HeaderCopySQL(const TBaseTable& d, const TFaturaCopy& copy);
QString LinesCopySQL(const TBaseTable& d, const TFaturaCopy& copy);

// Work-table columns the stored statements never write (a name the table lacks is ignored).
QStringList HeaderDisplayColumns(TFaturaType type);  // both statements
QStringList HeaderInsertOffColumns();                // INSERT only; CARIID is appended
QStringList LineDisplayColumns();                    // both statements

}  // namespace zd
