#pragma once

#include "platform/db/fieldtype.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace zd {

class Connection;
class TBaseTable;

// Field kinds of the criteria search: 0 text, 1 memo, 2 number, 3 date, 4 Boolean, -1 other.
enum TFindFieldKind { fkOther = -1, fkText = 0, fkMemo = 1, fkNumber = 2, fkDate = 3, fkBoolean = 4 };
int GetFieldKind(TFieldType type);

// A value or a statement the search refuses; its text is the message shown.
class TFindRefusal : public std::runtime_error {
public:
    explicit TFindRefusal(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

// The operators of the "Filtre" page, in the order offered.
const QStringList& FindOperators();

// One row of the "Filtre" page.
struct TFindCriterion {
    QString field;
    int kind = fkText;
    QString value;
    QString op;
};

// The condition of one row; empty when it has none. Values never enter the SQL as typed: a
// number is checked and formatted, a text quoted, a date on SQLite a date literal. Throws
// TFindRefusal for a value that is not of the field's kind.
QString MakeCondition(const TBaseTable& builder, const TFindCriterion& criterion);
// The rows' conditions, each in parentheses, joined with AND or OR.
QString FilterCondition(const TBaseTable& builder, const QList<TFindCriterion>& rows, bool orJoin);

struct TFindColumn {
    QString field;
    int kind = fkText;
};
// "Gelişmiş Arama": every non-blank line looked up in each column, the lines of a column
// joined with OR, the columns with AND or OR. A number column takes an optional comparison
// and a number; columns of other kinds are left out.
QString AdvancedCondition(const TBaseTable& builder, const QList<TFindColumn>& columns, const QStringList& lines,
                          bool orJoin);

// searchSQL + " Where " + condition (searchSQL alone without one), then the order.
QString FindStatement(const QString& searchSQL, const QString& condition, const QString& orderBy);

// The "SQL" page runs one read-only query only; throws TFindRefusal otherwise.
void CheckReadOnlyQuery(Connection& connection, bool sqlite, const QString& sql);

}  // namespace zd
