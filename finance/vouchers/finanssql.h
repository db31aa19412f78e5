#pragma once

#include "framework/operations/selectrecords.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace zd {

class TBaseTable;
class TDataSet;

// The statements of the voucher editor, as texts for the builder's server.

// An amount or rate as the voucher statements write it: one to four decimals, '.'.
QString VoucherAmount(double value);

// A new document's row in a portfolio work table (EDITSTATUS 1, KAYITTARIHI now); on SQL
// Server preceded by "Set DateFormat DMY".
QString ChequeRowInsert(const TBaseTable& d, const QString& table, const TCekBilgisi& cek);
QString BondRowInsert(const TBaseTable& d, const QString& table, const TSenetBilgisi& senet);
QString CardRowInsert(const TBaseTable& d, const QString& table, const TVISABilgisi& visa);

// The detail dialog's values on the row of the line; a row loaded unchanged becomes 2.
QString ChequeRowUpdate(const TBaseTable& d, const QString& table, const TCekBilgisi& cek, bool markChanged, int siraNo);
QString BondRowUpdate(const TBaseTable& d, const QString& table, const TSenetBilgisi& senet, bool markChanged,
                      int siraNo);
QString CardRowUpdate(const TBaseTable& d, const QString& table, const TVISABilgisi& visa, bool markChanged,
                      int siraNo);

// What a posted line gives its portfolio row.
struct TLineDocument {
    int islem = 0;
    QString portfoyNo;
    QDateTime vade;
    double kur = 0, tutar = 0;
    int dovizId = 0, editStatus = 0, siraNo = 0;
};
// Empty for kinds without a portfolio row.
QString LineDocumentUpdate(const TBaseTable& d, const QString& table, const TLineDocument& line);

// The open instalment lines of the live collection vouchers, earliest due first; those on the
// voucher's live lines left out, those taken off in the window offered again.
QString InstalmentPickerSQL(const TBaseTable& d, const QList<int>& excluded, const QList<int>& takenOff);
// The voucher's own cheques (4) or bonds (5) in the allowed states and not on the shown
// lines, with those taken off it in this window whatever their state; cariId > 0 keeps those
// given to that account only.
QString OwnDocumentPickerSQL(int kind, const QList<int>& states, const QList<int>& excluded,
                             const QList<int>& takenOff, int cariId);
// Received cheques (1) or bonds (2) in the allowed states and not on the voucher, with those
// taken off it in this window whatever their state; cariColumn ("GCARIID", "CCARIID" or
// empty) keeps those of the account.
QString PortfolioPickerSQL(int kind, const QList<int>& states, const QList<int>& excluded,
                           const QList<int>& takenOff, const QString& cariColumn, int cariId);

// The added rows (EDITSTATUS 1) of a work table into its stored table in one statement, in
// the order they entered the work table: the builder's insert columns, copied as they are.
QString AddedRowsInsert(const TBaseTable& builder, const QString& storedTable, const QString& workTable);

// The stored header into the header work table, with the account's captions and an empty
// account rate (NULL) when the stored account total is 0.
QString LoadHeaderSQL(const TBaseTable& d, const QString& baslikTable, const QString& mainTable, int belgeId,
                      const QString& localSymbol);
// The stored lines into the lines work table; evrakId and oldStatus where the stored line
// table has those columns.
QString LoadLinesSQL(const TBaseTable& d, const QString& detayTable, const QString& baslikTable,
                     const QString& storedLines, int belgeId, bool evrakId, bool oldStatus, const QString& localSymbol);

// The statements writing the work table's lines back to the stored table: one insert of
// every added line (EDITSTATUS 1) straight from the work table, then for the edited lines
// given (EDITSTATUS 2 and 3) an update or a delete by ID; the display columns are left out.
QStringList LineEditStatements(TBaseTable& builder, TDataSet& editedLines, const QString& storedTable,
                               const QString& workTable, const QList<const char*>& displayColumns);

}  // namespace zd
