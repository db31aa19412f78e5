#pragma once

namespace zd {

class CLocalDatabase;

// All or nothing for a save or a cancel: what runs while the scope lives is committed by
// Commit(), and rolled back when the scope is left without it (a database error, any other
// exception, an early return). A scope opened inside another joins it: only the outermost
// one commits, and an inner scope left without Commit() makes the whole transaction roll back.
class CLocalTransaction {
public:
    explicit CLocalTransaction(CLocalDatabase& db);
    CLocalTransaction(); // on the program's connection
    ~CLocalTransaction();
    CLocalTransaction(const CLocalTransaction&) = delete;
    CLocalTransaction& operator=(const CLocalTransaction&) = delete;

    void Commit();

private:
    CLocalDatabase& m_db;
    bool m_done = false;
};

} // namespace zd
