/*
 * Compiles one SQL statement and refuses it unless its first word, the tables and functions it
 * uses and the text after it are all allowed. Prepare compares the leading keyword with the
 * statement kind, then installs Check as SQLite's authorizer, which asks Allows about the actions
 * met during compilation. The caller owns the statement it gets on success; on failure the pointer
 * is null.
 */
#include "exchange/online/onlineauthorizer.h"

#include "exchange/online/onlineserverfile.h"

#include <sqlite3.h>

namespace zd {

namespace {

// Plain functions of SQLite that read nothing outside the statement.
const QSet<QString>& PlainFunctions()
{
    static const QSet<QString> names = {
        QStringLiteral("ABS"),      QStringLiteral("AVG"),        QStringLiteral("CHAR"),
        QStringLiteral("COALESCE"), QStringLiteral("COUNT"),      QStringLiteral("DATE"),
        QStringLiteral("DATETIME"), QStringLiteral("FORMAT"),     QStringLiteral("GLOB"),
        QStringLiteral("GROUP_CONCAT"), QStringLiteral("IFNULL"), QStringLiteral("IIF"),
        QStringLiteral("INSTR"),    QStringLiteral("JULIANDAY"),  QStringLiteral("LENGTH"),
        QStringLiteral("LIKE"),     QStringLiteral("LOWER"),      QStringLiteral("LTRIM"),
        QStringLiteral("MAX"),      QStringLiteral("MIN"),        QStringLiteral("NULLIF"),
        QStringLiteral("PRINTF"),   QStringLiteral("REPLACE"),    QStringLiteral("ROUND"),
        QStringLiteral("RTRIM"),    QStringLiteral("STRFTIME"),   QStringLiteral("SUBSTR"),
        QStringLiteral("SUBSTRING"), QStringLiteral("SUM"),       QStringLiteral("TIME"),
        QStringLiteral("TOTAL"),    QStringLiteral("TRIM"),       QStringLiteral("TYPEOF"),
        QStringLiteral("UPPER"),
    };
    return names;
}

struct CheckContext {
    const TOnlineAuthorizer* authorizer;
    OnlineStatementKind kind;
};

// The main file; SQLite names no database for a table read only for its rows' count.
bool IsMain(const char* database)
{
    return !database || qstrcmp(database, "main") == 0;
}

bool OnlyBlanksOrSemicolons(const char* tail)
{
    for (; tail && *tail; ++tail) {
        if (*tail != ';' && !QChar::isSpace(static_cast<unsigned char>(*tail)))
            return false;
    }
    return true;
}

// An empty keyword belongs to neither kind, so blank text, or text opening with a comment or
// bracket, is refused before SQLite sees it.
bool KindRuns(OnlineStatementKind kind, const QString& keyword)
{
    if (kind == OnlineStatementKind::Query)
        return keyword == QLatin1String("SELECT");
    static const QSet<QString> executed = {
        QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("SELECT"),   QStringLiteral("BEGIN"),
        QStringLiteral("COMMIT"), QStringLiteral("END"),    QStringLiteral("ROLLBACK"),
    };
    return executed.contains(keyword);
}

} // namespace

// Stops at the first character that is not an ASCII letter: "  select*" gives "SELECT".
QString LeadingKeyword(const QByteArray& sql)
{
    qsizetype start = 0;
    while (start < sql.size() && QChar::isSpace(static_cast<unsigned char>(sql[start])))
        ++start;
    qsizetype end = start;
    while (end < sql.size() && ((sql[end] >= 'A' && sql[end] <= 'Z') || (sql[end] >= 'a' && sql[end] <= 'z')))
        ++end;
    return QString::fromLatin1(sql.mid(start, end - start)).toUpper();
}

TOnlineAuthorizer::TOnlineAuthorizer(QSet<QString> serverFunctions)
{
    for (const QString& name : serverFunctions)
        m_serverFunctions.insert(name.toUpper());
}

// SQLite calls a plain function, so context brings back the authorizer and kind that Prepare
// stored. SQLITE_DENY makes the whole compilation fail.
int TOnlineAuthorizer::Check(void* context, int action, const char* a, const char* b, const char* database,
                             const char*)
{
    const auto* check = static_cast<const CheckContext*>(context);
    return check->authorizer->Allows(check->kind, action, a, b, database) ? SQLITE_OK : SQLITE_DENY;
}

bool TOnlineAuthorizer::Allows(OnlineStatementKind kind, int action, const char* a, const char* b,
                               const char* database) const
{
    const bool execute = kind == OnlineStatementKind::Execute;
    switch (action) {
    case SQLITE_SELECT:
        return true;
    case SQLITE_READ:
        return IsMain(database) && IsOnlineServerTable(QString::fromUtf8(a));
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
        return execute && IsMain(database) && IsOnlineServerTable(QString::fromUtf8(a));
    // SQLite passes the function name as the second argument here. It is put in capitals because
    // both sets hold capitals.
    case SQLITE_FUNCTION: {
        const QString name = QString::fromUtf8(b).toUpper();
        return PlainFunctions().contains(name) || m_serverFunctions.contains(name);
    }
    case SQLITE_TRANSACTION:
        return execute;
    default:
        return false;
    }
}

int TOnlineAuthorizer::Prepare(sqlite3* db, const QByteArray& sql, OnlineStatementKind kind,
                               sqlite3_stmt** statement) const
{
    *statement = nullptr;
    if (!KindRuns(kind, LeadingKeyword(sql)))
        return SQLITE_AUTH;
    CheckContext context{this, kind};
    const char* tail = nullptr;
    // The context lives in this call's frame, so the authorizer must be removed before returning;
    // otherwise the connection's next compilation would follow a dangling pointer.
    sqlite3_set_authorizer(db, &TOnlineAuthorizer::Check, &context);
    int rc = sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), statement, &tail);
    sqlite3_set_authorizer(db, nullptr, nullptr);
    // SQLite compiles the first statement and points tail at the rest: "SELECT 1; " passes, while
    // "SELECT 1; SELECT 2" gives SQLITE_AUTH.
    if (rc == SQLITE_OK && (!*statement || !OnlyBlanksOrSemicolons(tail)))
        rc = SQLITE_AUTH;
    if (rc != SQLITE_OK) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    // Keeps the primary result code: the extended code 517 becomes 5, SQLITE_BUSY.
    return rc & 0xFF;
}

} // namespace zd
