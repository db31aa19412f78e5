/*
 * Wraps one SQLite connection: opens and closes the file, runs statements with bound values, and
 * turns engine failures into CLocalDatabaseError. ExecDML and ExecQuery share one path: take a
 * prepared statement from the cache or compile it, bind, then step. ExecDML runs the statement to
 * its end and puts it back itself, whereas ExecQuery hands the running statement to a CLocalQuery.
 * A statement is either in use or in the cache, never both. The free functions at the end work on
 * one connection shared by the whole program.
 */
#include "handheld/core/localdatabase.h"

#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/utilities.h"
#include "platform/text/sqlitelike.h"

#include <QDateTime>
#include <sqlite3.h>

namespace zd {

namespace {

// Three retries after the first try, so a statement is prepared at most four times.
constexpr int kSchemaRetries = 3;
constexpr int kCachedStatements = 32;

// fromUtf16 copies the text, which matters because SQLite's own buffer changes with the next call
// on the connection.
QString EngineMessage(sqlite3* db)
{
    return QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(db)));
}

// Positions count from 1. Types not listed are bound as their text.
int Bind(sqlite3_stmt* stmt, int position, const QVariant& value)
{
    if (value.isNull())
        return sqlite3_bind_null(stmt, position);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return sqlite3_bind_int64(stmt, position, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, position, value.toDouble());
    default: {
        const QString text = value.toString();
        // The length is in bytes, so "abc" passes 6. SQLITE_TRANSIENT makes SQLite copy the text,
        // which ends with this block while the statement is still to run.
        return sqlite3_bind_text16(stmt, position, text.utf16(), int(text.size() * sizeof(char16_t)),
                                   SQLITE_TRANSIENT);
    }
    }
}

} // namespace

CLocalDatabase::~CLocalDatabase()
{
    Close();
}

void CLocalDatabase::Open(const QString& path)
{
    Close();
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error and no empty database appears in its
    // place.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can return a handle even when opening fails. It holds the message, so the text is
        // read before the handle is closed.
        const QString message = db ? EngineMessage(db) : QString();
        sqlite3_close(db);
        CLocalDatabaseError::Raise(rc, message);
    }
    m_db = db;
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // Searches ignore Turkish letter case (ı = I, i = İ) as everywhere in the suite.
    InstallTurkishLike(m_db);
    // The engine reads the file only at the first statement; a file that is no database is refused here.
    try {
        ExecQuery(QStringLiteral("Select count(*) From sqlite_master")).Finalize();
    } catch (const CLocalDatabaseError&) {
        // A refused file must not leave the object open; IsOpen() is false again when the caller
        // gets the error.
        Close();
        throw;
    }
}

void CLocalDatabase::Close()
{
    // Cached statements belong to the connection and are finalised before it closes. For one still
    // held by a cursor, sqlite3_close_v2 keeps the connection alive inside SQLite until that
    // statement is finalised too.
    ClearCache();
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_transactionDepth = 0;
    m_rollbackOnly = false;
}

sqlite3* CLocalDatabase::Handle() const
{
    if (!m_db)
        CLocalDatabaseError::Raise(CLocalDatabaseError::kLayerErrorCode, QStringLiteral("Database not open"));
    return m_db;
}

// Needs an open connection, since the message comes from m_db.
void CLocalDatabase::RaiseEngineError(int code) const
{
    CLocalDatabaseError::Raise(code, EngineMessage(m_db));
}

void CLocalDatabase::Observe(const QString& sql) const
{
    if (m_observer)
        m_observer(sql);
}

sqlite3_stmt* CLocalDatabase::Compile(const QString& sql)
{
    sqlite3* db = Handle();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * sizeof(char16_t)), &stmt, nullptr);
    if (rc != SQLITE_OK)
        RaiseEngineError(rc);
    return stmt;
}

// Owns the statement on failure: it is finalised here before the error is raised, so callers need
// no cleanup. The first value goes to position 1.
void CLocalDatabase::BindAll(sqlite3_stmt* stmt, const QVariantList& parameters)
{
    for (int i = 0; i < parameters.size(); ++i) {
        const int bound = Bind(stmt, i + 1, parameters[i]);
        if (bound != SQLITE_OK) {
            sqlite3_finalize(stmt);
            RaiseEngineError(bound);
        }
    }
}

