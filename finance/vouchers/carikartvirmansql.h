#pragma once

#include <QString>

namespace zd {

class TBaseTable;

// The statements of a transfer between current accounts, in the builder's dialect.

// The accounts a transfer may name as targets: every live one but the source.
QString VirmanTargetAccountsSQL(int sourceKartNo);

// Each target account of the window's lines (deleted lines left out) falls by the sum of its
// lines in its own currency, and its local balance by the sum of amount x line rate; each
// line rounded as a single posting is, so cancelling the stored transfer moves it back exactly.
QString VirmanApplyLinesSQL(const TBaseTable& d, const QString& linesTable);
// The same sums of the stored lines of the transfer given back to their accounts.
QString VirmanReverseLinesSQL(const TBaseTable& d, int belgeId);

// The stored header with its account's code and name, its currency's symbol (the local
// one when it has none) and the employee's name into the window's header table.
QString VirmanLoadHeaderSQL(const TBaseTable& d, const QString& baslikTable, int belgeId, const QString& localSymbol);
// The stored lines, each with its account's currency number and symbol, as loaded (EDITSTATUS 0).
QString VirmanLoadLinesSQL(const TBaseTable& d, const QString& detayTable, int belgeId, const QString& localSymbol);
// Every line of the window's table stored under the transfer's number.
QString VirmanInsertLinesSQL(const QString& detayTable, int kartNo);

}  // namespace zd
