#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace zd {

class CLocalDatabase;

// A cursor over the rows of one SELECT, read by column position. Moved, never copied:
// taking over another cursor first lets go of the statement this one held. The statement
// is the database's: letting go hands it back to be run again, one that failed is finalised.
class CLocalQuery {
public:
    CLocalQuery() = default;
    CLocalQuery(CLocalDatabase& home, const QString& sql, sqlite3_stmt* stmt, bool eof);
    CLocalQuery(CLocalQuery&& other) noexcept;
    CLocalQuery& operator=(CLocalQuery&& other) noexcept;
    CLocalQuery(const CLocalQuery&) = delete;
    CLocalQuery& operator=(const CLocalQuery&) = delete;
    ~CLocalQuery(); // lets go of the statement; an error then is ignored

    bool Eof() const;
    void NextRow();
    int ColumnCount() const { return m_columns; }
    // The position of the result column of that name (ASCII case ignored), or -1.
    int FieldIndex(const QString& name) const;

    // The value at the 0-based position of the current row; NULL gives the default. An
    // integer beyond 32 bits reads as the nearest limit.
    int GetInt(int column, int defaultValue = 0) const;
    double GetFloat(int column, double defaultValue = 0.0) const;
    QString GetText(int column, const QString& defaultValue = QString()) const;
    bool IsNull(int column) const;

    void Finalize();

private:
    void CheckStatement() const;
    // True when the column holds a value (not NULL) in the current row.
    bool HasValue(int column) const;
    void Release() noexcept;
    void Discard() noexcept;  // a failed statement is not run again

    CLocalDatabase* m_home = nullptr;
    QString m_sql;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_eof = true;
    int m_columns = 0;
};

} // namespace zd
