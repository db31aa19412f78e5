/*
 * Decides which records of a grid view pass the user's filter or contain a searched text.
 * TGridFilter::Matches goes through the groups and conditions and asks GridFilterConditionMatches
 * about each one. Null and Like tests read the folded cell texts that TGridFoldedTexts keeps by
 * column, while the other operators compare the record's value with the condition's value brought
 * to the field's type. The text search reads the same folded texts, so passing one
 * TGridFoldedTexts from record to record is what saves repeated formatting.
 */
#include "platform/ui/gridfilter.h"

#include "platform/db/dataset.h"
#include "platform/ui/gridrows.h"
#include "platform/text/turkish.h"

#include <QRegularExpression>
#include <algorithm>

namespace zd {

namespace {

// Returns -1, 0 or 1 for a before, equal to or after b.
int Compare(const QVariant& a, const QVariant& b)
{
    // Texts must be caught before the numeric test: a QString also reports that it converts to
    // double, and "abc" would then count as 0.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return TurkishCompareText(a.toString(), b.toString());
    if (a.canConvert<double>() && b.canConvert<double>() && a.typeId() != QMetaType::QDateTime)
        return a.toDouble() < b.toDouble() ? -1 : (a.toDouble() > b.toDouble() ? 1 : 0);
    const QPartialOrdering order = QVariant::compare(a, b);
    return order == QPartialOrdering::Less ? -1 : (order == QPartialOrdering::Greater ? 1 : 0);
}

// The condition's value in the column's type, so "5" compares with 5 and a date text with a date.
QVariant Typed(const TGridTableView& view, const GridColumn& column, const QVariant& value)
{
    const TField* field = view.BoundField(column);
    if (!field || value.isNull())
        return value;
    // The value goes through the field's stored form and back, so it ends up with the type the
    // field itself gives its values.
    return field->TypedValue(field->ToStored(value));
}

} // namespace

namespace {

// A filter compares every record with the same pattern: it is prepared once. The common
// shapes (a literal with "%" at one or both ends) need no regular expression.
struct TLikePattern {
    enum Kind { Contains, Starts, Ends, Equals, Expression } kind = Expression;
    QString literal;
    QRegularExpression expression;
};

// Sorts a pattern into one of the kinds after folding it: "%ab%" is Contains "ab", "ab%" is
// Starts, "%ab" is Ends, "ab" is Equals, and "a%b" or "a_" needs an expression. The reference
// points to storage of the calling thread that the next call with another pattern overwrites, so
// it must not be kept.
const TLikePattern& PreparedLike(const QString& pattern)
{
    thread_local QString lastPattern;
    thread_local TLikePattern prepared;
    // An unset lastPattern equals an empty pattern, so without this flag a first call with an
    // empty pattern would return the unprepared default.
    thread_local bool built = false;
    if (built && pattern == lastPattern)
        return prepared;
    const QString folded = TurkishFold(pattern);
    const bool leading = folded.startsWith(u'%');
    // A lone "%" counts as leading only; taking it off both ends would make the length of the
    // middle -1.
    const bool trailing = folded.size() > 1 && folded.endsWith(u'%');
    const QString middle = folded.mid(leading ? 1 : 0, folded.size() - (leading ? 1 : 0) - (trailing ? 1 : 0));
    prepared = TLikePattern();
    if (!middle.contains(u'%') && !middle.contains(u'_') && !(folded == QStringLiteral("%"))) {
        prepared.kind = leading && trailing ? TLikePattern::Contains
                        : trailing          ? TLikePattern::Starts
                        : leading           ? TLikePattern::Ends
                                            : TLikePattern::Equals;
        prepared.literal = middle;
    } else {
        QString expression;
        // Everything but the two wildcards is escaped, so "a.b%c_" becomes "a\.b.*c." and the
        // typed dot matches only a dot.
        for (const QChar c : folded) {
            if (c == QLatin1Char('%'))
                expression += QStringLiteral(".*");
            else if (c == QLatin1Char('_'))
                expression += QLatin1Char('.');
            else
                expression += QRegularExpression::escape(QString(c));
        }
        // Anchoring makes the pattern cover the whole text, as the literal kinds do, and the dot
        // option lets "%" run across line breaks in a cell.
        prepared.expression = QRegularExpression(QRegularExpression::anchoredPattern(expression),
                                                 QRegularExpression::DotMatchesEverythingOption);
    }
    lastPattern = pattern;
    built = true;
    return prepared;
}

// The text must already be folded; only the pattern is folded here, through PreparedLike.
bool FoldedLikeMatches(const QString& folded, const QString& pattern)
{
    const TLikePattern& like = PreparedLike(pattern);
    switch (like.kind) {
    case TLikePattern::Contains: return folded.contains(like.literal);
    case TLikePattern::Starts: return folded.startsWith(like.literal);
    case TLikePattern::Ends: return folded.endsWith(like.literal);
    case TLikePattern::Equals: return folded == like.literal;
    case TLikePattern::Expression: break;
    }
    return like.expression.match(folded).hasMatch();
}

}  // namespace

bool LikeMatches(const QString& text, const QString& pattern)
{
    return FoldedLikeMatches(TurkishFold(text), pattern);
}

// Returns the column's cached texts, making them anew for all records when the dataset, its
// generation, the column's look or the field's display format has changed. The record number used
// on the result must be below the view's record count at that time.
const TGridFoldedTexts::Column& TGridFoldedTexts::Of(const TGridTableView& view, int column)
{
    // Growing to the view's full column count at once avoids moving the cached columns again for
    // each further column.
    if (m_columns.size() <= size_t(column))
        m_columns.resize(std::max(size_t(column) + 1, size_t(view.columns.size())));
    Column& cached = m_columns[size_t(column)];
    const GridColumn& shown = view.columns[column];
    const quint64 generation = view.dataSet ? view.dataSet->Generation() : 0;
    if (cached.dataSet == view.dataSet && cached.generation == generation && SameCellText(cached.column, shown)
        && (!cached.field || cached.field->DisplayFormat() == cached.fieldFormat))
        return cached;
    cached.dataSet = view.dataSet;
    cached.generation = generation;
    cached.column = shown;
    cached.field = view.BoundField(shown);
    cached.fieldFormat = cached.field ? cached.field->DisplayFormat() : QString();
    const int count = view.RecordCount();
    cached.texts.assign(size_t(count), QString());
    cached.nulls.assign(size_t(count), true);
    for (int record = 0; record < count; ++record) {
        const QVariant value = view.Value(record, shown);
        // Null is noted from the value itself, because an empty shown text does not tell a null
        // cell from an empty one.
        cached.nulls[size_t(record)] = value.isNull() || !value.isValid();
        cached.texts[size_t(record)] = TurkishFold(GridCellText(view, record, shown));
    }
    return cached;
}

bool GridFilterConditionMatches(const TGridTableView& view, int record, const GridFilterCondition& condition,
                                TGridFoldedTexts& texts)
{
    const int index = GridColumnIndex(view, condition.fieldName);
    // A condition on a field the view has no column for holds for every record: joined by AND it
    // restricts nothing, joined by OR it lets every record through.
    if (index < 0)
        return true;
    switch (condition.op) {
    case GridFilterOperator::IsNull: return texts.IsNull(view, record, index);
    case GridFilterOperator::IsNotNull: return !texts.IsNull(view, record, index);
    case GridFilterOperator::Like:
    case GridFilterOperator::NotLike: {
        // A null cell is like no pattern, not even "%", and therefore passes every NotLike.
        const bool like = !texts.IsNull(view, record, index)
                          && FoldedLikeMatches(texts.Text(view, record, index), condition.value.toString());
        return condition.op == GridFilterOperator::Like ? like : !like;
    }
    default: break;
    }
    const GridColumn& column = view.columns[index];
    const QVariant value = view.Value(record, column);
    // A null value has no order, so of the comparing operators only NotEqual accepts it.
    if (value.isNull() || !value.isValid())
        return condition.op == GridFilterOperator::NotEqual;
    const int order = Compare(value, Typed(view, column, condition.value));
    switch (condition.op) {
    case GridFilterOperator::Equal: return order == 0;
    case GridFilterOperator::NotEqual: return order != 0;
    case GridFilterOperator::Less: return order < 0;
    case GridFilterOperator::LessEqual: return order <= 0;
    case GridFilterOperator::Greater: return order > 0;
    case GridFilterOperator::GreaterEqual: return order >= 0;
    default: return true;
    }
}

bool TGridFilter::Matches(const TGridTableView& view, int record, TGridFoldedTexts& texts) const
{
    if (!active || IsEmpty())
        return true;
    for (const QList<GridFilterCondition>& group : groups) {
        const bool any = std::any_of(group.begin(), group.end(), [&](const GridFilterCondition& condition) {
            return GridFilterConditionMatches(view, record, condition, texts);
        });
        // Groups are always joined by AND, whatever orJoin says, and a group without conditions
        // passes no record.
        if (!any)
            return false;
    }
    // With groups alone the record has already passed; going on to the final return would reject
    // it when orJoin is set.
    if (conditions.isEmpty())
        return true;
    for (const GridFilterCondition& condition : conditions) {
        const bool match = GridFilterConditionMatches(view, record, condition, texts);
        if (orJoin && match)
            return true;
        if (!orJoin && !match)
            return false;
    }
    // Getting here under AND means no condition failed, and under OR that none held. Two failing
    // conditions joined by OR thus give false.
    return !orJoin;
}

bool GridRecordContains(const TGridTableView& view, int record, const QString& text, TGridFoldedTexts& texts)
{
    const QString wanted = TurkishFold(text.trimmed());
    if (wanted.isEmpty())
        return true;
    for (int c = 0; c < view.columns.size(); ++c) {
        const GridColumn& column = view.columns[c];
        // Grouped columns are searched even when not visible. Other hidden columns are skipped
        // before their texts are asked for, so they are not formatted for the search.
        if ((column.visible || column.groupIndex >= 0) && texts.Text(view, record, c).contains(wanted))
            return true;
    }
    return false;
}

} // namespace zd
