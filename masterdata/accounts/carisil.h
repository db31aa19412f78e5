#pragma once

namespace zd {

// Deletes the account card from a list: one with movements (an opening row counts) is
// refused with "Cari Kart İşlem Görmüş"; otherwise, once the user confirms, the count and the
// mark DELETED = 1 run in one write transaction, so a movement another station posts while
// the question is open stops the deletion. No audit row is written.
void DeleteCariKart(int kartNo);

}  // namespace zd
