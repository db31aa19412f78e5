#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zd::schema {

// The logical column types of the office databases. atext and amemo create the same
// columns as text and memo; the table check treats them differently.
enum class LogicalType { AutoInc, Int, Decimal, DateTime, Text, AText, Memo, AMemo, Blob };

struct ColumnDef {
    QString name;
    LogicalType type = LogicalType::Int;
    int size = 0;     // characters of a text column; data size of a decimal column
    int decimals = 0; // decimal places of a decimal column
    QString defaultValue; // empty: no DEFAULT clause
};

using Columns = QList<ColumnDef>;

ColumnDef AutoInc(const QString& name);
ColumnDef Int(const QString& name);
ColumnDef Decimal(const QString& name, int size = 8, int decimals = 8);
ColumnDef DateTime(const QString& name);
ColumnDef Text(const QString& name, int size);
ColumnDef AText(const QString& name, int size);
ColumnDef Memo(const QString& name);
ColumnDef AMemo(const QString& name);
ColumnDef Blob(const QString& name);
ColumnDef WithDefault(ColumnDef column, const QString& defaultValue);

// One table: its name and its columns in declared order. Families of like tables are
// written once as a Columns list and each member is derived from it with the edits
// below; every edit names an existing column and fails loudly (std::logic_error) when
// the column is not there, so a typo never silently yields a different table.
class TableDef {
public:
    TableDef() = default;
    TableDef(QString name, Columns columns = {});

    const QString& Name() const { return m_name; }
    const Columns& Cols() const { return m_columns; }
    const ColumnDef* Find(const QString& column) const; // ASCII case ignored
    int IndexOf(const QString& column) const;             // -1 when absent
    const ColumnDef* Key() const;                          // the autoinc column, if any

    TableDef& Append(const Columns& columns);
    TableDef& InsertAfter(const QString& column, const Columns& columns);
    TableDef& InsertBefore(const QString& column, const Columns& columns);
    TableDef& Remove(const QStringList& columns);
    TableDef& Resize(const QString& column, int size);
    TableDef& Replace(const QString& column, const ColumnDef& replacement);
    TableDef& Renamed(const QString& newTableName); // gives the table another name (chain on a copy)

private:
    QString m_name;
    Columns m_columns;
};

} // namespace zd::schema
