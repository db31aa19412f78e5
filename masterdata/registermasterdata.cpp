#include "masterdata/registermasterdata.h"

#include "framework/mainwindow/mainwindowhooks.h"
#include "masterdata/accounts/registeraccounts.h"
#include "masterdata/currency/registercurrency.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "masterdata/stock/registerstock.h"
#include "masterdata/userdata/registeruserdata.h"

namespace zd {

void RegisterMasterData()
{
    MainHooks().newSQLBase = [] { return std::unique_ptr<QObject>(std::make_unique<TSQLBase>()); };
    RegisterCurrency();
    RegisterUserData();
    RegisterAccounts();
    RegisterStock();
}

}  // namespace zd
