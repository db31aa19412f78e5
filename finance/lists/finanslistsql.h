#pragma once

#include "framework/operations/operationhooks.h"

#include <QString>
#include <QStringList>

namespace zd {

class TBaseTable;

// One kind of the finance list by its operation number: the stored table's suffix after
// "TBLCARI", the captions, the editor, whether the vouchers name an account, and the
// operation routines that open and cancel them.
struct TFinansListKind {
    int listType;
    const char* suffix;
    const char* windowCaption;
    const char* kindCaption;
    const char* editorClass;
    bool accountColumns;
    // The cancelling routine asks and writes its audit row itself.
    bool routineAsks;
    std::function<bool(int id, const TSelectCari& cari)> OperationRoutines::*editor;
    bool (*deleteRoutine)(int kartNo);
};

// The kind of the operation; null for one the list does not hold.
const TFinansListKind* FinansListKind(int listType);

// The live vouchers of the table (TBLCARI + suffix) by date: the voucher's columns (the
// date without its time, a date column on every server, by the builder rather than through
// a day-first text, which a server of another language reads month first), the employee's name, the account columns (the special accounts' captions
// for -1, -2, -3) and the user fields (each as UTA.field) when given.
QString FinansmanListSQL(const TBaseTable& d, const QString& suffix, const QString& userFieldsSQL,
                         const QStringList& userFields);


struct TPortfoyKind {
    QString caption;
    QString condition;  // empty: the window has no such kind
    bool toolbar = true;
};
// The received documents still in portfolio, and the open instalments and receipts.
TPortfoyKind PortfoyKind(TPortfoyType type);
// The own documents still outstanding; ptTaksit and ptDekont have none.
TPortfoyKind SahsiEvrakKind(TPortfoyType type);

QString PortfoyListSQL(TPortfoyType type);
QString SahsiEvraklarSQL(const TBaseTable& d, TPortfoyType type);
// Every document of every state with its state's caption as EDURUM.
QString TumEvraklarSQL();

// "OCAK" ... "ARALIK" for months 1 to 12; empty for another number.
QString VadeAyAdi(int month);

}  // namespace zd
