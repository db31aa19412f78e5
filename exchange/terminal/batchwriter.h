#pragma once

#include "platform/db/connection.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace zd {

// Runs one prepared statement over the rows added, in calls of up to BatchRows rows: a full
// batch goes at once, Flush sends what is left.
class TBatchWriter {
public:
    static constexpr int BatchRows = 16384;

    TBatchWriter(Connection& conn, const QString& sql) : m_conn(conn), m_sql(sql) { m_rows.reserve(BatchRows); }
    void Add(QVariantList row)
    {
        m_rows.append(std::move(row));
        if (m_rows.size() == BatchRows)
            Flush();
    }
    void Flush()
    {
        if (m_rows.isEmpty())
            return;
        m_conn.ExecuteArray(m_sql, m_rows);
        m_rows.clear();
    }

private:
    Connection& m_conn;
    QString m_sql;
    QList<QVariantList> m_rows;
};

}  // namespace zd
