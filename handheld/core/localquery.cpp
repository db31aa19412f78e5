/*
 * Walks the rows of a statement that has already been stepped once: the constructor takes the
 * outcome of that step as eof, the value getters read the row the statement stands on, and NextRow
 * moves it on. Those getters go through HasValue, which raises an error when there is no statement
 * or the column is out of range. A statement has one holder at a time: a move passes it on,
 * Release gives it back to the database for reuse, and Discard destroys it after an error.
 */
#include "handheld/core/localquery.h"

#include "handheld/core/localdatabase.h"
#include "handheld/core/localdatabaseerror.h"

#include <algorithm>
#include <limits>
#include <sqlite3.h>

namespace zd {

CLocalQuery::CLocalQuery(CLocalDatabase& home, const QString& sql, sqlite3_stmt* stmt, bool eof)
    : m_home(&home)
    , m_sql(sql)
    , m_db(sqlite3_db_handle(stmt))
    , m_stmt(stmt)
    , m_eof(eof)
    , m_columns(stmt ? sqlite3_column_count(stmt) : 0)
{
}

CLocalQuery::CLocalQuery(CLocalQuery&& other) noexcept
    : m_home(other.m_home)
    , m_sql(std::move(other.m_sql))
    , m_db(other.m_db)
    , m_stmt(other.m_stmt)
    , m_eof(other.m_eof)
    , m_columns(other.m_columns)
{
    // The source must give up the statement, or both destructors would hand back the same one.
    other.m_stmt = nullptr;
    other.m_eof = true;
    other.m_columns = 0;
}

CLocalQuery& CLocalQuery::operator=(CLocalQuery&& other) noexcept
{
    if (this != &other) {
        // Runs before m_sql is overwritten, because the old statement is handed back together with
        // its own SQL text.
        Release();
        m_home = other.m_home;
        m_sql = std::move(other.m_sql);
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        m_eof = other.m_eof;
        m_columns = other.m_columns;
        other.m_stmt = nullptr;
        other.m_eof = true;
        other.m_columns = 0;
    }
    return *this;
}

CLocalQuery::~CLocalQuery()
{
    Release();
}

void CLocalQuery::Release() noexcept
{
    if (m_stmt && m_home)
        m_home->KeepCached(m_sql, m_stmt);
    else if (m_stmt)
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

void CLocalQuery::Discard() noexcept
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

void CLocalQuery::CheckStatement() const
{
    if (!m_stmt)
        CLocalDatabaseError::Raise(CLocalDatabaseError::kLayerErrorCode, QStringLiteral("Null Virtual Machine pointer"));
}

bool CLocalQuery::Eof() const
{
    CheckStatement();
    return m_eof;
}

void CLocalQuery::NextRow()
{
    CheckStatement();
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return;
    if (rc == SQLITE_DONE) {
        m_eof = true;
        return;
    }
    // The message is copied first, since SQLite may replace it on a later call, and Discard
    // precedes Raise because Raise throws.
    const QString message = QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(m_db)));
    Discard();
    CLocalDatabaseError::Raise(rc, message);
}

bool CLocalQuery::HasValue(int column) const
{
    CheckStatement();
    if (column < 0 || column >= m_columns)
        CLocalDatabaseError::Raise(CLocalDatabaseError::kLayerErrorCode, QStringLiteral("Invalid field index requested"));
    // Past the last row no column has a value, so the getters return their defaults there.
    return !m_eof && sqlite3_column_type(m_stmt, column) != SQLITE_NULL;
}

// When two columns share a name, the leftmost one is returned.
int CLocalQuery::FieldIndex(const QString& name) const
{
    CheckStatement();
    for (int column = 0; column < m_columns; ++column) {
        const auto* columnName = static_cast<const char16_t*>(sqlite3_column_name16(m_stmt, column));
        if (columnName && QString::fromUtf16(columnName).compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

bool CLocalQuery::IsNull(int column) const
{
    return !HasValue(column);
}

// A stored 3000000000 reads as 2147483647.
int CLocalQuery::GetInt(int column, int defaultValue) const
{
    if (!HasValue(column))
        return defaultValue;
    // The engine would keep the low 32 bits of a larger number; the nearest limit is read
    // instead, as TextAsInt does.
    return int(std::clamp<sqlite3_int64>(sqlite3_column_int64(m_stmt, column), std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max()));
}

double CLocalQuery::GetFloat(int column, double defaultValue) const
{
    return HasValue(column) ? sqlite3_column_double(m_stmt, column) : defaultValue;
}

QString CLocalQuery::GetText(int column, const QString& defaultValue) const
{
    if (!HasValue(column))
        return defaultValue;
    // The file keeps its texts in UTF-8: read as they are, converted once.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // Asked after sqlite3_column_text, the byte count is that of the UTF-8 form.
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
}

void CLocalQuery::Finalize()
{
    if (!m_stmt)
        return;
    // sqlite3_reset repeats the error of a failed last step, so only a statement that ran without
    // one goes back for reuse.
    const int rc = sqlite3_reset(m_stmt);
    m_eof = true;
    if (rc == SQLITE_OK) {
        Release();
        return;
    }
    const QString message = QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(m_db)));
    Discard();
    CLocalDatabaseError::Raise(rc, message);
}

} // namespace zd
