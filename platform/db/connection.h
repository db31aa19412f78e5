#pragma once

#include "platform/db/dberror.h"
#include "platform/db/dbdriver.h"
#include "platform/db/fieldtype.h"
#include "platform/db/sqltrace.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;
class QSqlQuery;

namespace zd {

struct ConnectionSettings {
    DbDriver driver = DbDriver::None;
    QString database;  // SQLite: the file
    QString server;
    int port = -1;     // -1: the server's default
    QString user;
    QString password;
    QString programName;  // shown by servers that keep one per session
    bool mars = true;     // SQL Server: several result sets per session
    QString characterSet; // Firebird
    QString odbcDriver = QStringLiteral("FreeTDS");
    bool integratedLogin = false;  // SQL Server: the driver's own login instead of user and password
    // SQLite: the rollback journal instead of WAL, for a file that must stay one file (one
    // copied to a device while it is closed).
    bool rollbackJournal = false;
};

// A column of a result as the server declares it.
struct ColumnInfo {
    QString name;
    TFieldType type = ftUnknown;
    int size = 0;        // characters of a text column
    int precision = 0;
    int scale = 0;
    QString declaredType;
    QString originDatabase;  // "main", "temp" or an attached name; empty when unknown
    QString originTable;
    QString originColumn;
    bool primaryKey = false;
};

struct ResultSet {
    QList<ColumnInfo> columns;
    std::vector<QVariantList> rows;
};

struct SqlParam {
    QString name;  // without the ":"
    QVariant value;
};
using SqlParams = QList<SqlParam>;

// The ODBC text of a SQL Server connection through FreeTDS over TCP/IP; the login goes
// beside it, not in it.
QString MssqlConnectionText(const ConnectionSettings& settings);

// Dates enter SQLite as the stored text form "yyyy-MM-dd HH:mm:ss".
QString SqliteDateTimeText(const QDateTime& value);
// A SQLite value as a query holds it, and a value given back to SQLite as a function's result
// the way a bound value is stored: for functions that work on the program's values.
QVariant SqliteReadValue(sqlite3_value* value);
void SqliteSetResult(sqlite3_context* context, const QVariant& value);

// While on, SQLite refuses the texts of a statement that would begin or end a transaction.
struct TransactionGuardState {
    bool on = false;
    bool refused = false;
};

// One database connection of the program, opened on first use. Statements may carry
// :NAME parameters and the {iif (...)} dialect switch. A text of several statements runs
// statement by statement on SQLite (stopping at the first failure) and whole elsewhere.
// Every failure calls OnError, then raises DbError; a text or a text value holding a NUL
// (SqlTextRefusal) fails so before anything of it runs.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ConnectionSettings& Settings() { return m_settings; }
    const ConnectionSettings& Settings() const { return m_settings; }
    DbDriver Driver() const { return m_settings.driver; }

    std::function<void(Connection&)> BeforeConnect;  // may still change the settings
    std::function<void(Connection&)> AfterConnect;
    std::function<void(const DbError&)> OnError;

    void Open();   // nothing when open
    void Close();  // rolls back an open transaction
    bool IsOpen() const { return m_open; }

    ResultSet Fetch(const QString& sql, const SqlParams& params = {});
    qint64 Execute(const QString& sql, const SqlParams& params = {});  // rows changed
    // One prepared statement run once per row; values in the order of the "?" / :NAME
    // places of the text. Outside a transaction scope the rows go in as one transaction.
    qint64 ExecuteArray(const QString& sql, const QList<QVariantList>& rows);
    // "UPDATE table SET column = ?, ... WHERE key = ?" for every row, which holds the columns'
    // values and then its integer key, with ExecuteArray's values and refusals; on SQLite one
    // statement, a pass over the whole table (a window's work table) that reads each row's
    // values through a function of its key.
    qint64 UpdateByKey(const QString& table, const QStringList& columns, const QString& key,
                       const QList<QVariantList>& rows);
    qint64 LastInsertId();

