#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace zd {

// A table, view, table function call or sub-query on the diagram.
struct QueryTable {
    QString name;   // as it enters FROM: "TBLCARI", "FN_X(NULL, NULL)" or "SELECT ..." of a sub-query
    QString alias;  // empty: the name stands for it
    QStringList fields;
    QPoint position;
    bool procedure = false;
    QString Key() const { return alias.isEmpty() ? name : alias; }
    bool IsSubQuery() const;
};

enum class JoinKind { Inner, Left, Right, Full };

// A link dragged from a field of one table to a field of another.
struct QueryLink {
    QString leftTable, leftField;   // table keys
    QString rightTable, rightField;
    JoinKind kind = JoinKind::Inner;
};

enum class SortOrder { None, Ascending, Descending };

struct QueryColumn {
    QString expression;  // "C.FIRMAKODU", "SUM(S.MIKTAR)"
    QString alias;
    SortOrder sort = SortOrder::None;
    bool grouped = false;
    bool shown = true;   // a hidden column only sorts or groups
};

struct QuerySyntaxError {
    QString message;
    QString token;
    // One past the token's last character, counted from 1: the token starts at
    // position - token length - 1 from 0.
    int position = 0;
};

// The visual query: tables, links, columns and conditions, written as one SELECT and
// read back from one; the diagram file keeps it with the tables' places.
class TQueryModel {
public:
    QList<QueryTable> tables;
    QList<QueryLink> links;
    QList<QueryColumn> columns;
    QString where;
    QString having;
    bool distinct = false;

    void Clear();
    bool IsEmpty() const { return tables.isEmpty(); }
    QueryTable* FindTable(const QString& key);
    // A table under a key not yet used (the name, else name + "_1", ...).
    QueryTable& AddTable(const QString& name, const QStringList& fields, const QPoint& position, bool procedure);
    void RemoveTable(const QString& key);
    void AddLink(const QueryLink& link);
    // The table.field column shown, or hidden again.
    void SetFieldChosen(const QString& tableKey, const QString& field, bool chosen);
    bool FieldChosen(const QString& tableKey, const QString& field) const;

    QString Sql() const;
    // Replaces the model by the statement's; on failure it stays as it was and error
    // tells where. Fields of the tables are left empty for the caller to ask for.
    bool SetSql(const QString& sql, QuerySyntaxError* error);

    // The diagram file: an INI file of the tables, their places, the links, columns and
    // options; false with the reason when it cannot be written or read.
    bool SaveDiagram(const QString& fileName, QString* error) const;
    bool LoadDiagram(const QString& fileName, QString* error);
};

QString ColumnReference(const QueryTable& table, const QString& field);

}  // namespace zd
