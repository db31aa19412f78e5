#pragma once

#include "platform/db/dataset.h"

#include <QStringList>

namespace zd {

// The query the windows use: SQL text with :NAME parameters on a connection. Open fetches
// every row and closes the statement; posted rows are written to the table the columns come
// from (or UpdateTableName), found by the key fields.
class TQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TQuery(Connection* connection = nullptr, QObject* parent = nullptr);

    Connection* GetConnection() const { return m_connection; }
    void SetConnection(Connection* connection);  // closes the query

    QStringList& SQL() { return m_sql; }
    const QStringList& SQL() const { return m_sql; }
    QString SQLText() const { return m_sql.join(QLatin1Char('\n')); }
    void SetSQLText(const QString& text);

    // The value of a parameter of the text; raises DbError for a name the text lacks.
    QVariant& ParamByName(const QString& name);
    QStringList ParamNames() const;

    qint64 ExecSQL();  // runs the text (a batch too); rows changed
    qint64 RowsAffected() const { return m_rowsAffected; }

    // ";"-separated key columns of posted changes; empty: the table's primary key.
    const QString& KeyFields() const { return m_keyFields; }
    void SetKeyFields(const QString& fields) { m_keyFields = fields; }
    const QString& UpdateTableName() const { return m_updateTableName; }
    void SetUpdateTableName(const QString& name) { m_updateTableName = name; }

protected:
    ResultSet InternalOpen() override;
    void ApplyInsert(QVariantList& row) override;
    void ApplyUpdate(QVariantList& row, const QVariantList& oldRow) override;
    void ApplyDelete(const QVariantList& row) override;
    QString ColumnDefault(const TField& field) const override;

private:
    Connection& CheckedConnection() const;
    SqlParams BoundParams() const;
    QString TargetTable() const;          // as it enters SQL text
    QString WrittenColumn(const TField& field) const;  // empty: not written
    QList<const TField*> KeyFieldList() const;   // raises when none is known
    QList<const TField*> FindKeyFields() const;
    QString KeyCondition(const QVariantList& row, SqlParams* params) const;

    Connection* m_connection;
    QStringList m_sql;
    QList<SqlParam> m_params;
    qint64 m_rowsAffected = 0;
    QString m_keyFields;
    QString m_updateTableName;
};

}  // namespace zd
