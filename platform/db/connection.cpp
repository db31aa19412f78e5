/*
 * Runs SQL for the program on SQLite through its C interface and on other servers through Qt's SQL
 * drivers. Fetch, Execute and ExecuteArray check the text and values, open the connection if need
 * be, adapt the dialect and then branch on m_sqlite, which is null for a server. Errors go through
 * Fail, which traces, notifies and throws. Transactions are counted by scope depth: the outermost
 * TransactionScope begins and ends the real one, and on SQLite an authorizer refuses transaction
 * statements in between. PreparedStatement keeps a compiled SQLite statement for repeated runs and
 * falls back to the connection on servers.
 */
#include "platform/db/connection.h"

#include "platform/db/columntypes.h"
#include "platform/db/ownerfile.h"
#include "platform/db/sqliteextensions.h"
#include "platform/db/statementtext.h"
#include "platform/text/sqltext.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <sqlite3.h>
#include <utility>

namespace zd {
namespace {

// Milliseconds SQLite keeps trying for a lock held by another connection before it reports that
// the database is busy.
constexpr int BusyTimeoutMs = 5000;

// Qt keeps its connections in one registry by name, and adding a name twice replaces the first, so
// each Connection takes a new number. The first is zd_connection_1.
QString NextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("zd_connection_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// Finalizes on every way out of a block, a throw from Fail included. Finalizing a null statement
// does nothing, so a failed prepare needs no special case.
struct StatementGuard {
    sqlite3_stmt* stmt = nullptr;
    ~StatementGuard() { sqlite3_finalize(stmt); }
};

// The one conversion of a value to SQLite's kinds, for a bound parameter and for a
// function's result alike.
template <typename Sink>
int PutSqliteValue(Sink& sink, const QVariant& value)
{
    const int type = value.typeId();
    // Tested before the typed reads: a null QVariant of type int would otherwise be stored as 0.
    if (type == QMetaType::UnknownType || value.isNull()) return sink.Null();
    // The kinds a store binds most, read in place: QVariant's conversions go through the
    // meta-type system.
    const void* data = value.constData();
    // The cast relies on typeId having just matched exactly; constData points at the value inside
    // the QVariant.
    if (type == QMetaType::Double) return sink.Double(*static_cast<const double*>(data));
    if (type == QMetaType::LongLong) return sink.Int64(*static_cast<const qlonglong*>(data));
    if (type == QMetaType::Int) return sink.Int64(*static_cast<const int*>(data));
    if (type == QMetaType::QString) return sink.Text(*static_cast<const QString*>(data));
    switch (type) {
    case QMetaType::Bool:
        return sink.Int64(value.toBool() ? 1 : 0);
    case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char:
    case QMetaType::SChar: case QMetaType::UChar: case QMetaType::ULongLong: case QMetaType::Long:
    case QMetaType::ULong:
        return sink.Int64(value.toLongLong());
    case QMetaType::Float:
        return sink.Double(value.toDouble());
    case QMetaType::QByteArray:
        return sink.Blob(value.toByteArray());
    // An empty date, as Qt's own drivers take it, is NULL rather than an empty text.
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? sink.Text(SqliteDateTimeText(dt)) : sink.Null();
    }
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        // A date is written as midnight of its day, 2024-03-05 as "2024-03-05 00:00:00", so it
        // compares as text with stored date-times.
        return date.isValid() ? sink.Text(SqliteDateTimeText(QDateTime(date, QTime(0, 0)))) : sink.Null();
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        return time.isValid() ? sink.Text(time.toString(QStringLiteral("HH:mm:ss"))) : sink.Null();
    }
    default:
        return sink.Text(value.toString());
    }
}

// Keeps the UTF-8 of bound texts alive until the statement has stepped.
class SqliteBinder {
public:
    explicit SqliteBinder(sqlite3_stmt* stmt) : m_stmt(stmt) {}

    int Bind(int index, const QVariant& value)
    {
        // The sink methods below take no index of their own; they bind at the place noted here,
        // counted from 1 as SQLite does.
        m_index = index;
        return PutSqliteValue(*this, value);
    }
    // To be called after the statement is reset and before it is bound anew: until then the old
    // bindings still point into the dropped buffers.
    void Release() { m_keep.clear(); }

