/*
 * Holds the edits to the visual query and turns the result into a SELECT statement. Tables are
 * addressed by Key() without regard to case; links name their two tables by it, and a ticked field
 * is a column whose expression is the key, a dot and the field name. The editing methods keep
 * these lists in step, and Sql() builds the text from them anew at each call. The order of the
 * tables matters, since it decides how links become joins.
 */
#include "reports/querybuilder/querymodel.h"

#include <QSet>

namespace zd {

namespace {

QString JoinWords(JoinKind kind)
{
    // Inner leaves the switch for the common return, which also serves a value outside the enum.
    switch (kind) {
    case JoinKind::Left: return QStringLiteral("LEFT OUTER JOIN");
    case JoinKind::Right: return QStringLiteral("RIGHT OUTER JOIN");
    case JoinKind::Full: return QStringLiteral("FULL OUTER JOIN");
    case JoinKind::Inner: break;
    }
    return QStringLiteral("INNER JOIN");
}

// A sub-query's statement is kept bare in name and gets its parentheses here: "SELECT Kod FROM
// Stok" with alias S becomes "(SELECT Kod FROM Stok) S".
QString FromItem(const QueryTable& table)
{
    const QString source = table.IsSubQuery() ? QLatin1Char('(') + table.name + QLatin1Char(')') : table.name;
    return table.alias.isEmpty() ? source : source + QLatin1Char(' ') + table.alias;
}

QString LinkCondition(const QueryTable& left, const QueryTable& right, const QueryLink& link)
{
    return ColumnReference(left, link.leftField) + QStringLiteral(" = ") + ColumnReference(right, link.rightField);
}

}  // namespace

bool QueryTable::IsSubQuery() const { return name.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive); }

QString ColumnReference(const QueryTable& table, const QString& field)
{
    return table.Key() + QLatin1Char('.') + field;
}

void TQueryModel::Clear() { *this = TQueryModel(); }

