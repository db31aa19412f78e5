/*
 * Keeps a ready result set for reopening, and answers an insert, update or delete by throwing
 * DbError.
 */
#include "platform/db/fixedrows.h"

#include "platform/db/dberror.h"

namespace zd {

TFixedRows::TFixedRows(ResultSet rows, QString refusal, QObject* parent)
    : TDataSet(parent), m_rows(std::move(rows)), m_refusal(std::move(refusal))
{
    SetReadOnly(true);
}

void TFixedRows::Refuse() const { throw DbError(m_refusal); }

}  // namespace zd