// Takes the statement out of the list, so a second cursor with the same text gets a separate one
// instead of resetting the first.
sqlite3_stmt* CLocalDatabase::TakeCached(const QString& sql)
{
    for (qsizetype i = 0; i < m_cache.size(); ++i) {
        if (m_cache[i].sql == sql) {
            sqlite3_stmt* stmt = m_cache[i].stmt;
            m_cache.removeAt(i);
            return stmt;
        }
    }
    return Compile(sql);
}

void CLocalDatabase::KeepCached(const QString& sql, sqlite3_stmt* stmt) noexcept
{
    // A cursor can outlive its connection. Its statement then belongs to a closed or replaced one
    // and must not enter this cache.
    if (!m_db || sqlite3_db_handle(stmt) != m_db) {
        sqlite3_finalize(stmt);
        return;
    }
    // The reset ends the run and releases its read lock; clearing the bindings keeps old values
    // out of the next run.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    m_cache.prepend({sql, stmt});
    // The front is the most recent, so the 33rd statement pushes out the one unused for longest.
    if (m_cache.size() > kCachedStatements)
        sqlite3_finalize(m_cache.takeLast().stmt);
}

void CLocalDatabase::ClearCache()
{
    for (const Cached& cached : std::as_const(m_cache))
        sqlite3_finalize(cached.stmt);
    m_cache.clear();
}

// Rows the statement may produce are stepped over and dropped. Blank text changes nothing and
// returns 0, while ExecQuery raises for it.
int CLocalDatabase::ExecDML(const QString& sql, const QVariantList& parameters)
{
    Handle();
    Observe(sql);
    for (int attempt = 0;; ++attempt) {
        sqlite3_stmt* stmt = TakeCached(sql);
        if (!stmt)
            return 0; // blank text or a comment
        BindAll(stmt, parameters);
        int rc = sqlite3_step(stmt);
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) {
            const int changes = sqlite3_changes(m_db);
            KeepCached(sql, stmt);
            return changes;
        }
        // A failed statement is finalised, not cached, so a retry compiles the text afresh.
        sqlite3_finalize(stmt);
        if (rc == SQLITE_SCHEMA && attempt < kSchemaRetries)
            continue; // the prepared form went stale: prepare again
        RaiseEngineError(rc);
    }
}

CLocalQuery CLocalDatabase::ExecQuery(const QString& sql, const QVariantList& parameters)
{
    Handle();
    for (int attempt = 0;; ++attempt) {
        Observe(sql);
        sqlite3_stmt* stmt = TakeCached(sql);
        if (!stmt)
            CLocalDatabaseError::Raise(CLocalDatabaseError::kLayerErrorCode, QStringLiteral("Null Virtual Machine pointer"));
        BindAll(stmt, parameters);
        const int rc = sqlite3_step(stmt);
        // The first step is taken here, so errors in the first row raise from this call. The last
        // argument tells the cursor that there was no row.
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            return CLocalQuery(*this, sql, stmt, rc == SQLITE_DONE);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_SCHEMA || attempt >= kSchemaRetries)
            RaiseEngineError(rc);
    }
}

// Runs fixed texts without parameters or cache. They should be plain Latin-1, as the observer gets
// them converted that way.
void CLocalDatabase::ExecRaw(const char* sql)
{
    sqlite3* db = Handle();
    Observe(QString::fromLatin1(sql));
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        RaiseEngineError(rc);
}

CLocalDatabase& LocalDatabase()
{
    // Created at the first call and destroyed at program end, which closes the file.
    static CLocalDatabase database;
    return database;
}

// The 1 is not a row count: a statement that changes nothing also returns 1, and a failure raises.
int ExecLocalSQL(const QString& sql, const QVariantList& parameters)
{
    LocalDatabase().ExecDML(sql, parameters);
    return 1;
}

void WriteLog(const QString& modul, const QString& islem, const QString& aciklama)
{
    // The texts are bound, so quotes in them need no escaping. A failed insert raises like any
    // other statement.
    ExecLocalSQL(QStringLiteral("Insert Into LOG (Tarih, Modul, Islem, Aciklama) Values (?, ?, ?, ?)"),
                 {GetDateTimeText(), modul, islem, aciklama});
}

} // namespace zd
