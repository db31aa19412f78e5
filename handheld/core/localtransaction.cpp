#include "handheld/core/localtransaction.h"

#include "handheld/core/localdatabase.h"
#include "handheld/core/localdatabaseerror.h"

#include <sqlite3.h>

namespace zd {

CLocalTransaction::CLocalTransaction()
    : CLocalTransaction(LocalDatabase())
{
}

CLocalTransaction::CLocalTransaction(CLocalDatabase& db)
    : m_db(db)
{
    if (m_db.m_transactionDepth == 0) {
        // Take the write lock now, so a save waits for another writer before it starts, not half-way.
        m_db.ExecRaw("BEGIN IMMEDIATE");
        m_db.m_rollbackOnly = false;
    }
    ++m_db.m_transactionDepth;
}

void CLocalTransaction::Commit()
{
    if (m_done)
        return;
    if (m_db.m_transactionDepth > 1) {
        m_done = true;
        --m_db.m_transactionDepth;
        return;
    }
    if (m_db.m_rollbackOnly)
        CLocalDatabaseError::Raise(CLocalDatabaseError::kLayerErrorCode,
                                   QStringLiteral("Transaction rolled back by an inner scope"));
    m_db.ExecRaw("COMMIT");
    m_done = true;
    m_db.m_transactionDepth = 0;
}

CLocalTransaction::~CLocalTransaction()
{
    if (m_done || m_db.m_transactionDepth == 0)
        return;
    if (--m_db.m_transactionDepth > 0) {
        m_db.m_rollbackOnly = true;
        return;
    }
    // The engine may have rolled back by itself after some errors; never throw from here.
    if (m_db.m_db && !sqlite3_get_autocommit(m_db.m_db))
        sqlite3_exec(m_db.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_db.m_rollbackOnly = false;
}

} // namespace zd
