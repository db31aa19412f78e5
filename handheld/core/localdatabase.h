#pragma once

#include "handheld/core/localquery.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace zd {

// The connection to the data file. Statements are texts; values that come from the user,
// the file or the server are bound as parameters (?), in order.
class CLocalDatabase {
public:
    static constexpr int kBusyTimeoutMs = 60000;

    CLocalDatabase() = default;
    ~CLocalDatabase();
    CLocalDatabase(const CLocalDatabase&) = delete;
    CLocalDatabase& operator=(const CLocalDatabase&) = delete;

    // Opens an existing file; a file the engine cannot read raises.
    void Open(const QString& path);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }

    // Runs a statement that returns no rows; returns the number of rows it changed.
    int ExecDML(const QString& sql, const QVariantList& parameters = {});
    // Runs a SELECT; the cursor stands on the first row, or at the end when there is none.
    CLocalQuery ExecQuery(const QString& sql, const QVariantList& parameters = {});

    // Told of every statement just before it runs (transaction statements included); crash
    // tests stop the process there. None in the program.
    using StatementObserver = std::function<void(const QString& sql)>;
    void SetStatementObserver(StatementObserver observer) { m_observer = std::move(observer); }

private:
    friend class CLocalTransaction;
    friend class CLocalQuery;

    sqlite3* Handle() const; // raises "Database not open" while closed
    sqlite3_stmt* Compile(const QString& sql); // null for a blank text
    void BindAll(sqlite3_stmt* stmt, const QVariantList& parameters);
    // Statements are kept prepared: a save, a load or a cancel runs the same few texts many
    // times over. A statement in use is out of the cache; one of a closed connection is finalised.
    sqlite3_stmt* TakeCached(const QString& sql);
    void KeepCached(const QString& sql, sqlite3_stmt* stmt) noexcept;
    void ClearCache();
    [[noreturn]] void RaiseEngineError(int code) const;
    void ExecRaw(const char* sql);
    void Observe(const QString& sql) const;

    struct Cached {
        QString sql;
        sqlite3_stmt* stmt;
    };

    sqlite3* m_db = nullptr;
    StatementObserver m_observer;
    QList<Cached> m_cache; // the most recently used first
    int m_transactionDepth = 0;
    bool m_rollbackOnly = false;
};

// The one connection of the program.
CLocalDatabase& LocalDatabase();

// Runs the statement on the program's connection; returns 1.
int ExecLocalSQL(const QString& sql, const QVariantList& parameters = {});

// Appends a row to the activity log: now, and the three texts as they are.
void WriteLog(const QString& modul, const QString& islem, const QString& aciklama);

} // namespace zd
