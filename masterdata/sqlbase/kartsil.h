#pragma once

#include <QString>

namespace zd {

// What deleting one kind of card from its list needs: the card table, the count of the
// card's movements (with the parameter :KARTNO) and the box refusing a card that has any.
struct TKartSilme {
    QString table;
    QString movementCountSql;
    QString refusedRemark;
    QString refusedText;
};

// A card with movements is refused; otherwise, once the user confirms, the count and the mark
// DELETED = 1 run in one write transaction, so a movement another station posts while the
// question is open stops the deletion. No audit row is written.
void DeleteUnusedCard(const TKartSilme& kind, int kartNo);

}  // namespace zd
