#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace zd {

// What a client's statement may do: Execute writes the server tables (INSERT, UPDATE), reads
// them, calls functions and runs the record transaction; Query only reads and calls functions.
enum class OnlineStatementKind { Execute, Query };

// The first word of a statement, upper-cased ("INSERT", "BEGIN"...).
QString LeadingKeyword(const QByteArray& sql);

// The server's own functions, allowed beside SQLite's plain ones.
class TOnlineAuthorizer {
public:
    explicit TOnlineAuthorizer(QSet<QString> serverFunctions);

    // Prepares one client statement with the checks on: a refused action, a second statement, or a
    // form the kind does not run gives SQLITE_AUTH. The checks are off again on return, so the
    // server functions' own statements run unchecked.
    int Prepare(sqlite3* db, const QByteArray& sql, OnlineStatementKind kind, sqlite3_stmt** statement) const;

private:
    static int Check(void* context, int action, const char* a, const char* b, const char* database,
                     const char* trigger);
    bool Allows(OnlineStatementKind kind, int action, const char* a, const char* b, const char* database) const;

    QSet<QString> m_serverFunctions; // upper-cased
};

} // namespace zd
