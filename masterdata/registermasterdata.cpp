#include "masterdata/registermasterdata.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/presenter.h"
#include "masterdata/accounts/registeraccounts.h"
#include "masterdata/currency/dovizedit.h"
#include "masterdata/currency/dovizlist.h"
#include "masterdata/currency/kurlar.h"
#include "masterdata/currency/kurlarform.h"
#include "masterdata/currency/readkur.h"
#include "masterdata/sqlbase/dbsqls.h"

namespace zd {

void RegisterMasterData()
{
    RegisterFormClass<TdovizForm>(QStringLiteral("TdovizForm"));
    RegisterFormClass<TDovizEditForm>(QStringLiteral("TDovizEditForm"));
    RegisterFormClass<TreadKurForm>(QStringLiteral("TreadKurForm"));
    RegisterFormClass<TkurlarForm>(QStringLiteral("TkurlarForm"));
    ShowKurlarHook() = [](const QDate& tarih) {
        TkurlarForm form(MainForm());
        form.SetTarih(tarih);
        Presenter().RunDialog(form);
    };
    MainHooks().newSQLBase = [] { return std::unique_ptr<QObject>(std::make_unique<TSQLBase>()); };
    RegisterAccounts();
}

}  // namespace zd
