#pragma once

#include <QDate>
#include <QString>

namespace zd {

class ReportQuery;
class TBaseDataModule;
class TBaseTable;
class TQuery;

// The dated account statement: a work table of the connection gets a carry-over row with
// the sums before the start date and the movements of the period, and is read back in
// date order with running balances.

// Points the builder at a work table of its own for one statement and describes its
// columns in the order the two INSERTs fill them.
void DescribeEkstreTable(TBaseTable& d);
QString EkstreNakilInsert(const TBaseTable& d, int cariKartNo, const QDate& start);
QString EkstreDonemInsert(const TBaseTable& d, int cariKartNo, const QDate& start, const QDate& end);
QString EkstreSelect(const TBaseTable& d);

// Builds the statement of the account into the layout's query; the work table is dropped
// however the steps end. False when a statement failed (the data module reported it).
bool BuildDatedStatement(TBaseDataModule& dm, ReportQuery& ekstreQ, int cariKartNo, const QDate& start,
                         const QDate& end);
// The undated statement of the account into the layout's query.
void BuildStatement(TBaseDataModule& dm, ReportQuery& ekstreQ, int cariKartNo);

}  // namespace zd