    int Null() { return sqlite3_bind_null(m_stmt, m_index); }
    int Double(double value) { return sqlite3_bind_double(m_stmt, m_index, value); }
    int Int64(qint64 value) { return sqlite3_bind_int64(m_stmt, m_index, value); }
    int Text(const QString& text)
    {
        // Bound with a non-null pointer, because a null one would bind NULL instead of an empty
        // text. isEmpty holds for a null QString as well.
        if (text.isEmpty()) return sqlite3_bind_text(m_stmt, m_index, "", 0, SQLITE_STATIC);
        m_keep.append(text.toUtf8());
        // SQLITE_STATIC makes SQLite use these bytes in place. The list may move its QByteArray
        // objects when it grows, but their heap bytes stay put, so pointers given for earlier
        // parameters remain valid.
        const QByteArray& b = m_keep.last();
        return sqlite3_bind_text(m_stmt, m_index, b.constData(), int(b.size()), SQLITE_STATIC);
    }
    int Blob(const QByteArray& bytes)
    {
        m_keep.append(bytes);
        const QByteArray& b = m_keep.last();
        return sqlite3_bind_blob(m_stmt, m_index, b.constData(), int(b.size()), SQLITE_STATIC);
    }

private:
    sqlite3_stmt* m_stmt;
    int m_index = 0;
    QList<QByteArray> m_keep;
};

// A value as a function's result; SQLite copies it.
class SqliteResult {
public:
    explicit SqliteResult(sqlite3_context* context) : m_context(context) {}
    // The result functions of SQLite return nothing; SQLITE_OK is given back here so that
    // PutSqliteValue can treat both sinks alike.
    int Null()
    {
        sqlite3_result_null(m_context);
        return SQLITE_OK;
    }
    int Double(double value)
    {
        sqlite3_result_double(m_context, value);
        return SQLITE_OK;
    }
    int Int64(qint64 value)
    {
        sqlite3_result_int64(m_context, value);
        return SQLITE_OK;
    }
    int Text(const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        // The UTF-8 buffer is a local, so SQLite has to take its copy before this method returns.
        sqlite3_result_text(m_context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return SQLITE_OK;
    }
    int Blob(const QByteArray& bytes)
    {
        sqlite3_result_blob(m_context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return SQLITE_OK;
    }

private:
    sqlite3_context* m_context;
};

// The case of the name does not matter, and the first of several equal names wins. The pointer
// refers into params and lives no longer than that list.
const QVariant* FindParam(const SqlParams& params, QStringView name)
{
    for (const SqlParam& p : params)
        if (QStringView(p.name).compare(name, Qt::CaseInsensitive) == 0) return &p.value;
    return nullptr;
}

// A text equal to the one above it in its column shares that one's storage: a long read
// repeats the name, the kind and the day row after row.
QVariant SqliteValue(sqlite3_stmt* stmt, int column, const QVariant* above = nullptr)
{
    sqlite3_value* value = sqlite3_column_value(stmt, column);
    if (above && above->typeId() == QMetaType::QString && sqlite3_value_type(value) == SQLITE_TEXT) {
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(value));  // before its length
        // The length belongs to the UTF-8 form, which sqlite3_value_text may first have to produce
        // by converting the value.
        const QUtf8StringView text(utf8, sqlite3_value_bytes(value));
        // Compared straight against the UTF-8, so a repeated text costs no new QString; returning
        // the value above just shares its data.
        if (QAnyStringView::equal(text, *static_cast<const QString*>(above->constData()))) return *above;
    }
    return SqliteReadValue(value);
}

QString FromUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// SQLite calls this while it compiles a statement. BEGIN, COMMIT and ROLLBACK arrive as
// SQLITE_TRANSACTION and are denied while a scope is open; SAVEPOINT has an action code of its own
// and passes. The refused flag lets SqliteMessage explain the denial.
int RefuseTransactionControl(void* state, int action, const char*, const char*, const char*, const char*)
{
    auto* guard = static_cast<TransactionGuardState*>(state);
    if (action != SQLITE_TRANSACTION || !guard->on) return SQLITE_OK;
    guard->refused = true;
    return SQLITE_DENY;
}

// Binds every :NAME of the statement; gives the first name without a value, else a null text.
QString BindNamed(SqliteBinder& binder, sqlite3_stmt* stmt, const SqlParams& params)
{
    const int paramCount = sqlite3_bind_parameter_count(stmt);
    // Parameters count from 1. A name used several times in the statement has one index in SQLite
    // and is bound once.
    for (int k = 1; k <= paramCount; ++k) {
        const char* raw = sqlite3_bind_parameter_name(stmt, k);
        // Skips the leading mark of the name, so :KARTNO is looked up as KARTNO. A nameless place
        // is looked up, and reported when missing, as "?".
        const QString name = raw ? QString::fromUtf8(raw + 1) : QStringLiteral("?");
        const QVariant* value = FindParam(params, name);
        if (!value) return name;
        binder.Bind(k, *value);
    }
    return QString();
}

ColumnInfo SqliteColumn(sqlite3* db, sqlite3_stmt* stmt, int i)
{
    ColumnInfo c;
    c.name = FromUtf8(sqlite3_column_name(stmt, i));
    c.declaredType = FromUtf8(sqlite3_column_decltype(stmt, i));
    // "NAME::TYPE" as an alias names the column and declares the type of an expression.
    const qsizetype annotation = c.name.indexOf(QLatin1String("::"));
    // TOTAL::NUMERIC(18,2) becomes the column TOTAL with precision 18 and scale 2. A name that
    // starts with the colons is left whole, as nothing would remain of it.
    if (annotation > 0) {
        c.declaredType = c.name.mid(annotation + 2).trimmed();
        c.name = c.name.left(annotation).trimmed();
    }
    const char* table = sqlite3_column_table_name(stmt, i);
    const char* origin = sqlite3_column_origin_name(stmt, i);
    const char* database = sqlite3_column_database_name(stmt, i);
    bool autoIncrement = false;
    // Expressions have no table or origin column, so their origin fields stay empty and no key is
    // looked up.
    if (table && origin) {
        c.originDatabase = FromUtf8(database);
        c.originTable = FromUtf8(table);
        c.originColumn = FromUtf8(origin);
        int notNull = 0, primaryKey = 0, autoinc = 0;
        if (sqlite3_table_column_metadata(db, database, table, origin, nullptr, nullptr, &notNull,
                                          &primaryKey, &autoinc) == SQLITE_OK) {
            c.primaryKey = primaryKey != 0;
            autoIncrement = autoinc != 0;
        }
    }
    DeclaredColumnType(c.declaredType, &c);
    // Set after DeclaredColumnType, which overwrites the type and would turn the column back into
    // a plain integer.
    if (autoIncrement) c.type = ftAutoInc;
    return c;
}

// Braces let an ODBC value hold semicolons, and a closing brace inside is doubled: a;b}c becomes
// {a;b}}c}.
QString OdbcValue(const QString& value)
{
    QString v = value;
    return QLatin1Char('{') + v.replace(QLatin1Char('}'), QLatin1String("}}")) + QLatin1Char('}');
}

ColumnInfo ServerColumn(const QSqlField& f)
{
    ColumnInfo c;
    c.name = f.name();
    c.originTable = f.tableName();
    c.originColumn = f.name();
    c.precision = f.precision();
    // Qt reports an unknown length as a negative number; it is kept as 0, which the default branch
    // below takes for a memo.
    c.size = f.length() > 0 ? int(f.length()) : 0;
    switch (f.metaType().id()) {
    case QMetaType::Int: case QMetaType::Short: case QMetaType::UShort: case QMetaType::UInt:
        c.type = ftInteger; break;
    case QMetaType::LongLong: case QMetaType::ULongLong:
        c.type = ftLargeint; break;
    case QMetaType::Double: case QMetaType::Float:
        c.type = ftFloat; break;
    case QMetaType::Bool:
        c.type = ftBoolean; break;
    case QMetaType::QDateTime:
        c.type = ftTimeStamp; break;
    case QMetaType::QDate:
        c.type = ftDate; break;
    case QMetaType::QTime:
        c.type = ftTime; break;
    case QMetaType::QByteArray:
        c.type = ftBlob; break;
    default:
        // A length of 1 to 7999 makes a string column; unknown lengths and those from 8000 up make
        // a memo.
        c.type = (c.size > 0 && c.size < 8000) ? ftWideString : ftWideMemo;
    }
    if (f.isAutoValue()) c.type = ftAutoInc;
    return c;
}

}  // namespace

QVariant SqliteReadValue(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_TEXT: {
        // The text is fetched first because that call may convert the value, and the byte count
        // has to be that of the converted form.
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(value));  // before its length
        return QVariant(QString::fromUtf8(utf8, sqlite3_value_bytes(value)));
    }
    case SQLITE_BLOB:
        // The explicit length keeps zero bytes inside the blob; for an empty blob SQLite gives a
        // null pointer, which QByteArray accepts.
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    default:
        return QVariant();
    }
}

