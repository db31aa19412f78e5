#pragma once

#include "framework/data/basetable.h"

#include <QString>
#include <QStringList>

namespace zd {

// The SQL fragments the view and function texts need, for the dialect of a table builder.
// Fragments the builder has (null replacement, index hints, row limits, concatenation)
// come from it; the others are kept here until the builder carries them.
class TViewDialect {
public:
    explicit TViewDialect(const TBaseTable& builder);

    bool IsSQLite() const { return FSQLite; }
    const TBaseTable& Builder() const { return FBuilder; }

    QString IsNull(const QString& expr, const QString& defaultExpr) const;
    // Table with alias and, where the server takes one, its index hint.
    QString Table(const QString& table, const QString& alias, const QString& indexName = QString()) const;
    QString Concat(const QStringList& parts) const;
    QString Top1(const QString& select) const;
    // A text literal (national on SQL Server, so Turkish letters survive any database collation).
    QString Str(const QString& text) const;
    // A scalar function of the period database, as called inside a statement.
    QString Function(const QString& name) const;
    // A table function of the period database, as named in a FROM clause.
    QString TableFunction(const QString& name) const;
    // The name in a CREATE VIEW line: serverName on SQL Server, the bare name elsewhere.
    QString ViewName(const QString& bareName, const QString& serverName) const;

    QString DateText(const QString& expr) const;   // dd.mm.yyyy (style 104)
    QString TimeText(const QString& expr) const;   // hh:mi:ss (style 108)
    QString ElapsedText(const QString& from, const QString& to) const; // to - from as hh:mi:ss
    QString Year(const QString& expr) const;
    QString Month(const QString& expr) const;
    QString CurrentYear() const;
    QString DayOf(const QString& expr) const;      // the date at 00:00:00
    QString YearStart(const QString& yearExpr, int seconds) const; // 1 January of the year, hh 00:00:ss
    QString ZeroDate() const;                      // the date a DATETIME 0 stands for
    // a / b, NULL instead of a failure when b is 0, never an integer division.
    QString Div(const QString& a, const QString& b) const;

private:
    const TBaseTable& FBuilder;
    bool FSQLite;
};

} // namespace zd
