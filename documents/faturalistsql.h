#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace zd {

class TBaseTable;

// One operation the document list serves: the name of its document, the window's
// caption, the key of its tables ("TBL" + key + "BASLIK"), the TBLFATURAKAPAT.ISLEM its
// settlements are recorded under (-1: it is never settled) and its editor class.
struct TFaturaListKind {
    int islem;
    const char* belgeAdi;   // UTF-8
    const char* caption;    // UTF-8
    const char* key;
    int kapatNo;
    const char* formClass;  // empty: no editor
};

std::span<const TFaturaListKind> FaturaListKinds();
// nullptr for an operation the list does not serve.
const TFaturaListKind* FindFaturaListKind(int islem);

// Which lines of the statement and which columns an operation has.
bool FaturaListHasKdv(int islem);
bool FaturaListHasEntegre(int islem);
bool FaturaListHasFaturalasti(int islem);
bool FaturaListHasDepolar(int islem);
// The lists of waybills not yet invoiced.
bool FaturaListOnlyOpen(int islem);

// A computed column named alias; on SQLite, which gives expressions no type, the alias
// carries sqliteType.
QString TypedAlias(const TBaseTable& d, const QString& expr, const QString& alias, const char* sqliteType);

// What the list statement is built from besides the operation.
struct TFaturaListParts {
    QString userFieldsSQL;     // the pivot of the module's user fields; empty: none
    QStringList userFields;    // their column names
    QString outerPrefix;       // in front of the outer column list
    QString innerPrefix;       // right after "From (SELECT "
};

// The stored, not deleted documents of the operation, one row per document with its
// account, salesman, paid amount (closings in the account's currency) and what remains
// of the account-currency total, ordered by date and number. T-SQL on SQL Server; on
// SQLite the same rows with the builder's forms.
QString FaturaListSQL(const TBaseTable& d, const TFaturaListKind& kind, const TFaturaListParts& parts);

// The closings that settle the invoice (it is the invoice side), for "Kapatma İptal".
QString KapatmaIptalSQL(int kapatNo, int kartNo);

}  // namespace zd
