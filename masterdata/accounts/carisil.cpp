#include "masterdata/accounts/carisil.h"

#include "framework/core/tools.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/data/basedatamod.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "platform/db/connection.h"

namespace zd {

namespace {

bool HasMovements(Connection& conn, int kartNo)
{
    const ResultSet count = conn.Fetch(QStringLiteral("Select COUNT(*) AS SAYAC from CARIDOKUM WHERE CARIID = :KARTNO"),
                                       {{QStringLiteral("KARTNO"), kartNo}});
    return !count.rows.empty() && count.rows.front().value(0).toInt() > 0;
}

void Refuse()
{
    ShowErrorBox(QStringLiteral("Cari Kart İşlem Görmüş"), QStringLiteral("İşlem Gören Cari Silinemez"));
}

}  // namespace

void DeleteCariKart(int kartNo)
{
    TCommonMainForm* main = MainForm();
    TBaseDataModule* dm = main ? main->DataMod() : nullptr;
    if (!dm)
        return;
    if (HasMovements(dm->conn(), kartNo)) {
        Refuse();
        return;
    }
    if (!main->ConfirmDelete())
        return;
    bool refused = false;
    try {
        TransactionScope scope(dm->conn());
        refused = HasMovements(dm->conn(), kartNo);
        if (!refused) {
            dm->conn().Execute(QStringLiteral("UPDATE TBLCARI SET DELETED = 1  WHERE KARTNO = :KARTNO"),
                               {{QStringLiteral("KARTNO"), kartNo}});
            scope.Commit();
        }
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Kayıt Silinemedi\r\n") + ErrorText(error));
    }
    if (refused)
        Refuse();
}

}  // namespace zd