    QStringList TableNames();  // tables and views of the database, no system tables
    QString QuoteIdentifier(const QString& name);
    sqlite3* SqliteHandle();   // opens; nullptr on other servers
    QSqlDatabase Database() { return QSqlDatabase::database(m_name, false); }

    bool InTransactionScope() const { return m_scopeDepth > 0; }
    // Outside a scope: a transaction that a statement text began itself.
    bool HasOpenTransaction();
    void RollbackOpenTransaction();
    void CommitOpenTransaction();  // raises on failure after rolling back

    SqlTrace& Trace() { return m_trace; }

private:
    friend class TransactionScope;
    friend class PreparedStatement;
    void BeginScope();
    void EndScope(bool commit);  // raises when the outermost commit fails

    [[noreturn]] void Fail(const QString& message, const QString& sql, int statementIndex = 0);
    void OpenSqlite(QSqlDatabase& db);
    void OpenServer(QSqlDatabase& db);
    QString Prepared(const QString& sql) const;
    void RefuseTexts(const QString& sql, const SqlParams& params);

    ResultSet SqliteFetch(const QString& sql, const SqlParams& params);
    qint64 SqliteExecute(const QString& sql, const SqlParams& params);
    qint64 SqliteExecuteArray(const QString& sql, const QList<QVariantList>& rows);
    ResultSet ServerFetch(const QString& sql, const SqlParams& params);
    qint64 ServerExecute(const QString& sql, const SqlParams& params);
    qint64 ServerExecuteArray(const QString& sql, const QList<QVariantList>& rows);
    void ServerRun(QSqlQuery& q, const QString& sql, const SqlParams& params);
    void SqliteExec(const char* sql);  // raw statement without result, raises
    QString SqliteMessage();           // of the last failure on the handle
    // While a scope is open on SQLite, a statement of its own may not begin or end the
    // transaction: that would commit or drop the scope's work before the scope decides.
    void GuardScopeTransaction(bool guard);
    // The rows UpdateByKey is writing, by key, for its SQLite function.
    struct KeyedRows {
        QHash<qint64, const QVariantList*> byKey;
        qint64 lastKey = 0;
        const QVariantList* last = nullptr;
        bool looked = false;
        const QVariantList* Find(sqlite3_value* key);
    };
    static void SqliteRowKey(sqlite3_context* context, int argc, sqlite3_value** argv);
    static void SqliteRowValue(sqlite3_context* context, int argc, sqlite3_value** argv);
    KeyedRows* m_keyedRows = nullptr;

    ConnectionSettings m_settings;
    QString m_name;
    bool m_open = false;
    sqlite3* m_sqlite = nullptr;
    int m_scopeDepth = 0;
    bool m_rollbackOnly = false;
    TransactionGuardState m_transactionGuard;
    SqlTrace m_trace;
};

// One single-statement text with :NAME parameters, compiled once and run again with new
// values: for a statement repeated for every row of a long run. Elsewhere than on SQLite
// each run is the connection's Fetch or Execute. The connection stays open while it lives;
// the result's columns are read at the first fetch, so the tables it reads keep their shape.
class PreparedStatement {
public:
    PreparedStatement(Connection& connection, const QString& sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    ResultSet Fetch(const SqlParams& params = {});
    qint64 Execute(const SqlParams& params = {});  // rows changed
    // Values in the order of the text's "?" places.
    qint64 ExecuteRow(const QVariantList& values);

private:
    // Binds the named or the positional values, steps and resets; the rows when collect is set.
    qint64 Run(const SqlParams* named, const QVariantList* positional, ResultSet* collect);

    Connection& m_connection;
    QString m_sql;
    sqlite3_stmt* m_stmt = nullptr;
    std::optional<QList<ColumnInfo>> m_columns;  // read at the first fetch
};

// Nested scopes join the outermost one; only the outermost Commit commits. Leaving any
// scope without Commit (a failure raised through it) rolls the whole transaction back.
class TransactionScope {
public:
    explicit TransactionScope(Connection& connection);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    void Commit();

private:
    Connection& m_connection;
    bool m_done = false;
};

}  // namespace zd