// Gives the first match or null. The pointer leads into the list and is valid only until tables
// are added or removed.
QueryTable* TQueryModel::FindTable(const QString& key)
{
    for (QueryTable& table : tables)
        if (table.Key().compare(key, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

// The reference returned leads into the list, so use it before the next change to tables.
QueryTable& TQueryModel::AddTable(const QString& name, const QStringList& fields, const QPoint& position,
                                  bool procedure)
{
    QueryTable table{name, QString(), fields, position, procedure};
    // A function call or a second copy of a table needs an alias to be referred to.
    const QString base = procedure ? name.section(QLatin1Char('('), 0, 0).trimmed() : name;
    // Numbers are tried until no table answers to the alias: with Cari and Cari_1 present, another
    // Cari becomes Cari_2. A function always gets one, so fnStok(NULL) becomes fnStok_1.
    if (procedure || FindTable(name))
        for (int n = 1; table.alias.isEmpty() || FindTable(table.alias); ++n)
            table.alias = base + QLatin1Char('_') + QString::number(n);
    tables.append(table);
    return tables.last();
}

void TQueryModel::RemoveTable(const QString& key)
{
    // The dot belongs to the prefix: removing Cari must not take the columns of Cari_1 with it.
    const QString prefix = key + QLatin1Char('.');
    tables.removeIf([&](const QueryTable& t) { return t.Key().compare(key, Qt::CaseInsensitive) == 0; });
    links.removeIf([&](const QueryLink& l) {
        return l.leftTable.compare(key, Qt::CaseInsensitive) == 0 || l.rightTable.compare(key, Qt::CaseInsensitive) == 0;
    });
    columns.removeIf([&](const QueryColumn& c) { return c.expression.startsWith(prefix, Qt::CaseInsensitive); });
}

void TQueryModel::AddLink(const QueryLink& link)
{
    // Sql() joins a table to those placed before it, so a link from a table to itself could never
    // be used. Two copies of one table have different keys and can be linked.
    if (link.leftTable.compare(link.rightTable, Qt::CaseInsensitive) == 0)
        return;
    links.append(link);
}

// Ticking shows an existing column again or appends a new one. Unticking removes the column unless
// it is sorted or grouped; then it is only hidden and keeps its place in ORDER BY or GROUP BY.
void TQueryModel::SetFieldChosen(const QString& tableKey, const QString& field, bool chosen)
{
    QueryTable* table = FindTable(tableKey);
    if (!table)
        return;
    const QString expression = ColumnReference(*table, field);
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].expression.compare(expression, Qt::CaseInsensitive) == 0) {
            if (chosen)
                columns[i].shown = true;
            else if (columns[i].sort == SortOrder::None && !columns[i].grouped)
                columns.removeAt(i);
            else
                columns[i].shown = false;
            return;
        }
    if (chosen)
        columns.append(QueryColumn{expression, QString(), SortOrder::None, false, true});
}

// The whole expression must match, so a column such as SUM(Cari.Tutar) does not tick the field
// Tutar.
bool TQueryModel::FieldChosen(const QString& tableKey, const QString& field) const
{
    for (const QueryTable& table : tables)
        if (table.Key().compare(tableKey, Qt::CaseInsensitive) == 0) {
            const QString expression = ColumnReference(table, field);
            for (const QueryColumn& column : columns)
                if (column.shown && column.expression.compare(expression, Qt::CaseInsensitive) == 0)
                    return true;
        }
    return false;
}

QString TQueryModel::Sql() const
{
    if (tables.isEmpty())
        return QString();
    QStringList shown, grouped, ordered;
    for (const QueryColumn& c : columns) {
        // A column can enter the three lists independently, so a hidden one may still group or
        // sort. The alias is used only in the select list.
        if (c.shown)
            shown.append(c.alias.isEmpty() ? c.expression : c.expression + QStringLiteral(" AS ") + c.alias);
        if (c.grouped)
            grouped.append(c.expression);
        if (c.sort != SortOrder::None)
            ordered.append(c.expression + (c.sort == SortOrder::Descending ? QStringLiteral(" DESC") : QString()));
    }
    QStringList lines;
    // With nothing shown, all fields are asked for: a single table Cari gives "SELECT *" and "FROM
    // Cari".
    lines.append(QStringLiteral("SELECT ") + (distinct ? QStringLiteral("DISTINCT ") : QString()) +
                 (shown.isEmpty() ? QStringLiteral("*") : shown.join(QStringLiteral(", "))));
    // Each table joins the ones before it by its links to them; one without any is
    // listed after a comma.
    QSet<QString> placed;
    QList<const QueryLink*> used;
    for (const QueryTable& table : tables) {
        const QString key = table.Key().toUpper();
        QStringList conditions;
        JoinKind kind = JoinKind::Inner;
        for (const QueryLink& link : links) {
            // A link counts only when its other table is already placed; otherwise it waits until
            // that table's turn, so each one is used at the later of its two tables.
            const bool leftHere = link.leftTable.toUpper() == key && placed.contains(link.rightTable.toUpper());
            const bool rightHere = link.rightTable.toUpper() == key && placed.contains(link.leftTable.toUpper());
            if (!leftHere && !rightHere)
                continue;
            const QueryTable* left = nullptr;
            const QueryTable* right = nullptr;
            for (const QueryTable& t : tables) {
                if (t.Key().compare(link.leftTable, Qt::CaseInsensitive) == 0) left = &t;
                if (t.Key().compare(link.rightTable, Qt::CaseInsensitive) == 0) right = &t;
            }
            conditions.append(LinkCondition(*left, *right, link));
            // The link is read from its left table; met from the right, an outer join turns round.
            kind = link.kind;
            // For a Left link from Cari to Fatura with Fatura listed first, Cari is added by RIGHT
            // OUTER JOIN, which still keeps all rows of Cari. Inner and Full are the same from
            // both sides.
            if (leftHere && kind == JoinKind::Left) kind = JoinKind::Right;
            else if (leftHere && kind == JoinKind::Right) kind = JoinKind::Left;
        }
        if (placed.isEmpty())
            lines.append(QStringLiteral("FROM ") + FromItem(table));
        else if (conditions.isEmpty())
            lines.last() += QStringLiteral(", ") + FromItem(table);
        else
            lines.append(QStringLiteral("  ") + JoinWords(kind) + QLatin1Char(' ') + FromItem(table) +
                         QStringLiteral(" ON ") + conditions.join(QStringLiteral(" AND ")));
        // Entered after its own links are examined, so that the table does not count as its own
        // partner.
        placed.insert(key);
    }
    // From here on the order of the clauses is the one SQL demands; empty ones are left out, and a
    // condition of spaces counts as empty.
    if (!where.trimmed().isEmpty())
        lines.append(QStringLiteral("WHERE ") + where.trimmed());
    if (!grouped.isEmpty())
        lines.append(QStringLiteral("GROUP BY ") + grouped.join(QStringLiteral(", ")));
    if (!having.trimmed().isEmpty())
        lines.append(QStringLiteral("HAVING ") + having.trimmed());
    if (!ordered.isEmpty())
        lines.append(QStringLiteral("ORDER BY ") + ordered.join(QStringLiteral(", ")));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace zd
