#pragma once

#include "framework/data/basetable.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zd {

// One SELECT of a view: a value for every column of the view, in the view's order.
struct TViewBranch {
    QStringList values;
    QString from;    // the FROM clause without the word, joins included
    QString where;   // without WHERE; empty for none
    QString groupBy; // without GROUP BY; empty for none
};

// The branches joined by UNION ALL, each value named after its column. A branch whose
// value count differs from the column count throws std::logic_error.
QString ViewSelect(const QStringList& columns, const QList<TViewBranch>& branches);

// "CREATE VIEW " + name + " AS" and the SELECT, one text of lines.
QString CreateViewText(const QString& viewName, const QString& select);

// The year of the period: the marker row's year, the current year without one.
QString PeriodYear(const TBaseTable& d);
// The date of every opening row: 1 January of the marker's year at midnight, without
// a marker 1 January of the current year at 00:00:01.
QString OpeningDate(const TBaseTable& d);
// 1 January of the period's year at midnight, with or without a marker.
QString PeriodYearStart(const TBaseTable& d);

// A table with its alias and, where the server takes one, its index hint.
QString TableAs(const TBaseTable& d, const QString& table, const QString& alias, const QString& indexName = QString());

// Join lines of a FROM clause.
QString LeftJoin(const QString& table, const QString& on);
QString InnerJoin(const QString& table, const QString& on);

// The multiplier of a unit row joined under alias, 1 when there is none.
QString Carpan(const TBaseTable& d, const QString& alias);

} // namespace zd
