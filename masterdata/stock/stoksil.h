#pragma once

namespace zd {

// Deletes the stock card from a list: one with stock movements is refused with "Stok Kartı
// İşlem Görmüş"; otherwise, once the user confirms, the count and the mark DELETED = 1 run in
// one write transaction, so a movement another station posts while the question is open
// stops the deletion. No audit row is written.
void DeleteStokKart(int kartNo);

}  // namespace zd
