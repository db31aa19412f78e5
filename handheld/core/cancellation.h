#pragma once

#include <QString>

namespace zd {

// Cancels a stored document: its stock and customer counters are put back as its save moved
// them, then its coupon companion, its lines and its header are deleted. All or nothing:
// returns 1, or 0 after telling the user that nothing was written (the caller then writes
// no log row).
int DeleteFatura(int faturaId, int faturaTipi);
// The same undo and deletion inside the caller's transaction; a database error is thrown.
void GeriAlFatura(int faturaId, int faturaTipi);

// Cancels a stored collection: its payment lines and its row go, the customer's Tahsilat is
// lowered again, and the paid document is reopened or the assigned document's Tahsilat lowered.
// All or nothing, with the same result as DeleteFatura.
int DeleteTahsilat(int tahsilatId, int faturaId);
// The same undo and deletion inside the caller's transaction; a database error is thrown.
void GeriAlTahsilat(int tahsilatId, int faturaId);

// What the user reads after a cancel was rolled back.
QString FaturaIptalHataMetni();
QString TahsilatIptalHataMetni();

} // namespace zd
