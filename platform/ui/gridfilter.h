#pragma once

#include "platform/ui/gridmodel.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

namespace zd {

enum class GridFilterOperator { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Like, NotLike, IsNull, IsNotNull };

// One condition of a grid's filter on a bound column. Like takes "%" for any text and
// "_" for one character; text comparisons ignore case by the Turkish rules.
struct GridFilterCondition {
    QString fieldName;
    GridFilterOperator op = GridFilterOperator::Equal;
    QVariant value;
};

// The cells of a view's columns as the filter compares them: the shown text folded by the
// Turkish rules. A column's texts are made for every record at its first use and kept
// while the dataset holds the same rows and the column and its field show them alike, so
// a search typed letter by letter formats and folds each cell once.
class TGridFoldedTexts {
public:
    bool IsNull(const TGridTableView& view, int record, int column) { return Of(view, column).nulls[size_t(record)]; }
    const QString& Text(const TGridTableView& view, int record, int column) { return Of(view, column).texts[size_t(record)]; }

private:
    struct Column {
        const TDataSet* dataSet = nullptr;
        quint64 generation = 0;
        GridColumn column;
        const TField* field = nullptr;
        QString fieldFormat;
        std::vector<QString> texts;
        std::vector<bool> nulls;
    };
    const Column& Of(const TGridTableView& view, int column);

    std::vector<Column> m_columns;  // by the view's column index
};

// The filter a user builds on a grid: conditions joined by AND or OR, on or off. Groups
// hold alternatives: a record passes a group when one of its conditions holds, and must
// pass every group as well as the conditions.
struct TGridFilter {
    QList<GridFilterCondition> conditions;
    QList<QList<GridFilterCondition>> groups;
    bool orJoin = false;
    bool active = false;

    bool IsEmpty() const { return conditions.isEmpty() && groups.isEmpty(); }
    void Clear()
    {
        conditions.clear();
        groups.clear();
        active = false;
    }
    // An inactive or empty filter passes every record.
    bool Matches(const TGridTableView& view, int record, TGridFoldedTexts& texts) const;
};

bool GridFilterConditionMatches(const TGridTableView& view, int record, const GridFilterCondition& condition,
                                TGridFoldedTexts& texts);
// SQL-style pattern matching, Turkish case ignored.
bool LikeMatches(const QString& text, const QString& pattern);

// Whether any visible column of the record shows the text (Turkish case ignored); an
// empty text matches every record. The grid's find panel.
bool GridRecordContains(const TGridTableView& view, int record, const QString& text, TGridFoldedTexts& texts);

} // namespace zd
