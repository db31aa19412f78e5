#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace zd {

class TBaseTable;

// The texts the built-in reports put into their layouts' queries and headings.

// A date as the server's date text at midnight, as parameters and literals take it.
QString DialectDate(const TBaseTable& d, const QDate& date);
// The same quoted, as SQL literals take it; withTime writes the time the way bounds do.
QString QuotedDialectDate(const TBaseTable& d, const QDate& date, bool withTime);
// The program's short date ("dd.mm.yyyy").
QString ShortDate(const QDate& date);

// The account list's search condition put right behind the first WHERE of the select,
// bracketed so that an OR in it stays inside: "... WHERE (c) AND <own condition>". A
// select without WHERE, or an empty condition, is returned as it is.
QString WithSearchCondition(const QString& sql, const QString& condition);

// The ids a multi-select picker gave back ("3, 7"), checked as whole numbers and joined
// by ", "; empty when any of them is not one.
QString CheckedIdList(const QString& ids);
// The account label query's three lines for the checked ids.
QStringList EtiketSQL(const QString& idList);
// The label picker's select: live accounts with their position and person in charge,
// narrowed by the user's account filter when there is one.
QString EtiketPickerSQL(const TBaseTable& d, const QString& cariFiltre);

// The line the stock sales report appends to its query.
QString StokSatisWhere(const TBaseTable& d, int stokKartNo, const QDate& start, const QDate& end);

// The account list's base select for the search dialog.
QString CarilerSearchSQL(const QString& cariFiltre);

// The live employees for the employee and date dialog.
QString LivePersonelSQL(const TBaseTable& d);

}  // namespace zd