void SqliteSetResult(sqlite3_context* context, const QVariant& value)
{
    SqliteResult result(context);
    PutSqliteValue(result, value);
}

QString SqliteDateTimeText(const QDateTime& value)
{
    // With the largest unit first and fixed widths, comparing these texts orders them by time.
    // Fractions of a second are dropped.
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

Connection::Connection() : m_name(NextConnectionName()) {}

Connection::~Connection()
{
    Close();
}

// Does not return, so callers go on without a return of their own. The trace line is written
// before OnError runs, so it is there whatever the handler does.
void Connection::Fail(const QString& message, const QString& sql, int statementIndex)
{
    const DbError error(message, sql, statementIndex);
    m_trace.Write(QStringLiteral("ERROR"), message + QLatin1String(" | ") + sql);
    if (OnError) OnError(error);
    throw error;
}

void Connection::Open()
{
    if (m_open) return;
    if (BeforeConnect) {
        try {
            // Runs before m_settings is read below, so changes it makes to the settings count for
            // this opening.
            BeforeConnect(*this);
        } catch (const DbError& error) {
            // Sent through Fail so that an error of the hook is traced and reported like one of
            // the opening itself.
            Fail(error.Message(), QString());
        }
    }
    static const char* const qtDrivers[] = {"", "QSQLITE", "QODBC", "QMYSQL", "QIBASE", "QPSQL"};
    // Indexed by the enum's value, so the order of the names has to follow that of DbDriver.
    const char* qtDriver = qtDrivers[int(m_settings.driver)];
    if (m_settings.driver == DbDriver::None)
        Fail(QStringLiteral("Veritabanı sunucu tipi seçilmemiş"), QString());
    if (!QSqlDatabase::isDriverAvailable(QLatin1String(qtDriver)))
        Fail(QStringLiteral("Veritabanı sürücüsü yüklü değil: %1").arg(QLatin1String(qtDriver)), QString());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(qtDriver), m_name);
        if (m_settings.driver == DbDriver::SQLite) OpenSqlite(db);
        else OpenServer(db);
    }
    // Set only once the opening has succeeded, so a failed one can be tried again, and before
    // AfterConnect, so statements run by that hook do not open a second time.
    m_open = true;
    m_trace.Write(QStringLiteral("CONNECT"),
                  QStringLiteral("%1 %2 %3").arg(QLatin1String(qtDriver), m_settings.server, m_settings.database));
    if (AfterConnect) AfterConnect(*this);
}

