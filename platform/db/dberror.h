#pragma once

#include <QString>
#include <stdexcept>

namespace zd {

// A failure of the database: the server's message, the statement that failed and, in a
// batch, its position (from 1; 0 when the text was one statement or none ran).
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, const QString& sql = QString(), int statementIndex = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_sql(sql),
          m_statementIndex(statementIndex) {}

    const QString& Message() const { return m_message; }
    const QString& Sql() const { return m_sql; }
    int StatementIndex() const { return m_statementIndex; }

    // Set once the failure has been logged and dumped, so the layers above do not repeat it.
    bool Reported() const { return m_reported; }
    void SetReported() { m_reported = true; }

private:
    QString m_message;
    QString m_sql;
    int m_statementIndex;
    bool m_reported = false;
};

}  // namespace zd
