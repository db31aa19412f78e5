#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zd {

// The handheld data file, written once: the office program creates and fills it, the
// handheld reads and writes its rows. Column order is part of the format, since readers
// select by position and with "Select *".

enum class DataFileType {
    Key,      // INTEGER PRIMARY KEY AUTOINCREMENT
    Integer,  // INTEGER
    SmallInt, // SMALLINT
    Varchar,  // VARCHAR(length)
    Numeric,  // NUMERIC(precision, scale), or NUMERIC when precision is 0
    Decimal,  // DECIMAL
    Float,    // FLOAT
    DateTime  // DATETIME
};

enum class DataFileDefault {
    None,
    Number,  // defaultValue written as it stands
    Text,    // defaultValue written as a quoted literal
    Currency // the default currency code of the office program, quoted, taken at creation
};

struct DataFileColumn {
    QString name;
    DataFileType type = DataFileType::Integer;
    int length = 0;
    int precision = 0;
    int scale = 0;
    bool noCase = false; // COLLATE NOCASE
    bool notNull = false;
    bool unique = false; // only where the table is created with it
    DataFileDefault defaultKind = DataFileDefault::None;
    QString defaultValue;
};

struct DataFileTable {
    QString name;
    QList<DataFileColumn> columns;

    const DataFileColumn* Find(const QString& column) const; // ASCII case ignored
    int IndexOf(const QString& column) const;                // -1 when absent
};

struct DataFileIndex {
    QString name;
    QString table;
    QStringList columns;
};

// The 53 tables in the order they are created.
const QList<DataFileTable>& DataFileTables();
const DataFileTable* FindDataFileTable(const QString& name); // ASCII case ignored

// The 14 indexes of a route file, in the order they are created.
const QList<DataFileIndex>& DataFileIndexes();

// "VARCHAR(32)", "NUMERIC(18, 8)", "INTEGER PRIMARY KEY AUTOINCREMENT"...
QString DeclaredType(const DataFileColumn& column);

// An empty currency code gives "TL", the local currency.
// "Name TYPE [NOT NULL] [UNIQUE] [COLLATE NOCASE] [DEFAULT ...]", as in the table's CREATE statement.
QString ColumnDefinitionSQL(const DataFileColumn& column, const QString& currencyCode);
QString CreateTableSQL(const DataFileTable& table, const QString& currencyCode);
QString CreateIndexSQL(const DataFileIndex& index);
QStringList CreateTableStatements(const QString& currencyCode);
QStringList CreateIndexStatements();

} // namespace zd
