/*
 * Implements the column builders and the editing methods from which the table definitions are
 * made. The builders fill a ColumnDef for one logical type, and a TableDef keeps such columns in
 * order. The edits change the table in place and return it, so they can be chained; those that
 * name a column find it through RequireColumn, which throws when it is absent.
 */
#include "schema/tables/tabledef.h"

#include <stdexcept>

namespace zd::schema {

namespace {

ColumnDef Column(const QString& name, LogicalType type, int size = 0, int decimals = 0)
{
    // Size and decimals stay 0 for types that have none, and the empty default means no DEFAULT
    // clause.
    return ColumnDef{name, type, size, decimals, QString()};
}

} // namespace

ColumnDef AutoInc(const QString& name) { return Column(name, LogicalType::AutoInc); }
ColumnDef Int(const QString& name) { return Column(name, LogicalType::Int); }
ColumnDef Decimal(const QString& name, int size, int decimals) { return Column(name, LogicalType::Decimal, size, decimals); }
ColumnDef DateTime(const QString& name) { return Column(name, LogicalType::DateTime); }
ColumnDef Text(const QString& name, int size) { return Column(name, LogicalType::Text, size); }
ColumnDef AText(const QString& name, int size) { return Column(name, LogicalType::AText, size); }
ColumnDef Memo(const QString& name) { return Column(name, LogicalType::Memo); }
ColumnDef AMemo(const QString& name) { return Column(name, LogicalType::AMemo); }
ColumnDef Blob(const QString& name) { return Column(name, LogicalType::Blob); }

ColumnDef WithDefault(ColumnDef column, const QString& defaultValue)
{
    // The column came in by value, so the caller's own definition keeps its default.
    column.defaultValue = defaultValue;
    return column;
}

TableDef::TableDef(QString name, Columns columns)
    : m_name(std::move(name))
    , m_columns(std::move(columns))
{
}

int TableDef::IndexOf(const QString& column) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const ColumnDef* TableDef::Find(const QString& column) const
{
    // The pointer leads into the column list and holds only until the table is edited or
    // destroyed.
    const int i = IndexOf(column);
    return i < 0 ? nullptr : &m_columns[i];
}

const ColumnDef* TableDef::Key() const
{
    // The first autoinc column wins; a table without one gives null.
    for (const ColumnDef& c : m_columns) {
        if (c.type == LogicalType::AutoInc)
            return &c;
    }
    return nullptr;
}

namespace {

int RequireColumn(const TableDef& table, const QString& column)
{
    const int i = table.IndexOf(column);
    if (i < 0)
        throw std::logic_error(QStringLiteral("%1: no column %2").arg(table.Name(), column).toStdString());
    return i;
}

} // namespace

TableDef& TableDef::Append(const Columns& columns)
{
    // Names are not compared with those already there. Callers keep them distinct, as a lookup by
    // name stops at the first match.
    m_columns += columns;
    return *this;
}

TableDef& TableDef::InsertAfter(const QString& column, const Columns& columns)
{
    const int at = RequireColumn(*this, column) + 1;
    // Adding i keeps the given order: two columns after index 24 land at 25 and 26.
    for (int i = 0; i < columns.size(); ++i)
        m_columns.insert(at + i, columns[i]);
    return *this;
}

TableDef& TableDef::InsertBefore(const QString& column, const Columns& columns)
{
    const int at = RequireColumn(*this, column);
    for (int i = 0; i < columns.size(); ++i)
        m_columns.insert(at + i, columns[i]);
    return *this;
}

TableDef& TableDef::Remove(const QStringList& columns)
{
    // Each name is looked up afresh, because every removal shifts the columns behind it.
    for (const QString& c : columns)
        m_columns.removeAt(RequireColumn(*this, c));
    return *this;
}

TableDef& TableDef::Resize(const QString& column, int size)
{
    m_columns[RequireColumn(*this, column)].size = size;
    return *this;
}

TableDef& TableDef::Replace(const QString& column, const ColumnDef& replacement)
{
    // The whole definition is exchanged, name included, but the position stays.
    m_columns[RequireColumn(*this, column)] = replacement;
    return *this;
}

TableDef& TableDef::Renamed(const QString& newTableName)
{
    m_name = newTableName;
    return *this;
}

} // namespace zd::schema