void Connection::OpenSqlite(QSqlDatabase& db)
{
    // A new database file holds customer data: it starts owner-only, and SQLite gives its
    // -wal and -shm files the same permissions.
    const QString& file = m_settings.database;
    // An empty name and names such as :memory: stand for databases without a file of that name, so
    // no file is made for them.
    if (!file.isEmpty() && !file.startsWith(u':') && !QFileInfo::exists(file))
        WriteOwnerOnlyFile(file, QByteArray(), false);
    db.setDatabaseName(file);
    if (!db.open()) {
        // The message is copied before db is replaced, because the error goes away with the
        // connection.
        const QString message = db.lastError().text();
        // The local handle is let go before the name is removed; Qt warns about a connection still
        // in use otherwise.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        Fail(QStringLiteral("Veritabanı açılamadı: %1").arg(message), QString());
    }
    const QVariant handle = db.driver()->handle();
    // The driver hands over its handle as a QVariant. The type name is compared before the cast,
    // so a handle of another kind is not read as a sqlite3 pointer.
    m_sqlite = (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
                   ? *static_cast<sqlite3* const*>(handle.constData())
                   : nullptr;
    if (!m_sqlite) {
        db.close();
        Fail(QStringLiteral("SQLite bağlantısına ulaşılamadı"), QString());
    }
    sqlite3_busy_timeout(m_sqlite, BusyTimeoutMs);
    InstallSqliteExtensions(m_sqlite);
    // SQLite hands this object back to the functions as user data, which is how they reach
    // m_keyedRows. SQLITE_DIRECTONLY keeps them out of triggers and views, where no update by key
    // would stand behind them.
    sqlite3_create_function_v2(m_sqlite, "ZD_ROWVALUE", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, this, SqliteRowValue, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(m_sqlite, "ZD_ROWKEY", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, this, SqliteRowKey, nullptr,
                               nullptr, nullptr);
    m_transactionGuard = {};
    // SQLite keeps the address of m_transactionGuard, so switching the guard means assigning to
    // that member, not installing another callback.
    sqlite3_set_authorizer(m_sqlite, RefuseTransactionControl, &m_transactionGuard);
    // SQLite leaves foreign keys unenforced by default and the setting belongs to the connection,
    // so it is made at each opening.
    sqlite3_exec(m_sqlite, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    // Temporary tables are the editors' working copies and the reports' scratch rows, all
    // read into memory anyway: kept there, a save journals them without a temporary file.
    sqlite3_exec(m_sqlite, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    // With WAL, readers can go on while another connection writes; the rollback journal is used
    // when the settings ask for it.
    sqlite3_exec(m_sqlite, m_settings.rollbackJournal ? "PRAGMA journal_mode = DELETE" : "PRAGMA journal_mode = WAL",
                 nullptr, nullptr, nullptr);
}

QString MssqlConnectionText(const ConnectionSettings& s)
{
    // "(local)" names the local server, which FreeTDS reaches by its host name.
    const QString server = s.server == QLatin1String("(local)") ? QStringLiteral("localhost") : s.server;
    // One arg call fills all the places in a single pass, so a value that itself contains %2 is
    // not replaced again.
    QString text = QStringLiteral("DRIVER=%1;SERVER=%2;DATABASE=%3;TDS_Version=7.4;ClientCharset=UTF-8")
                       .arg(OdbcValue(s.odbcDriver), OdbcValue(server), OdbcValue(s.database));
    if (s.integratedLogin) text += QStringLiteral(";Trusted_Connection=Yes");
    // A port of -1 means that none was set and leaves the choice to the driver.
    if (s.port != -1) text += QStringLiteral(";PORT=%1").arg(s.port);
    if (!s.programName.isEmpty()) text += QStringLiteral(";APP=") + OdbcValue(s.programName);
    text += s.mars ? QLatin1String(";MARS_Connection=Yes") : QLatin1String(";MARS_Connection=No");
    return text;
}

void Connection::OpenServer(QSqlDatabase& db)
{
    const ConnectionSettings& s = m_settings;
    switch (s.driver) {
    case DbDriver::MSSQL:
        db.setDatabaseName(MssqlConnectionText(s));
        break;
    case DbDriver::Firebird:
        db.setDatabaseName(s.server.isEmpty() ? s.database : s.server + QLatin1Char(':') + s.database);
        if (!s.characterSet.isEmpty()) db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=") + s.characterSet);
        break;
    case DbDriver::Postgre:
        db.setDatabaseName(s.database);
        // The name is put between single quotes in the option, so quotes inside it are removed:
        // Ali's becomes Alis.
        if (!s.programName.isEmpty())
            db.setConnectOptions(QStringLiteral("application_name='%1'").arg(QString(s.programName).remove(u'\'')));
        break;
    default:
        db.setDatabaseName(s.database);
        break;
    }
    // For MSSQL the server and port already stand in the connection text built above.
    if (s.driver != DbDriver::MSSQL) {
        db.setHostName(s.server);
        if (s.port != -1) db.setPort(s.port);
    }
    db.setUserName(s.user);
    db.setPassword(s.password);
    if (!db.open()) {
        // As in OpenSqlite, the message is saved first and the handle dropped before the name is
        // removed from Qt's registry.
        const QString message = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        Fail(QStringLiteral("Veritabanına bağlanılamadı: %1").arg(message), QString());
    }
}

void Connection::Close()
{
    if (!m_open) return;
    // The guard goes off first, as it would refuse the ROLLBACK too. With the depth at 0, scopes
    // still alive find nothing to end when they are destroyed later.
    if (m_scopeDepth > 0) {
        GuardScopeTransaction(false);
        RollbackOpenTransaction();
        m_scopeDepth = 0;
        m_rollbackOnly = false;
    }
    if (m_sqlite) ForgetSqliteHandle(m_sqlite);
    m_sqlite = nullptr;
    {
        // Fetched without opening it; the inner block ends this copy before removeDatabase is
        // called.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_open = false;
}

sqlite3* Connection::SqliteHandle()
{
    // Opens on demand; the result is null when the connection goes to a server.
    Open();
    return m_sqlite;
}

QString Connection::Prepared(const QString& sql) const
{
    // The trace shows the statement as the caller wrote it, before the dialect is switched.
    if (m_trace.Enabled()) m_trace.Write(QStringLiteral("SQL"), sql);
    return ApplyDialectSwitch(sql, m_settings.driver);
}

// Nothing of a text runs when it or one of its values is refused: SQLite would run the
// statements before a NUL and fail on the one cut there.
void Connection::RefuseTexts(const QString& sql, const SqlParams& params)
{
    // The text is checked first and then the values in order; the loop stops at the first refusal,
    // and that one is reported.
    QString refusal = SqlTextRefusal(sql);
    for (qsizetype i = 0; refusal.isEmpty() && i < params.size(); ++i)
        refusal = SqlValueRefusal(params.at(i).value, params.at(i).name);
    if (!refusal.isEmpty()) Fail(refusal, sql);
}

ResultSet Connection::Fetch(const QString& sql, const SqlParams& params)
{
    // The checks come before Open, so a refused text neither connects nor reaches the trace as
    // SQL.
    RefuseTexts(sql, params);
    Open();
    return m_sqlite ? SqliteFetch(Prepared(sql), params) : ServerFetch(Prepared(sql), params);
}

qint64 Connection::Execute(const QString& sql, const SqlParams& params)
{
    RefuseTexts(sql, params);
    Open();
    return m_sqlite ? SqliteExecute(Prepared(sql), params) : ServerExecute(Prepared(sql), params);
}

qint64 Connection::ExecuteArray(const QString& sql, const QList<QVariantList>& rows)
{
    RefuseTexts(sql, {});
    // The places are named only for a refused value's message.
    for (const QVariantList& row : rows)
        for (qsizetype k = 0; k < row.size(); ++k)
            if (IsRefusedValue(row.at(k))) Fail(SqlValueRefusal(row.at(k), ParamNames(sql).value(k)), sql);
    // All rows have been checked by now, so a refused value in the last row is found before the
    // first row is written.
    Open();
    if (rows.isEmpty()) return 0;
    const QString text = Prepared(sql);
    // Inside a scope the rows belong to the caller's transaction, and its end decides about them.
    if (m_scopeDepth > 0) return m_sqlite ? SqliteExecuteArray(text, rows) : ServerExecuteArray(text, rows);
    // A scope of its own makes the call all or nothing: a throw from a row skips Commit, and the
    // destructor rolls back the rows before it.
    TransactionScope scope(*this);
    const qint64 changed = m_sqlite ? SqliteExecuteArray(text, rows) : ServerExecuteArray(text, rows);
    scope.Commit();
    return changed;
}

qint64 Connection::UpdateByKey(const QString& table, const QStringList& columns, const QString& key,
                               const QList<QVariantList>& rows)
{
    // Each row holds its values in the order of columns, with the key as the last one. This plain
    // form of the update goes to servers; for SQLite it serves the messages and the checks.
    QStringList assignments;
    for (const QString& column : columns) assignments << column + QStringLiteral(" = ?");
    const QString update = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                           assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + key + QStringLiteral(" = ?");
    // Checked alike on every server, a refused value named by its column.
    RefuseTexts(update, {});
    for (const QVariantList& row : rows) {
        if (row.size() != columns.size() + 1)
            Fail(QStringLiteral("%1 değer var, komut %2 bekliyor").arg(row.size()).arg(columns.size() + 1), update);
        for (qsizetype k = 0; k < row.size(); ++k)
            if (IsRefusedValue(row.at(k))) Fail(SqlValueRefusal(row.at(k), k < columns.size() ? columns.at(k) : key), update);
    }
    Open();
    // Servers, and an empty list, take the ordinary row-by-row path.
    if (!m_sqlite || rows.isEmpty()) return ExecuteArray(update, rows);
    KeyedRows keyed;
    keyed.byKey.reserve(rows.size());
    for (const QVariantList& row : rows) {
        // A row without a whole-number key matches no row, as its UPDATE of an integer key
        // would not: read as an integer, 2.5 would become 3 and change another row.
        bool integer = false;
        const qint64 rowKey = row.last().toLongLong(&integer);
        // The map holds pointers into rows, which outlives it. When a key comes twice the later
        // row replaces the earlier, as the second of two UPDATEs would.
        if (integer && row.last().toDouble() == double(rowKey)) keyed.byKey.insert(rowKey, &row);
    }
    assignments.clear();
    // With columns A and B and the key ID the SET part reads "A = ZD_ROWVALUE(ID, 0), B =
    // ZD_ROWVALUE(ID, 1)", so one statement serves all rows.
    for (qsizetype k = 0; k < columns.size(); ++k)
        assignments << QStringLiteral("%1 = ZD_ROWVALUE(%2, %3)").arg(columns.at(k), key).arg(k);
    // Asking each key of one pass costs less than seeking every key of a list.
    const QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + assignments.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE ") + key + QStringLiteral(" = ZD_ROWKEY(") + key + u')';
    // The two SQL functions find the rows through this member while the statement runs. Forget
    // clears it even when SqliteExecute throws, so it does not go on pointing at the local map.
    m_keyedRows = &keyed;
    struct Forget {
        KeyedRows*& rows;
        ~Forget() { rows = nullptr; }
    } forget{m_keyedRows};
    return SqliteExecute(Prepared(sql), {});
}

// The row of the update for the key, remembered for the values that follow. The key is read
// as a number, so a key held as text or as a whole float is found too; the statement's own
// comparison then decides, as "key = ?" would.
const QVariantList* Connection::KeyedRows::Find(sqlite3_value* key)
{
    const int type = sqlite3_value_numeric_type(key);
    if (type == SQLITE_FLOAT) {
        const double number = sqlite3_value_double(key);
        // Just below 2^53, about 9.007e15, up to which a double holds whole numbers exactly; a
        // fraction or a larger float matches no row.
        if (number != std::trunc(number) || std::abs(number) > 9e15) return nullptr;
    } else if (type != SQLITE_INTEGER) {
        return nullptr;
    }
    const qint64 value = sqlite3_value_int64(key);
    // The WHERE asks for a key first and the SET then asks again for each column, so one lookup
    // serves them all. A key without a row is remembered as null; looked tells the first call from
    // a key equal to the starting lastKey.
    if (!looked || value != lastKey) {
        lastKey = value;
        last = byKey.value(value);
        looked = true;
    }
    return last;
}

void Connection::SqliteRowKey(sqlite3_context* context, int, sqlite3_value** argv)
{
    KeyedRows* keyed = static_cast<Connection*>(sqlite3_user_data(context))->m_keyedRows;
    // Outside UpdateByKey there is no set of rows, so a statement that uses the function on its
    // own fails with this message.
    if (!keyed) {
        sqlite3_result_error(context, "ZD_ROWKEY yalnızca bir satır güncellemesinde kullanılır", -1);
        return;
    }
    // For a key without a row the result is NULL; a comparison with NULL is not true, so the
    // table's row stays as it is.
    if (keyed->Find(argv[0]))
        sqlite3_result_int64(context, keyed->lastKey);
    else
        sqlite3_result_null(context);
}

void Connection::SqliteRowValue(sqlite3_context* context, int, sqlite3_value** argv)
{
    KeyedRows* keyed = static_cast<Connection*>(sqlite3_user_data(context))->m_keyedRows;
    if (!keyed) {
        sqlite3_result_error(context, "ZD_ROWVALUE yalnızca bir satır güncellemesinde kullanılır", -1);
        return;
    }
    const QVariantList* row = keyed->Find(argv[0]);
    const int column = sqlite3_value_int(argv[1]);
    // The last value of the row is its key, so with three values just the columns 0 and 1 exist.
    if (!row || column < 0 || column >= row->size() - 1) {
        sqlite3_result_error(context, "ZD_ROWVALUE: satır ya da sütun yok", -1);
        return;
    }
    SqliteSetResult(context, row->at(column));
}

// Runs each statement of the text in turn; the first one that yields columns gives the rows.
ResultSet Connection::SqliteFetch(const QString& sql, const SqlParams& params)
{
    ResultSet result;
    bool haveResult = false;
    // SQLite counts in bytes of UTF-8, so the text is converted once and walked with p; the buffer
    // has to outlive the loop.
    const QByteArray utf8 = sql.toUtf8();
    const char* p = utf8.constData();
    const char* end = p + utf8.size();
    int index = 0;
    while (p < end) {
        StatementGuard guard;
        const char* tail = nullptr;
        // Compiles the first statement at p and sets tail behind it. The statement is not counted
        // yet, hence index + 1 in the message.
        if (sqlite3_prepare_v2(m_sqlite, p, int(end - p), &guard.stmt, &tail) != SQLITE_OK)
            Fail(SqliteMessage(), sql, index + 1);
        // Blanks or a comment compile to no statement; they are stepped over and not counted.
        if (!guard.stmt) { p = tail; continue; }
        ++index;
        SqliteBinder binder(guard.stmt);
        const QString missing = BindNamed(binder, guard.stmt, params);
        if (!missing.isNull()) Fail(QStringLiteral("Parametre değeri verilmedi: %1").arg(missing), sql, index);
        const int columnCount = sqlite3_column_count(guard.stmt);
        // Later statements that yield rows are still run to their end, but their rows are dropped.
        const bool collect = !haveResult && columnCount > 0;
        if (collect) {
            haveResult = true;
            result.columns.reserve(columnCount);
            for (int i = 0; i < columnCount; ++i) result.columns.append(SqliteColumn(m_sqlite, guard.stmt, i));
        }
        int rc;
        const QVariantList* above = nullptr;
        while ((rc = sqlite3_step(guard.stmt)) == SQLITE_ROW) {
            if (!collect) continue;
            QVariantList row;
            row.reserve(columnCount);
            // The pointer to the previous row is used before push_back and taken afresh after it,
            // so it does not matter if the list moves its rows.
            for (int i = 0; i < columnCount; ++i) row.append(SqliteValue(guard.stmt, i, above ? &above->at(i) : nullptr));
            result.rows.push_back(std::move(row));
            above = &result.rows.back();
        }
        // Checked for statements without rows too: an insert that breaks a constraint fails in the
        // step, not in the prepare.
        if (rc != SQLITE_DONE) Fail(SqliteMessage(), sql, index);
        p = tail;
    }
    // Done after the loop, because the types of undeclared columns depend on all the rows.
    InferUntypedColumns(&result);
    return result;
}

qint64 Connection::SqliteExecute(const QString& sql, const SqlParams& params)
{
    const QByteArray utf8 = sql.toUtf8();
    const char* p = utf8.constData();
    const char* end = p + utf8.size();
    int index = 0;
    qint64 changed = 0;
    // Builds the message of a failed statement. In a batch it carries the number and text, so a
    // failure in the second of three starts with "2. komut:"; a single statement gives just
    // SQLite's message.
    auto failAt = [&](const char* from, const char* to) {
        const QString message = SqliteMessage();
        const QString statement = QString::fromUtf8(from, int(to - from)).trimmed();
        const bool several = index > 1 || !QByteArray(to, int(end - to)).trimmed().isEmpty();
        Fail(several ? QStringLiteral("%1. komut: %2\n%3").arg(index).arg(message, statement) : message, sql, index);
    };
    while (p < end) {
        StatementGuard guard;
        const char* tail = nullptr;
        // The length with the terminating NUL: otherwise SQLite copies the rest of the text
        // for every statement, which makes a long batch quadratic.
        if (sqlite3_prepare_v2(m_sqlite, p, int(end - p) + 1, &guard.stmt, &tail) != SQLITE_OK) {
            ++index;
            // After a failed prepare the end of the statement is not known, so the text shown runs
            // to the next semicolon. One inside a quoted text cuts it early, which affects the
            // message alone.
            const char* stop = static_cast<const char*>(memchr(p, ';', size_t(end - p)));
            failAt(p, stop ? stop : end);
        }
        if (!guard.stmt) { p = tail; continue; }
        ++index;
        SqliteBinder binder(guard.stmt);
        const QString missing = BindNamed(binder, guard.stmt, params);
        if (!missing.isNull()) Fail(QStringLiteral("Parametre değeri verilmedi: %1").arg(missing), sql, index);
        int rc;
        // Rows are stepped over unread; the statement has to reach SQLITE_DONE for its work to be
        // complete.
        while ((rc = sqlite3_step(guard.stmt)) == SQLITE_ROW) {}
        if (rc != SQLITE_DONE) failAt(p, tail);
        changed += sqlite3_changes(m_sqlite);
        p = tail;
    }
    return changed;
}

qint64 Connection::SqliteExecuteArray(const QString& sql, const QList<QVariantList>& rows)
{
    const QByteArray utf8 = sql.toUtf8();
    StatementGuard guard;
    // Compiled once and run for each row, which spares the parsing. A text with nothing in it
    // compiles to a null statement and is reported as well.
    if (sqlite3_prepare_v2(m_sqlite, utf8.constData(), int(utf8.size()), &guard.stmt, nullptr) != SQLITE_OK ||
        !guard.stmt)
        Fail(SqliteMessage(), sql);
    const int paramCount = sqlite3_bind_parameter_count(guard.stmt);
    SqliteBinder binder(guard.stmt);
    qint64 changed = 0;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QVariantList& row = rows.at(r);
        // SQLite would silently keep the previous row's value in a place that is not bound again,
        // so the count must match exactly.
        if (row.size() != paramCount)
            Fail(QStringLiteral("%1. satırda %2 değer var, komut %3 bekliyor").arg(r + 1).arg(row.size()).arg(paramCount), sql);
        for (int k = 0; k < paramCount; ++k) binder.Bind(k + 1, row.at(k));
        if (sqlite3_step(guard.stmt) != SQLITE_DONE)
            Fail(QStringLiteral("%1. satır: %2").arg(r + 1).arg(SqliteMessage()), sql);
        changed += sqlite3_changes(m_sqlite);
        // The reset comes first: SQLite refuses to bind to a statement that has stepped and not
        // been reset, and the texts may be released only when it no longer runs.
        sqlite3_reset(guard.stmt);
        binder.Release();
    }
    return changed;
}

// Holds a reference to the connection, which therefore has to outlive the statement.
PreparedStatement::PreparedStatement(Connection& connection, const QString& sql)
    : m_connection(connection), m_sql(sql)
{
    m_connection.RefuseTexts(sql, {});
    m_connection.Open();
    // On a server m_stmt stays null, and the calls below pass the kept text to the connection each
    // time.
    if (!m_connection.m_sqlite) return;
    const QByteArray utf8 = ApplyDialectSwitch(sql, m_connection.m_settings.driver).toUtf8();
    if (sqlite3_prepare_v2(m_connection.m_sqlite, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK ||
        !m_stmt)
        m_connection.Fail(m_connection.SqliteMessage(), sql);
}

PreparedStatement::~PreparedStatement() { sqlite3_finalize(m_stmt); }

ResultSet PreparedStatement::Fetch(const SqlParams& params)
{
    if (!m_stmt) return m_connection.Fetch(m_sql, params);
    ResultSet result;
    Run(&params, nullptr, &result);
    return result;
}

qint64 PreparedStatement::Execute(const SqlParams& params)
{
    return m_stmt ? Run(&params, nullptr, nullptr) : m_connection.Execute(m_sql, params);
}

qint64 PreparedStatement::ExecuteRow(const QVariantList& values)
{
    // The server path runs a batch of one row, because ExecuteArray is the call that takes values
    // by position.
    return m_stmt ? Run(nullptr, &values, nullptr) : m_connection.ExecuteArray(m_sql, {values});
}

// Needs either named or positional, and the other null: without named the code reads positional
// unchecked. collect is null when the rows are not wanted.
qint64 PreparedStatement::Run(const SqlParams* named, const QVariantList* positional, ResultSet* collect)
{
    Connection& c = m_connection;
    if (named) c.RefuseTexts(m_sql, *named);
    if (c.m_trace.Enabled()) c.m_trace.Write(QStringLiteral("SQL"), m_sql);
    SqliteBinder binder(m_stmt);
    if (named) {
        const QString missing = BindNamed(binder, m_stmt, *named);
        if (!missing.isNull()) c.Fail(QStringLiteral("Parametre değeri verilmedi: %1").arg(missing), m_sql);
    } else {
        const int paramCount = sqlite3_bind_parameter_count(m_stmt);
        if (positional->size() != paramCount)
            c.Fail(QStringLiteral("%1 değer var, komut %2 bekliyor").arg(positional->size()).arg(paramCount), m_sql);
        for (int k = 0; k < paramCount; ++k) {
            if (IsRefusedValue(positional->at(k))) c.Fail(SqlValueRefusal(positional->at(k), QString()), m_sql);
            binder.Bind(k + 1, positional->at(k));
        }
    }
    const int columnCount = sqlite3_column_count(m_stmt);
    // The columns are described at the first fetch and kept. Each result gets its own copy, so
    // types inferred below from one result's values do not stick to the next.
    if (collect && !m_columns) {
        m_columns.emplace();
        for (int i = 0; i < columnCount; ++i) m_columns->append(SqliteColumn(c.m_sqlite, m_stmt, i));
    }
    if (collect) collect->columns = *m_columns;
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
        if (!collect) continue;
        QVariantList row;
        row.reserve(columnCount);
        for (int i = 0; i < columnCount; ++i) row.append(SqliteValue(m_stmt, i));
        collect->rows.push_back(std::move(row));
    }
    // The message is read before the reset and the clearing, which are calls of their own and
    // could change it.
    const QString failure = rc == SQLITE_DONE ? QString() : c.SqliteMessage();
    sqlite3_reset(m_stmt);
    // The bindings point into the binder's buffers, which end with this method, so they are
    // removed before it returns.
    sqlite3_clear_bindings(m_stmt);
    // Thrown after the reset, so the statement can be run again after a failure.
    if (!failure.isNull()) c.Fail(failure, m_sql);
    if (collect) InferUntypedColumns(collect);
    return sqlite3_changes(c.m_sqlite);
}

void Connection::ServerRun(QSqlQuery& q, const QString& sql, const SqlParams& params)
{
    QStringList names;
    // Qt is given places by position; names lists the parameter for each place, in the order the
    // values are added below.
    const QString text = ToPositionalParams(sql, &names);
    bool ok;
    if (names.isEmpty()) {
        ok = q.exec(text);  // a batch goes to the server whole
    } else {
        ok = q.prepare(text);
        for (const QString& name : std::as_const(names)) {
            const QVariant* value = FindParam(params, name);
            if (!value) Fail(QStringLiteral("Parametre değeri verilmedi: %1").arg(name), sql);
            q.addBindValue(*value);
        }
        // exec runs only after a good prepare, but a missing value has been reported by then even
        // when the prepare failed.
        ok = ok && q.exec();
    }
    if (!ok) Fail(q.lastError().text(), sql);
}

ResultSet Connection::ServerFetch(const QString& sql, const SqlParams& params)
{
    QSqlQuery q(Database());
    // Lets the driver hand out rows without keeping those already read, as the loop reads each one
    // once.
    q.setForwardOnly(true);
    ServerRun(q, sql, params);
    ResultSet result;
    const QSqlRecord record = q.record();
    // Taken from the record and not from a row, so an empty result still has its columns.
    for (int i = 0; i < record.count(); ++i) result.columns.append(ServerColumn(record.field(i)));
    while (q.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i) row.append(q.value(i));
        result.rows.push_back(std::move(row));
    }
    return result;
}

qint64 Connection::ServerExecute(const QString& sql, const SqlParams& params)
{
    QSqlQuery q(Database());
    ServerRun(q, sql, params);
    // Qt gives -1 here when the driver cannot tell the number.
    return q.numRowsAffected();
}

qint64 Connection::ServerExecuteArray(const QString& sql, const QList<QVariantList>& rows)
{
    QStringList names;
    const QString text = ToPositionalParams(sql, &names);
    QSqlQuery q(Database());
    if (!q.prepare(text)) Fail(q.lastError().text(), sql);
    // execBatch wants one list for each place, so the rows are turned on their side: (1, a) and
    // (2, b) become (1, 2) and (a, b).
    QList<QVariantList> columns(names.size());
    for (const QVariantList& row : rows) {
        if (row.size() != names.size())
            Fail(QStringLiteral("Satırdaki değer sayısı komutunkine uymuyor"), sql);
        for (qsizetype k = 0; k < row.size(); ++k) columns[k].append(row.at(k));
    }
    for (const QVariantList& column : std::as_const(columns)) q.addBindValue(column);
    if (!q.execBatch()) Fail(q.lastError().text(), sql);
    // The number of rows handed in, not the number the server changed.
    return rows.size();
}

qint64 Connection::LastInsertId()
{
    Open();
    // The last insert of this connection; SQLite gives 0 when there was none.
    if (m_sqlite) return sqlite3_last_insert_rowid(m_sqlite);
    QString sql;
    switch (m_settings.driver) {
    case DbDriver::MSSQL: sql = QStringLiteral("SELECT @@IDENTITY"); break;
    case DbDriver::MySQL: sql = QStringLiteral("SELECT LAST_INSERT_ID()"); break;
    case DbDriver::Postgre: sql = QStringLiteral("SELECT lastval()"); break;
    // Firebird comes here: -1 stands for an id that cannot be asked for.
    default: return -1;
    }
    const ResultSet r = ServerFetch(sql, {});
    return r.rows.empty() ? -1 : r.rows.front().value(0).toLongLong();
}

QStringList Connection::TableNames()
{
    Open();
    QStringList names;
    if (m_sqlite) {
        // The prefix is compared with substr because the underscore is a wildcard in LIKE, which
        // would also leave out a table named sqliteX1.
        const ResultSet r = SqliteFetch(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND "
                           "substr(name, 1, 7) <> 'sqlite_' ORDER BY name"), {});
        for (const QVariantList& row : r.rows) names.append(row.value(0).toString());
        return names;
    }
    QSqlDatabase db = Database();
    // Tables come first and views after them, each in the driver's order; the list is not sorted
    // as the one for SQLite is.
    names = db.tables(QSql::Tables) + db.tables(QSql::Views);
    return names;
}

QString Connection::QuoteIdentifier(const QString& name)
{
    Open();
    // The style of the quotes belongs to the driver object, so the connection is opened first.
    return Database().driver()->escapeIdentifier(name, QSqlDriver::FieldName);
}

void Connection::SqliteExec(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_sqlite, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The text is copied and SQLite's buffer freed before Fail throws, as nothing after it
        // would run.
        const QString text = FromUtf8(message);
        sqlite3_free(message);
        Fail(text, QString::fromUtf8(sql));
    }
}

QString Connection::SqliteMessage()
{
    // A refused BEGIN or COMMIT would otherwise show SQLite's general "not authorized". Reading
    // the flag clears it, so the next failure shows its own message.
    if (std::exchange(m_transactionGuard.refused, false))
        return QStringLiteral("İşlem bütünü içinde BEGIN, COMMIT ya da ROLLBACK çalıştırılamaz");
    return FromUtf8(sqlite3_errmsg(m_sqlite));
}

// The authorizer stays installed from the connection's opening: setting or clearing one
// would make every prepared statement compile again.
void Connection::GuardScopeTransaction(bool guard)
{
    // Also clears a refusal left from before, so it cannot colour a later message.
    m_transactionGuard = {guard, false};
}

bool Connection::HasOpenTransaction()
{
    if (!m_open) return false;
    // SQLite leaves autocommit at a BEGIN, so a transaction begun by a plain statement is seen
    // too. For a server just the scopes are known.
    if (m_sqlite) return sqlite3_get_autocommit(m_sqlite) == 0;
    return m_scopeDepth > 0;
}

void Connection::RollbackOpenTransaction()
{
    if (!m_open) return;
    if (m_sqlite) {
        // SQLite ends the transaction by itself after some errors, such as a full disk, and a
        // ROLLBACK would then fail.
        if (sqlite3_get_autocommit(m_sqlite) == 0)
            sqlite3_exec(m_sqlite, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        Database().rollback();
    }
}

void Connection::CommitOpenTransaction()
{
    if (!HasOpenTransaction()) return;
    if (m_sqlite) {
        if (sqlite3_exec(m_sqlite, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    } else if (Database().commit()) {
        return;
    }
    // A failed COMMIT can leave the transaction open, so it is rolled back before the error is
    // thrown.
    RollbackOpenTransaction();
    Fail(QStringLiteral("Transaction Hatası"), QString());
}

void Connection::BeginScope()
{
    Open();
    if (m_scopeDepth == 0) {
        if (m_sqlite) {
            // IMMEDIATE takes the write lock at once, so waiting for another writer happens here
            // and not in the middle of the work. The guard goes on afterwards, as it would refuse
            // this BEGIN as well.
            SqliteExec("BEGIN IMMEDIATE");
            GuardScopeTransaction(true);
        } else if (!Database().transaction()) {
            Fail(Database().lastError().text(), QStringLiteral("BEGIN TRANSACTION"));
        }
        m_rollbackOnly = false;
    }
    // Raised only after the transaction has begun, so a failed BEGIN leaves the depth as it was.
    ++m_scopeDepth;
}

void Connection::EndScope(bool commit)
{
    // Reached by a scope that outlived Close, which has already rolled back.
    if (m_scopeDepth == 0) return;
    --m_scopeDepth;
    if (m_scopeDepth > 0) {
        // An inner scope cannot undo its part alone; it marks the whole, and the outermost end
        // acts on the mark.
        if (!commit) m_rollbackOnly = true;
        return;
    }
    // The mark is read and cleared before anything below can throw, so the next transaction starts
    // without it.
    const bool innerFailed = m_rollbackOnly;
    m_rollbackOnly = false;
    // Off before the COMMIT or ROLLBACK below, which the authorizer would deny.
    GuardScopeTransaction(false);
    if (commit && !innerFailed) {
        const bool ok = m_sqlite ? sqlite3_exec(m_sqlite, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK
                                 : Database().commit();
        if (ok) return;
        RollbackOpenTransaction();
        Fail(QStringLiteral("Transaction Hatası"), QString());
    }
    RollbackOpenTransaction();
    // The caller asked to commit but an inner scope had ended without it, so all of the work is
    // undone and the caller is told. With commit false nothing is thrown here, which the
    // destructor of TransactionScope relies on.
    if (commit) Fail(QStringLiteral("İşlem geri alındı: içerideki bir adım tamamlanmadı"), QString());
}

TransactionScope::TransactionScope(Connection& connection) : m_connection(connection)
{
    // If this throws, the object was not built and its destructor does not run, so beginnings and
    // ends stay paired.
    m_connection.BeginScope();
}

TransactionScope::~TransactionScope()
{
    // Reached without Commit, by an early return or an exception; an end without commit does not
    // throw, so it may run while an exception unwinds.
    if (!m_done) m_connection.EndScope(false);
}

void TransactionScope::Commit()
{
    if (m_done) return;
    // Set before EndScope, which may throw: the destructor would otherwise end the scope a second
    // time and lower the depth of an outer one.
    m_done = true;
    m_connection.EndScope(true);
}

}  // namespace zd
