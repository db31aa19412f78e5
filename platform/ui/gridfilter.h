#pragma once

#include "platform/ui/gridmodel.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace zd {

enum class GridFilterOperator { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Like, NotLike, IsNull, IsNotNull };

// One condition of a grid's filter on a bound column. Like takes "%" for any text and
// "_" for one character; text comparisons ignore case by the Turkish rules.
struct GridFilterCondition {
    QString fieldName;
    GridFilterOperator op = GridFilterOperator::Equal;
    QVariant value;
};

// The filter a user builds on a grid: conditions joined by AND or OR, on or off.
struct TGridFilter {
    QList<GridFilterCondition> conditions;
    bool orJoin = false;
    bool active = false;

    bool IsEmpty() const { return conditions.isEmpty(); }
    void Clear() { conditions.clear(); active = false; }
    // An inactive or empty filter passes every record.
    bool Matches(const TGridTableView& view, int record) const;
};

bool GridFilterConditionMatches(const TGridTableView& view, int record, const GridFilterCondition& condition);
// SQL-style pattern matching, Turkish case ignored.
bool LikeMatches(const QString& text, const QString& pattern);

// Whether any visible column of the record shows the text (Turkish case ignored); an
// empty text matches every record. The grid's find panel.
bool GridRecordContains(const TGridTableView& view, int record, const QString& text);

} // namespace zd
