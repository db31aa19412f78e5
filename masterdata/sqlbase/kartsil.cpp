/*
 * Marks a card as deleted after counting its movements twice. The first count refuses a used card
 * before any question is asked; the second runs inside the transaction that writes the mark, so
 * the count and the update belong together.
 */
#include "masterdata/sqlbase/kartsil.h"

#include "framework/data/basedatamod.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "platform/db/connection.h"

namespace zd {

namespace {

bool HasMovements(Connection& conn, const TKartSilme& kind, int kartNo)
{
    // A count query that returns no row, or a NULL, reads as 0, that is, as a card without
    // movements.
    const ResultSet count = conn.Fetch(kind.movementCountSql, {{QStringLiteral("KARTNO"), kartNo}});
    return !count.rows.empty() && count.rows.front().value(0).toInt() > 0;
}

}  // namespace

void DeleteUnusedCard(const TKartSilme& kind, int kartNo)
{
    TCommonMainForm* main = MainForm();
    TBaseDataModule* dm = main ? main->DataMod() : nullptr;
    if (!dm)
        return;
    if (HasMovements(dm->conn(), kind, kartNo)) {
        ShowErrorBox(kind.refusedRemark, kind.refusedText);
        return;
    }
    if (!main->ConfirmDelete())
        return;
    // Carries the refusal out of the transaction: the box waits for the user, so it opens after
    // scope has ended, not while the transaction is open.
    bool refused = false;
    try {
        TransactionScope scope(dm->conn());
        refused = HasMovements(dm->conn(), kind, kartNo);
        if (!refused) {
            // The table name is joined into the text because SQL parameters can stand for values
            // but not for identifiers.
            dm->conn().Execute(QStringLiteral("UPDATE ") + kind.table + QStringLiteral(" SET DELETED = 1  WHERE KARTNO = :KARTNO"),
                               {{QStringLiteral("KARTNO"), kartNo}});
            scope.Commit();
        }
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Kayıt Silinemedi\r\n") + ErrorText(error));
    }
    if (refused)
        ShowErrorBox(kind.refusedRemark, kind.refusedText);
}

}  // namespace zd
