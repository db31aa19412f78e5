#pragma once

#include "platform/db/fieldtype.h"

class QObject;

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <vector>

namespace zd {

struct ReportField {
    QString name;
    TFieldType type = ftString;
    int size = 0;
    bool required = false;
};

// How a query parameter gets its value when the report opens the query: a fixed value,
// an expression of the report (a variable such as <BelgeNo>), or the field of the same
// name in the current row of a master dataset.
struct ReportParam {
    enum Binding { Value, Expression, Master };
    QString name;
    TFieldType type = ftUnknown;
    Binding binding = Value;
    QVariant value;     // Value: the value; Expression: the expression text
    QString master;     // Master: the master dataset's name
    QVariant current;   // what the last open bound
};

// A dataset as a report reads it: named fields and all rows fetched at once, a current
// row moved by the band that prints it. A dataset that is already open when the report
// prepares is printed as it stands and left open.
class ReportDataset {
public:
    explicit ReportDataset(const QString& name);
    virtual ~ReportDataset();
    ReportDataset(const ReportDataset&) = delete;
    ReportDataset& operator=(const ReportDataset&) = delete;

    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    // The name layouts use in field references (DATASET."FIELD"); the name when empty.
    QString UserName() const { return m_userName.isEmpty() ? m_name : m_userName; }
    void SetUserName(const QString& userName) { m_userName = userName; }
    // "table" or "query", the element name in layout files; empty for a dataset of the
    // host, which layouts do not store.
    virtual QString KindName() const = 0;
    // The dataset's place on the report's data page.
    double left = 0, top = 0;

    void Open();  // raises the database's error
    void Close();
    bool IsOpen() const { return m_open; }
    int Generation() const { return m_generation; } // grows at every open

    const QList<ReportField>& Fields() const { return m_fields; }
    QStringList FieldNames() const;
    int FieldIndex(const QString& name) const; // without regard to ASCII case; -1 when absent
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    QVariant Value(int row, int field) const;
    QVariant Value(int row, const QString& field) const;
    void SetValue(int row, int field, const QVariant& value);
    void SetValue(int row, const QString& field, const QVariant& value);

    int CurrentRow() const { return m_current; }
    void SetCurrentRow(int row) { m_current = row; }
    QVariant CurrentValue(int field) const { return Value(m_current, field); }

    QList<ReportParam>& Params() { return m_params; }
    const QList<ReportParam>& Params() const { return m_params; }
    ReportParam* FindParam(const QString& name);
    ReportParam& Param(const QString& name); // created when missing
    bool DependsOnMaster() const;

    // Runs after every open; the host may write rows of an in-memory dataset here.
    std::function<void(ReportDataset&)> AfterOpen;

protected:
    virtual void DoOpen() = 0;
    virtual void DoClose();

    QList<ReportField> m_fields;
    std::vector<QVariantList> m_rows;

private:
    QString m_name;
    QString m_userName;
    QList<ReportParam> m_params;
    bool m_open = false;
    int m_generation = 0;
    int m_current = 0;
};

// An in-memory table: fields defined by the host, rows appended by it.
class ReportMemTable : public ReportDataset {
public:
    using ReportDataset::ReportDataset;
    QString KindName() const override { return QStringLiteral("table"); }

    void ClearFields();
    void AddField(const ReportField& field);
    void SetFields(const QList<ReportField>& fields);
    // Opens the table when needed; values in field order.
    void AppendRow(const QVariantList& values);

protected:
    void DoOpen() override {}
};

// A report dataset over another one (a report's view of a host's in-memory table),
// under names of its own.
class ReportDatasetLink : public ReportDataset {
public:
    ReportDatasetLink(const QString& name, ReportDataset* source) : ReportDataset(name), m_source(source) {}
    QString KindName() const override { return {}; }
    ReportDataset* Source() const { return m_source; }
    void SetSource(ReportDataset* source) { m_source = source; }

protected:
    void DoOpen() override;

private:
    ReportDataset* m_source;
};

class Connection;
class TDataSet;

// A dataset of the host (one of the data module's queries) seen by the report: opened
// when it is not yet, its rows read as they stand.
class ReportDbDataset : public ReportDataset {
public:
    ReportDbDataset(const QString& name, TDataSet* source) : ReportDataset(name), m_source(source) {}
    QString KindName() const override { return {}; }
    TDataSet* Source() const { return m_source; }

protected:
    void DoOpen() override;

private:
    TDataSet* m_source;
};

// A query of the layout on a connection of the program (the period connection unless
// another is set): SQL text of lines, :NAME parameters bound from ReportParam::current.
class ReportQuery : public ReportDataset {
public:
    using ReportDataset::ReportDataset;
    QString KindName() const override { return QStringLiteral("query"); }

    QStringList& Sql() { return m_sql; }
    const QStringList& Sql() const { return m_sql; }
    void SetSql(const QString& text);
    QString SqlText() const { return m_sql.join(QLatin1Char('\n')); }
    Connection* GetConnection() const { return m_connection; }
    void SetConnection(Connection* connection) { m_connection = connection; }
    // Opens on the rows of a dataset of the host that ran this query's SQL text (and may
    // have filled columns of its own), without reading them from the database a second
    // time; the rows are taken over and the dataset is left closed. The next open runs
    // the SQL again.
    void OpenWith(TDataSet& rows);

protected:
    void DoOpen() override;

private:
    QStringList m_sql;
    Connection* m_connection = nullptr;
    TDataSet* m_fetched = nullptr;  // the rows of the open in progress, when given
};

} // namespace zd
